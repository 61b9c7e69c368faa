// Time to load a list and show its first series, for the two drill windows,
// each beside the time to read the same file's bytes and split them into
// lines (tv::readBytes + tv::splitLines), taken in the same iterations so
// that both see the same load of the machine.
//
// Lists are generated into a temporary data folder (the current folder):
//   10,000, 15,000, 100,000 and 1,000,000 lines "DRAW;WORD" for Form1,
//   10,000 lines "DRAW;W1;W2;W3;W4;W5" for Multi,
// Windows-1252 with CR LF; and two tiny lists, for the part of commencer
// that does not depend on the list's length (fonts, marker pictures, the
// first series' boxes and clocks).
//
// Each figure is the median of several repetitions, after one unmeasured
// load. Counters:
//   read_ms   the baseline, per iteration
//   x_read    the load's time over the baseline's (target: at most 2 for
//             the three large lists)
//   fixed_ms  for the three whole lists below: the 30-line list loaded
//             into a window of its own in the same iterations (the part of
//             commencer that does not depend on the list's length)
//   x_read_beyond_fixed  the load less that part, over the baseline
// The start of a whole list ("Tout") at 10,000, 100,000 and 1,000,000 lines
// must grow with the file, no faster: its x_read must not climb from a
// smaller list to a larger one (printed at the end; a ratio that falls as
// the list grows, the window's fixed work fading, is no fault).
//
// The peak memory of the 1,000,000-line load is measured in child processes
// (this program run again with --peak), so that nothing else in this run
// raises it: one child only reads and splits the file, one loads it into
// Form1. The load's peak over the program with its window made is printed
// beside the file's size.
//
// `bench_load --profile form1-15k|multi-10k|form1-1m|form1-30|multi-10 [runs]` runs only that
// load, again and again, for a profiler.

#include "support/scaling.h"
#include "support/timing.h"

#include "common/linefile.h"
#include "common/paths.h"
#include "drill/multi_window.h"
#include "drill/single_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace tv;
using bench::seconds;

namespace {

// ---- list generation --------------------------------------------------------

// Letter frequencies roughly those of French word lists, so the draws look
// like real ones (many E, S, A, I...).
const char kLetters[] = "EEEEEEEEEEEEEEESSSSSSSSAAAAAAAAIIIIIIIIRRRRRRRNNNNNNNTTTTTTTOOOOOOLLLLLUUUUUU"
                        "CCCDDDMMMPPGGBBFFHHVVJQKWXYZ";

QByteArray randomWord(std::mt19937 &rng, int len) {
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
    QByteArray w(len, Qt::Uninitialized);
    for (int i = 0; i < len; ++i) w[i] = kLetters[pick(rng)];
    return w;
}

QByteArray sortedLetters(QByteArray w) {
    std::sort(w.begin(), w.end());
    return w;
}

// "DRAW;W1;...": a draw of 7 to 9 letters and `fields` words made of its
// letters (a single-solution list has the word itself, several solutions
// are shuffled anagrams).
QByteArray listOf(int lines, unsigned seed, int fields) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> len(7, 9);
    QByteArray out;
    out.reserve(qsizetype(lines) * (12 + 10 * fields));
    for (int i = 0; i < lines; ++i) {
        QByteArray w = randomWord(rng, len(rng));
        out += sortedLetters(w);
        for (int k = 0; k < fields; ++k) {
            if (fields > 1) std::shuffle(w.begin(), w.end(), rng);
            out += ';';
            out += w;
        }
        out += "\r\n";
    }
    return out;
}
QByteArray singleList(int lines, unsigned seed) { return listOf(lines, seed, 1); }
QByteArray multiList(int lines, unsigned seed) { return listOf(lines, seed, 5); }

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// ---- measuring -----------------------------------------------------------------

constexpr int kRepetitions = 7;

