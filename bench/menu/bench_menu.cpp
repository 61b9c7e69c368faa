// The menu's speed targets, each beside its baseline in the same run:
//
//   open_group       opening group "6" whose eight lists hold 232,000 lines
//                    each (Form3: counts, "Tot=", result columns), beside
//   read_count       reading the same eight files and counting their line
//                    ends (target: at most 1.5x); both also at 10,000,
//                    100,000 and 1,000,000 lines a list, where the ratio
//                    must stay within 2x of itself from the smallest size to
//                    the largest (the opening grows with its files, no
//                    faster);
//   maj              the result columns of group "8" (eight split rows) from
//                    a hist.dat of 100,000 lines, beside
//   read_split_hist  reading hist.dat and splitting it into lines
//                    (target: at most 2x);
//   startup_tiravox  a tiravox process from its start until the start-up
//                    window is painted, beside
//   startup_minimal  a Qt Widgets program that shows one empty window
//                    (printed for comparison, no target).
//
// Each figure is the median of 7 repetitions (only the medians are shown);
// the "x_baseline" counter of a subject is its median over the median of
// its baseline (1 on a baseline), and the last lines say whether each
// target is met. The data are generated in a temporary data folder (the
// current folder while the benchmarks run), the lists of each size in a
// data folder of their own inside it.

#include "common/linefile.h"
#include "menu/catalogue.h"
#include "menu/menu_window.h"
#include "users/reglages.h"

#include "support/scaling.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

using namespace tv;

namespace {

constexpr int kListLines = 232000;
// The sizes at which the group opening must grow with its files.
constexpr int kScaleLines[] = {10000, 100000, 1000000};
constexpr int kHistLines = 100000;
constexpr int kRepetitions = 7;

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
    g_menu = std::make_unique<Form3>(g_reglages);
    g_menu->util = "paul";
    g_menu->Form_Load();
}

// ---- group opening -----------------------------------------------------------

void read_count(benchmark::State &state) {
    QDir::setCurrent(groupFolder(int(state.range(0))));
    for (auto _ : state) {
        qint64 lines = 0;
        for (const LigneCatalogue &l : groupeCatalogue(u"6")->lignes) {
            QFile f("listes/" + l.fichier.toString());
            if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read a list");
            const QByteArray bytes = f.readAll();
            lines += std::count(bytes.begin(), bytes.end(), '\n');
        }
        benchmark::DoNotOptimize(lines);
    }
    QDir::setCurrent(g_folder);
}

void open_group(benchmark::State &state) {
    const int lines = int(state.range(0));
    QDir::setCurrent(groupFolder(lines));
    const GroupeCatalogue &g = *groupeCatalogue(u"6");
    g_menu->util = "paul";
    for (auto _ : state) g_menu->ouvrirGroupe(g);
    if (g_menu->Label12->text() != QStringLiteral("Tot=%1").arg(8LL * lines))
        state.SkipWithError("wrong total");
    QDir::setCurrent(g_folder);
}

// ---- result columns ------------------------------------------------------------

void read_split_hist(benchmark::State &state) {
    for (auto _ : state) {
        QByteArray bytes;
        readBytes("anne/hist.dat", bytes);
        const QStringList lines = splitLines(bytes);
        benchmark::DoNotOptimize(lines.size());
    }
}

void maj(benchmark::State &state) {
    // Group "8", every row split; the group's own opening is not measured.
    for (const LigneCatalogue &l : groupeCatalogue(u"8")->lignes) QFile::remove("listes/" + l.fichier.toString());
    g_menu->util = "anne";
    g_menu->ouvrirGroupe(*groupeCatalogue(u"8"));
    for (auto _ : state) g_menu->maj();
    if (g_menu->Label6[0]->text().isEmpty()) state.SkipWithError("no result shown");
}

// ---- start-up --------------------------------------------------------------------

void runProbe(benchmark::State &state, const char *program) {
    const QString path = g_probeFolder + "/" + program;
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(g_folder);
        p.start(path, {});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("the start-up program failed");
            break;
        }
    }
}
void startup_minimal(benchmark::State &state) { runProbe(state, "startup_probe_minimal"); }
void startup_tiravox(benchmark::State &state) { runProbe(state, "startup_probe_tiravox"); }

// ---- figures beside their baselines ---------------------------------------------

struct Pair {
    std::string subject, baseline;
    double target; // 0: no target
};
const Pair kPairs[] = {{"open_group/232000", "read_count/232000", 1.5},
                       {"maj", "read_split_hist", 2.0},
                       {"startup_tiravox", "startup_minimal", 0.0}};

std::string sized(const char *name, int lines) { return std::string(name) + "/" + std::to_string(lines); }

// Adds to each subject's rows its ratio to the median of its baseline (the
// baseline runs first), and prints the verdicts at the end.
class RatioReporter : public bench::MedianReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        std::vector<Run> shown;
        for (Run r : runs) {
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            r.counters["x_baseline"] = 1.0;
            for (const Pair &p : pairs())
                if (p.subject == name && time(p.baseline) > 0)
                    r.counters["x_baseline"] = r.GetAdjustedRealTime() / time(p.baseline);
            shown.push_back(r);
        }
        MedianReporter::ReportRuns(shown);
    }
    void Finalize() override {
        MedianReporter::Finalize();
        for (const Pair &p : pairs()) {
            if (time(p.subject) < 0 || time(p.baseline) < 0) continue;
            const double ratio = time(p.subject) / time(p.baseline);
            std::printf("%-18s %9.2f ms beside %-18s %9.2f ms: %.2fx", p.subject.c_str(), time(p.subject),
                        p.baseline.c_str(), time(p.baseline), ratio);
            if (p.target > 0) std::printf("  target <= %.1fx: %s", p.target, ratio <= p.target ? "met" : "MISSED");
            std::printf("\n");
        }
        std::vector<bench::ScalePoint> points;
        for (int lines : kScaleLines)
            points.push_back({lines, time(sized("open_group", lines)), time(sized("read_count", lines))});
        bench::printScaling("open_group (eight lists of the size given)", "read_count of the same files", points);
    }

private:
    // The fixed pairs, then the group opening at each size beside its read.
    static std::vector<Pair> pairs() {
        std::vector<Pair> all(std::begin(kPairs), std::end(kPairs));
        for (int lines : kScaleLines) all.push_back({sized("open_group", lines), sized("read_count", lines), 0.0});
        return all;
    }
};

} // namespace

BENCHMARK(read_count)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)
    ->Arg(kListLines)->Arg(kScaleLines[0])->Arg(kScaleLines[1])->Arg(kScaleLines[2]);
BENCHMARK(open_group)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)
    ->Arg(kListLines)->Arg(kScaleLines[0])->Arg(kScaleLines[1])->Arg(kScaleLines[2]);
BENCHMARK(read_split_hist)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(maj)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(startup_minimal)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->Iterations(5);
BENCHMARK(startup_tiravox)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->Iterations(5);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_probeFolder = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    g_folder = dir.path();
    QDir::setCurrent(g_folder);
    std::printf("generating 8 lists of %d, %d, %d and %d lines and a history of %d lines...\n", kListLines,
                kScaleLines[0], kScaleLines[1], kScaleLines[2], kHistLines);
    makeDataFolder();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_menu.reset();
    return 0;
}
