// The menu's speed targets, each measure beside its baseline, both timed in
// the same iterations so that both see the same load of the machine:
//
//   open_group_warm   opening group "6" (Form3::ouvrirGroupe: the eight lists
//                     read and their lines counted, "Tot=", the result
//                     columns of a user with an empty history), again and
//                     again in this process, beside
//     read_count      reading the same eight files and counting their line
//                     ends; at 232,000 lines a list (target: at most 1.5x)
//                     and at 10,000, 100,000 and 1,000,000 lines a list,
//                     where the ratio must not climb with the size (the
//                     opening grows with its files, no faster); at
//                     1,000,000 lines even the warm opening reads each list
//                     into fresh memory pages (Qt reserves over 32 MB for
//                     its bytes, which the C library maps afresh each time:
//                     the counter fresh_pages shows it);
//   open_group_cold   the first opening after the program's start: each
//                     measure in a fresh process (this program run again
//                     with --cold), which makes the menu, then times the one
//                     opening: every buffer on fresh memory pages, the files
//                     already in the system's cache; beside read_count timed
//                     the same way, first thing in a fresh process; at the
//                     same sizes and with the same targets;
//   maj               the result columns of group "8" (eight split rows)
//                     from a hist.dat of 100,000 lines, beside
//     read_split_hist reading hist.dat and splitting it into lines
//                     (target: at most 2.5x);
//   startup           a tiravox process from its start until the start-up
//                     window is painted, beside a Qt Widgets program that
//                     shows one empty window (printed for comparison, no
//                     target).
//
// Each figure is the median of several repetitions (only the medians are
// shown); a ratio is the median of each repetition's own ratio. The last
// lines say what each verdict compares and whether its target is met. The
// data are generated in a temporary data folder (the current folder while
// the benchmarks run), the lists of each size in a data folder of their own
// inside it.

#include "common/linefile.h"
#include "menu/catalogue.h"
#include "menu/menu_window.h"
#include "users/reglages.h"

#include "support/scaling.h"
#include "support/timing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace tv;
using bench::seconds;

namespace {

constexpr int kListLines = 232000;
// The sizes at which the group opening must grow with its files.
constexpr int kScaleLines[] = {10000, 100000, 1000000};
constexpr int kHistLines = 100000;
constexpr int kRepetitions = 7;
// Each cold measure is a single opening in a fresh process, whose ratio to
// its baseline varied from 0.65 to 1.57 on a loaded machine; the median
// of 15 of them stayed within 0.86 to 1.21 (of 9: up to 1.27).
constexpr int kColdRepetitions = 15;
// The targets: a measure's median time over its baseline's, at most. On an
// 8-core machine building in parallel, with and without four to six more
// busy processes, the opening's ratio stayed within 1.04 to 1.06 warm and
// 0.84 to 1.30 cold, the result columns' within 1.41 to 1.63. Work done
// twice still misses them (the opening warm, the result columns), and so
// does a cold opening that keeps its eight lists in memory.
constexpr double kOpenTarget = 1.5;
constexpr double kMajTarget = 2.5;

const char kLetters[] = "EEEEEEEEEEEEEEESSSSSSSSAAAAAAAAIIIIIIIIRRRRRRRNNNNNNNTTTTTTTOOOOOOLLLLLUUUUUU"
                        "CCCDDDMMMPPGGBBFFHHVVJQKWXYZ";

// "DRAW;WORD" lines of 6 to 8 letters, Windows-1252, CR LF.
QByteArray listOf(int lines, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2), len(6, 8);
    QByteArray out;
    out.reserve(qsizetype(lines) * 20);
    for (int i = 0; i < lines; ++i) {
        QByteArray w(len(rng), Qt::Uninitialized);
        for (char &c : w) c = kLetters[pick(rng)];
        QByteArray draw = w;
        std::sort(draw.begin(), draw.end());
        out += draw + ';' + w + "\r\n";
    }
    return out;
}