long statusKb(const char *field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

void baselineRead(const QString &path) {
    QByteArray bytes;
    if (!readBytes(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    const QStringList lines = splitLines(bytes);
    benchmark::DoNotOptimize(lines.constData());
}

template <class W>
void load(W &w, const QString &fichier) {
    QString error;
    if (!w.commencer(fichier, &error)) {
        std::fprintf(stderr, "commencer failed: %s\n", qPrintable(error));
        std::exit(1);
    }
}

// Each iteration reads and splits the list (the baseline), then loads it
// into the window. With `fixedWindow`, each iteration also loads the tiny
// list `fixedFichier` into that window of its own between the two: the part
// of commencer that does not depend on the list's length, taken in the same
// iterations, so that what the load costs beyond it is judged beside the
// same baseline.
template <class W>
void loadBeside(benchmark::State &state, W *window, const QString &fichier, W *fixedWindow,
                const QString &fixedFichier) {
    baselineRead(dataPath(fichier));
    load(*window, fichier);
    if (fixedWindow) load(*fixedWindow, fixedFichier);
    double reads = 0, loads = 0, fixed = 0;
    for (auto _ : state) {
        reads += seconds([&] { baselineRead(dataPath(fichier)); });
        if (fixedWindow) fixed += seconds([&] { load(*fixedWindow, fixedFichier); });
        const double t = seconds([&] { load(*window, fichier); });
        state.SetIterationTime(t);
        loads += t;
    }
    state.counters["read_ms"] = bench::perIteration(reads * 1e3);
    state.counters["x_read"] = reads > 0 ? loads / reads : 0;
    if (fixedWindow) {
        state.counters["fixed_ms"] = bench::perIteration(fixed * 1e3);
        state.counters["x_read_beyond_fixed"] = reads > 0 ? (loads - fixed) / reads : 0;
    }
}

template <class W>
void loadBesideRead(benchmark::State &state, W *window, const QString &fichier) {
    loadBeside<W>(state, window, fichier, nullptr, {});
}

// ---- the data folder -------------------------------------------------------

void makeDataFolder() {
    QDir().mkpath("images");
    QDir().mkpath("listes");
    for (const QString &f : QDir(TV_DATA "/images").entryList({"*.bmp"}))
        QFile::copy(TV_DATA "/images/" + f, "images/" + f);
}

// Child: only the measured step runs, peak memory printed before and after.
int peakChild(const QString &what, const QString &fichier) {
    const long before = statusKb("VmHWM");
    if (what == QLatin1String("read")) {
        baselineRead(dataPath(fichier));
        std::printf("%ld %ld\n", before, statusKb("VmHWM"));
        return 0;
    }
    Reglages reglages = Reglages::newUser();
    reglages.affecterechantillons(reglages.nbechantillon);
    SimpleHost host;
    host.title = "Liste de mesure";
    Form1 w(reglages, host);
    const long windowMade = statusKb("VmHWM");
    load(w, fichier);
    std::printf("%ld %ld %ld\n", before, windowMade, statusKb("VmHWM"));
    return 0;
}

QList<long> runPeakChild(const QString &self, const QString &what, const QString &fichier) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(self, {"--peak", what, fichier});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return {};
    QList<long> v;
    for (const QByteArray &x : p.readAllStandardOutput().trimmed().split(' ')) v << x.toLong();
    return v;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--peak")) return peakChild(args[2], args[3]);
    const bool profile = args.size() >= 3 && args[1] == QLatin1String("--profile");
    // A profiling run takes no benchmark arguments.
    if (!bench::initializeWithTabularCounters(profile ? 1 : argc, argv)) return 1;

    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    QDir::setCurrent(dir.path());
    makeDataFolder();

    const QString f15k = "listes\\bench15k.txt", f10k = "listes\\bench10k5.txt", f1m = "listes\\bench1m.txt";
    const QString f30 = "listes\\bench30.txt", f10 = "listes\\bench10x5.txt";
    const QString f10kSingle = "listes\\bench10k.txt", f100k = "listes\\bench100k.txt";
    if (!writeFile(dataPath(f15k), singleList(15000, 1)) || !writeFile(dataPath(f10k), multiList(10000, 2)) ||
        !writeFile(dataPath(f1m), singleList(1000000, 3)) || !writeFile(dataPath(f30), singleList(30, 4)) ||
        !writeFile(dataPath(f10), multiList(10, 5)) || !writeFile(dataPath(f10kSingle), singleList(10000, 6)) ||
        !writeFile(dataPath(f100k), singleList(100000, 7))) {
        std::fprintf(stderr, "cannot write the lists\n");
        return 1;
    }
    std::printf("Lists: 15,000 lines (%lld bytes), 10,000 five-column lines (%lld bytes), 1,000,000 lines (%lld bytes)\n",
                QFile(dataPath(f15k)).size(), QFile(dataPath(f10k)).size(), QFile(dataPath(f1m)).size());
    std::printf("       10,000 lines (%lld bytes), 100,000 lines (%lld bytes)\n", QFile(dataPath(f10kSingle)).size(),
                QFile(dataPath(f100k)).size());
    std::printf("Timed: Form1::commencer or Multi::commencer on the list (read, pool made, first series shown),\n"
                "warm: again and again on one window, the last load's pool given back inside the time.\n"
                "Baseline (read_ms): tv::readBytes + tv::splitLines of the same file (bytes read and decoded into\n"
                "lines), in the same iterations; x_read: the load's time over the baseline's; fixed_ms: the\n"
                "30-line list loaded into a window of its own in the same iterations, x_read_beyond_fixed: the\n"
                "load less fixed_ms over the baseline.\n");
    std::fflush(stdout);

    Reglages reglages = Reglages::newUser();
    reglages.affecterechantillons(reglages.nbechantillon);
    SimpleHost host;
    host.title = "Liste de mesure";
    Form1 form1(reglages, host);
    Multi multi(reglages, host);
    Form1 form1Fixed(reglages, host); // loads only the 30-line list

    if (profile) {
        const int runs = args.size() > 3 ? args[3].toInt() : 20;
        for (int i = 0; i < runs; ++i) {
            if (args[2] == QLatin1String("form1-15k")) load(form1, f15k);
            else if (args[2] == QLatin1String("multi-10k")) load(multi, f10k);
            else if (args[2] == QLatin1String("form1-1m")) load(form1, f1m);
            else if (args[2] == QLatin1String("form1-30")) load(form1, f30);
            else if (args[2] == QLatin1String("multi-10")) load(multi, f10);
            else return 2;
        }
        return 0;
    }

    auto repeated = [](benchmark::internal::Benchmark *b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    };
    repeated(benchmark::RegisterBenchmark("Form1 commencer, 15,000 lines", loadBesideRead<Form1>, &form1, f15k));
    repeated(benchmark::RegisterBenchmark("Multi commencer, 10,000 x 5 lines", loadBesideRead<Multi>, &multi, f10k));
    repeated(benchmark::RegisterBenchmark("Form1 commencer, 1,000,000 lines", loadBeside<Form1>, &form1, f1m,
                                          &form1Fixed, f30));
    repeated(benchmark::RegisterBenchmark("Form1 commencer, 10,000 lines", loadBeside<Form1>, &form1, f10kSingle,
                                          &form1Fixed, f30));
    repeated(benchmark::RegisterBenchmark("Form1 commencer, 100,000 lines", loadBeside<Form1>, &form1, f100k,
                                          &form1Fixed, f30));
    // What commencer costs whatever the list's length: the window's own work.
    repeated(benchmark::RegisterBenchmark("Form1 commencer, 30 lines (fixed part)", loadBesideRead<Form1>, &form1, f30));
    repeated(benchmark::RegisterBenchmark("Multi commencer, 10 x 5 lines (fixed part)", loadBesideRead<Multi>, &multi, f10));
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    const std::pair<long, const char *> wholeLists[] = {{10000L, "Form1 commencer, 10,000 lines"},
                                                        {100000L, "Form1 commencer, 100,000 lines"},
                                                        {1000000L, "Form1 commencer, 1,000,000 lines"}};
    std::vector<bench::ScalePoint> points, beyondFixed;
    for (const auto &[lines, name] : wholeLists) {
        const double ms = reporter.time(name), readMs = reporter.counter(name, "read_ms");
        const double fixedMs = reporter.counter(name, "fixed_ms");
        points.push_back({lines, ms, readMs, reporter.counter(name, "x_read")});
        beyondFixed.push_back(
            {lines, ms >= 0 && fixedMs >= 0 ? ms - fixedMs : -1, readMs, reporter.counter(name, "x_read_beyond_fixed")});
    }
    bench::printScaling("Form1 commencer of a whole list (\"Tout\": the list read, its pool made, the first series "
                        "shown),\n  warm, again and again in one window",
                        "tv::readBytes + tv::splitLines of the same file in the same iterations", points);
    // The same without the window's fixed work, which weighs most on the
    // smallest list: what is left is what grows with the file.
    std::printf("\n");
    bench::printScaling("Form1 commencer of a whole list less commencer of the 30-line list in another window "
                        "(its fixed part),\n  both in the same iterations",
                        "tv::readBytes + tv::splitLines of the same file in the same iterations", beyondFixed);

    const QString self = QCoreApplication::applicationFilePath();
    const QList<long> r = runPeakChild(self, "read", f1m);
    const QList<long> l = runPeakChild(self, "form1", f1m);
    std::printf("\nPeak memory (VmHWM), 1,000,000-line list, each in a fresh child process:\n");
    if (r.size() == 2)
        std::printf("  baseline read+split : %7.1f MiB peak (%7.1f MiB before, +%.1f MiB)\n", r[1] / 1024.0,
                    r[0] / 1024.0, (r[1] - r[0]) / 1024.0);
    else
        std::printf("  baseline read+split : child failed\n");
    const double fileMiB = QFile(dataPath(f1m)).size() / (1024.0 * 1024.0);
    if (l.size() == 3)
        std::printf("  Form1 commencer     : %7.1f MiB peak (%7.1f MiB with the window made, +%.1f MiB for the load:"
                    " %.1f times the file's %.1f MiB)\n",
                    l[2] / 1024.0, l[1] / 1024.0, (l[2] - l[1]) / 1024.0, (l[2] - l[1]) / 1024.0 / fileMiB, fileMiB);
    else
        std::printf("  Form1 commencer     : child failed\n");
    std::fflush(stdout);
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