// History lines of the lists of group "8", their parts and other lists, in
// every mode, revision drills included.
QByteArray historyOf(int lines, unsigned seed) {
    QStringList names;
    for (const GroupeCatalogue &g : groupesCatalogue())
        for (const LigneCatalogue &l : g.lignes) {
            if (l.personnelle) continue;
            names << l.fichier.toString();
            for (QChar c : l.parties) names << fichierPartie(l.fichier, c);
        }
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> name(0, int(names.size()) - 1), pct(0, 1000), mode(0, 3), day(1, 28);
    const char *modes[] = {"T - ", "E - ", "R - ", ""};
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        const QString n = names[name(rng)];
        const bool part = n.size() > 6 && n[n.size() - 6] == u'_';
        out += QStringLiteral("%1/03/2024 - 20:31 - %2% - %3%4\r\n")
                   .arg(day(rng), 2, 10, QChar('0'))
                   .arg(pct(rng) / 10.0)
                   .arg(part ? "" : modes[mode(rng)], n)
                   .toLatin1();
    }
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The pages this process has touched for the first time since it started
// (minor page faults).
long freshPages() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

QString g_folder;       // the data folder
QString g_probeFolder;  // where the two start-up programs are
Reglages g_reglages = Reglages::newUser();
std::unique_ptr<Form3> g_menu;

// The data folder of the group whose lists hold `lines` lines each.
QString groupFolder(int lines) { return QStringLiteral("%1/n%2").arg(g_folder).arg(lines); }

// Group "6" with `lines` lines a list, and the user paul with an empty
// history: the group opening is measured without results to show.
void makeGroupFolder(int lines) {
    const QString folder = groupFolder(lines);
    QDir().mkpath(folder + "/listes");
    QDir().mkpath(folder + "/paul");
    writeFile(folder + "/paul/settings.dat", "95\r\n80\r\n8\r\n5\r\n1\r\n");
    writeFile(folder + "/paul/hist.dat", {});
    unsigned seed = 1;
    for (const LigneCatalogue &l : groupeCatalogue(u"6")->lignes)
        writeFile(folder + "/listes/" + l.fichier.toString(), listOf(lines, seed++));
}

// The menu as tiravox makes it, for paul, in the current folder.
void makeMenu() {
    g_menu = std::make_unique<Form3>(g_reglages);
    g_menu->util = "paul";
    g_menu->Form_Load();
}

void makeDataFolder() {
    QDir().mkpath("listes");
    QDir().mkpath("anne");
    QDir().mkpath("paul");
    writeFile("users.dat", "paul\r\nanne\r\n");
    for (const char *user : {"anne", "paul"}) writeFile(QString(user) + "/settings.dat", "95\r\n80\r\n8\r\n5\r\n1\r\n");
    writeFile("anne/hist.dat", historyOf(kHistLines, 7));
    writeFile("paul/hist.dat", {});
    makeGroupFolder(kListLines);
    for (int lines : kScaleLines) makeGroupFolder(lines);
    makeMenu();
}

// ---- group opening -----------------------------------------------------------

// The baseline: the eight lists of group "6" in the current folder read
// and their line ends counted. False when a list cannot be read.
bool readCount() {
    qint64 lines = 0;
    for (const LigneCatalogue &l : groupeCatalogue(u"6")->lignes) {
        QFile f("listes/" + l.fichier.toString());
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = f.readAll();
        lines += std::count(bytes.begin(), bytes.end(), '\n');
    }
    benchmark::DoNotOptimize(lines);
    return true;
}

// Opens group "6" in the current folder; false when its total is not that
// of eight lists of `lines` lines.
bool openGroup(int lines) {
    g_menu->util = "paul";
    g_menu->ouvrirGroupe(*groupeCatalogue(u"6"));
    return g_menu->Label12->text() == QStringLiteral("Tot=%1").arg(8LL * lines);
}

// Each iteration times the baseline, then the opening; both in this
// process, again and again.
void open_group_warm(benchmark::State &state) {
    const int lines = int(state.range(0));
    QDir::setCurrent(groupFolder(lines));
    double reads = 0, opens = 0;
    long pages = 0;
    bool right = true;
    for (auto _ : state) {
        bool read = false;
        reads += seconds([&] { read = readCount(); });
        const long before = freshPages();
        const double t = seconds([&] { right = openGroup(lines); });
        pages += freshPages() - before;
        state.SetIterationTime(t);
        opens += t;
        if (!read || !right) {
            state.SkipWithError(read ? "wrong total" : "cannot read a list");
            break;
        }
    }
    state.counters["read_count_ms"] = bench::perIteration(reads * 1e3);
    state.counters["x_read"] = reads > 0 ? opens / reads : 0;
    state.counters["fresh_pages"] = bench::perIteration(double(pages));
    QDir::setCurrent(g_folder);
}

// In a fresh process started in a group's data folder: the menu made, then
// one opening of the group ("open") or one read of its lists ("read"),
// timed. Prints the milliseconds and the pages touched for the first time.
int coldChild(const QString &what, int lines) {
    makeMenu();
    bool done = false;
    const long before = freshPages();
    double t = 0;
    if (what == QLatin1String("open")) t = seconds([&] { done = openGroup(lines); });
    else if (what == QLatin1String("read")) t = seconds([&] { done = readCount(); });
    const long pages = freshPages() - before;
    if (!done) return 1;
    std::printf("%.6f %ld\n", t * 1e3, pages);
    return 0;
}

struct ColdMeasure {
    double ms = -1;
    double pages = 0;
};

// This program run again in the data folder of `lines`-line lists, to time
// `what` first thing in a fresh process; ms -1 when it failed.
ColdMeasure runColdChild(const char *what, int lines) {
    QProcess p;
    p.setWorkingDirectory(groupFolder(lines));
    p.start(QCoreApplication::applicationFilePath(), {"--cold", what, QString::number(lines)});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_menu --cold %s %d failed:\n%s\n", what, lines, p.readAllStandardError().constData());
        return {};
    }
    const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2) return {};
    return {figures[0].toDouble(), figures[1].toDouble()};
}

// Each iteration: the baseline in a fresh process, then the opening in
// another.
void open_group_cold(benchmark::State &state) {
    const int lines = int(state.range(0));
    double reads = 0, opens = 0, pages = 0;
    for (auto _ : state) {
        const ColdMeasure read = runColdChild("read", lines);
        const ColdMeasure open = runColdChild("open", lines);
        if (read.ms < 0 || open.ms < 0) {
            state.SkipWithError("a fresh process failed");
            break;
        }
        state.SetIterationTime(open.ms / 1e3);
        reads += read.ms;
        opens += open.ms;
        pages += open.pages;
    }
    state.counters["read_count_ms"] = bench::perIteration(reads);
    state.counters["x_read"] = reads > 0 ? opens / reads : 0;
    state.counters["fresh_pages"] = bench::perIteration(pages);
}

// ---- result columns ------------------------------------------------------------

// The baseline: hist.dat read and split into lines.
void readSplitHist() {
    QByteArray bytes;
    readBytes("anne/hist.dat", bytes);
    const QStringList lines = splitLines(bytes);
    benchmark::DoNotOptimize(lines.size());
}

// Each iteration times the baseline, then the result columns.
void maj(benchmark::State &state) {
    // Group "8", every row split; the group's own opening is not measured.
    for (const LigneCatalogue &l : groupeCatalogue(u"8")->lignes) QFile::remove("listes/" + l.fichier.toString());
    g_menu->util = "anne";
    g_menu->ouvrirGroupe(*groupeCatalogue(u"8"));
    double reads = 0, majs = 0;
    for (auto _ : state) {
        reads += seconds(readSplitHist);
        const double t = seconds([] { g_menu->maj(); });
        state.SetIterationTime(t);
        majs += t;
    }
    if (g_menu->Label6[0]->text().isEmpty()) state.SkipWithError("no result shown");
    state.counters["read_split_hist_ms"] = bench::perIteration(reads * 1e3);
    state.counters["x_read"] = reads > 0 ? majs / reads : 0;
}

// ---- start-up --------------------------------------------------------------------

// The seconds of one run of a start-up program; -1 when it failed.
double runProbe(const char *program) {
    QProcess p;
    p.setWorkingDirectory(g_folder);
    const double t = seconds([&] {
        p.start(g_probeFolder + "/" + program, {});
        p.waitForFinished(60000);
    });
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? t : -1;
}

// Each iteration times the empty window's program, then tiravox's start-up.
void startup(benchmark::State &state) {
    double minimal = 0, tiravox = 0;
    for (auto _ : state) {
        const double m = runProbe("startup_probe_minimal");
        const double t = runProbe("startup_probe_tiravox");
        if (m < 0 || t < 0) {
            state.SkipWithError("a start-up program failed");
            break;
        }
        state.SetIterationTime(t);
        minimal += m;
        tiravox += t;
    }
    state.counters["minimal_ms"] = bench::perIteration(minimal * 1e3);
    state.counters["x_minimal"] = minimal > 0 ? tiravox / minimal : 0;
}

// ---- figures beside their baselines ---------------------------------------------

std::string sized(const char *name, int lines) { return std::string(name) + "/" + std::to_string(lines); }

// One line: a measure's median beside its baseline's, the median of their
// ratio and, with a target, whether it is met; then what each one times.
// False when the target is missed.
bool printPair(const bench::MedianReporter &r, const std::string &key, const char *baselineCounter,
               const char *ratioCounter, double target, const char *measured, const char *baseline) {
    const double ms = r.time(key), baselineMs = r.counter(key, baselineCounter), ratio = r.counter(key, ratioCounter);
    std::printf("%-24s", key.c_str());
    if (ms < 0 || ratio <= 0) {
        std::printf(" not measured%s\n", target > 0 ? " (MISSED)" : "");
        return target <= 0;
    }
    std::printf(" %9.2f ms beside %9.2f ms: %.2fx", ms, baselineMs, ratio);
    if (target > 0) std::printf("  target <= %.1fx: %s", target, bench::verdict(ratio <= target));
    std::printf("\n    timed:    %s\n    baseline: %s\n", measured, baseline);
    return target <= 0 || ratio <= target;
}

void printVerdicts(const bench::MedianReporter &r) {
    std::printf("\nEach measure's median beside its baseline's median, and the median over the repetitions of\n"
                "each one's ratio (measure and baseline timed in the same iterations):\n");
    printPair(r, sized("open_group_warm", kListLines), "read_count_ms", "x_read", kOpenTarget,
              "Form3::ouvrirGroupe of group \"6\", eight lists of 232,000 lines, repeated in one process (warm)",
              "read_count: the same eight files read (QFile::readAll) and their line ends counted, same process");
    printPair(r, sized("open_group_cold", kListLines), "read_count_ms", "x_read", kOpenTarget,
              "the first Form3::ouvrirGroupe of group \"6\" (eight lists of 232,000 lines) in a fresh process whose\n"
              "              menu is made (cold: fresh memory pages; the files in the system's cache)",
              "read_count timed first thing in another fresh process, its menu made the same way");
    printPair(r, "maj", "read_split_hist_ms", "x_read", kMajTarget,
              "Form3::maj, the result columns of group \"8\" (eight split rows) from a 100,000-line hist.dat",
              "read_split_hist: the same hist.dat read (tv::readBytes) and split into lines (tv::splitLines)");
    printPair(r, "startup", "minimal_ms", "x_minimal", 0,
              "a tiravox process (startup_probe_tiravox) from its start until the start-up window is painted",
              "startup_probe_minimal: a Qt Widgets program that shows one empty window (no target)");
    for (const char *kind : {"open_group_warm", "open_group_cold"}) {
        std::vector<bench::ScalePoint> points;
        for (int lines : kScaleLines) {
            const std::string key = sized(kind, lines);
            points.push_back({lines, r.time(key), r.counter(key, "read_count_ms"), r.counter(key, "x_read")});
        }
        const bool cold = kind == std::string("open_group_cold");
        std::printf("\n");
        bench::printScaling(cold ? "open_group_cold: the first opening of group \"6\" in a fresh process, eight lists "
                                   "of the size given"
                                 : "open_group_warm: opening group \"6\" again and again in one process, eight lists "
                                   "of the size given",
                            cold ? "read_count of the same files first thing in a fresh process"
                                 : "read_count of the same files in the same iterations",
                            points);
    }
}

} // namespace

BENCHMARK(open_group_warm)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)->Arg(kListLines)->Arg(kScaleLines[0])->Arg(kScaleLines[1])->Arg(kScaleLines[2]);
BENCHMARK(open_group_cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kColdRepetitions)
    ->Iterations(1)->ReportAggregatesOnly(true)->Arg(kListLines)->Arg(kScaleLines[0])->Arg(kScaleLines[1])
    ->Arg(kScaleLines[2]);
BENCHMARK(maj)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--cold")) return coldChild(args[2], args[3].toInt());
    g_probeFolder = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    g_folder = dir.path();
    QDir::setCurrent(g_folder);
    std::printf("generating 8 lists of %d, %d, %d and %d lines and a history of %d lines...\n", kListLines,
                kScaleLines[0], kScaleLines[1], kScaleLines[2], kHistLines);
    makeDataFolder();

    if (!bench::initializeWithTabularCounters(argc, argv)) return 1;
    std::printf("Counters: read_count_ms, read_split_hist_ms, minimal_ms: the baseline's time beside the measure;\n"
                "x_read, x_minimal: the measure's time over its baseline's; fresh_pages: the memory pages the\n"
                "opening touched for the first time in its process (minor page faults).\n");
    std::fflush(stdout);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printVerdicts(reporter);
    g_menu.reset();
    return 0;
}
