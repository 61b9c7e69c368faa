// Time to load a list and show its first series, for the two drill windows,
// each beside the time to read the same file's bytes and split them into
// lines (tv::readBytes + tv::splitLines) measured in the same run.
//
// Lists are generated into a temporary data folder (the current folder):
//   15,000 lines "DRAW;WORD" and 1,000,000 lines "DRAW;WORD" for Form1,
//   10,000 lines "DRAW;W1;W2;W3;W4;W5" for Multi,
// Windows-1252 with CR LF. Each figure is the median (and minimum) of
// several runs, after one unmeasured warm-up run.
//
// The peak memory of the 1,000,000-line load is measured in child processes
// (this program run again with --peak), so that nothing else in this run
// raises it: one child only reads and splits the file, one loads it into Form1.
//
// `bench_load --profile form1-15k|multi-10k|form1-1m|form1-30|multi-10 [runs]` runs only that
// load, again and again, for a profiler.

#include "common/linefile.h"
#include "common/paths.h"
#include "drill/multi_window.h"
#include "drill/single_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace tv;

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

struct Timing {
    double median = 0;
    double min = 0;
};

Timing summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double med = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {med, ms.front()};
}

// Runs `baseline` and `subject` alternately, `runs` times each after one
// warm-up of each, so both see the same cache and machine state.
std::pair<Timing, Timing> measurePair(int runs, const std::function<void()> &baseline,
                                      const std::function<void()> &subject) {
    baseline();
    subject();
    std::vector<double> b, s;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        baseline();
        b.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        subject();
        s.push_back(t.nsecsElapsed() / 1e6);
    }
    return {summarise(b), summarise(s)};
}

long statusKb(const char *field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sink so the compiler keeps the baseline's work.
volatile qsizetype g_sink = 0;

void baselineRead(const QString &path) {
    QByteArray bytes;
    if (!readBytes(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    const QStringList lines = splitLines(bytes);
    g_sink = g_sink + lines.size();
}

template <class W>
void load(W &w, const QString &fichier) {
    QString error;
    if (!w.commencer(fichier, &error)) {
        std::fprintf(stderr, "commencer failed: %s\n", qPrintable(error));
        std::exit(1);
    }
}

void printRow(const char *what, int runs, const Timing &base, const Timing &subj) {
    const double ratio = subj.median / base.median;
    std::printf("%-34s %10.2f ms (min %9.2f) | baseline %9.2f ms (min %9.2f) | ratio %5.2fx  target <= 2x: %s  [%d runs]\n",
                what, subj.median, subj.min, base.median, base.min, ratio, ratio <= 2.0 ? "met" : "MISSED",
                runs);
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

    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    QDir::setCurrent(dir.path());
    makeDataFolder();

    const QString f15k = "listes\\bench15k.txt", f10k = "listes\\bench10k5.txt", f1m = "listes\\bench1m.txt";
    const QString f30 = "listes\\bench30.txt", f10 = "listes\\bench10x5.txt";
    if (!writeFile(dataPath(f15k), singleList(15000, 1)) || !writeFile(dataPath(f10k), multiList(10000, 2)) ||
        !writeFile(dataPath(f1m), singleList(1000000, 3)) || !writeFile(dataPath(f30), singleList(30, 4)) ||
        !writeFile(dataPath(f10), multiList(10, 5))) {
        std::fprintf(stderr, "cannot write the lists\n");
        return 1;
    }
    std::printf("Lists: 15,000 lines (%lld bytes), 10,000 five-column lines (%lld bytes), 1,000,000 lines (%lld bytes)\n",
                QFile(dataPath(f15k)).size(), QFile(dataPath(f10k)).size(), QFile(dataPath(f1m)).size());
    std::printf("Baseline: tv::readBytes + tv::splitLines of the same file (bytes read and decoded into lines).\n");
    std::printf("Figures: median of the runs (minimum in brackets), after one warm-up.\n\n");

    Reglages reglages = Reglages::newUser();
    reglages.affecterechantillons(reglages.nbechantillon);
    SimpleHost host;
    host.title = "Liste de mesure";
    Form1 form1(reglages, host);
    Multi multi(reglages, host);

    if (args.size() >= 3 && args[1] == QLatin1String("--profile")) {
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

    {
        const int runs = 15;
        auto [b, s] = measurePair(runs, [&] { baselineRead(dataPath(f15k)); }, [&] { load(form1, f15k); });
        printRow("Form1 commencer, 15,000 lines", runs, b, s);
    }
    {
        const int runs = 15;
        auto [b, s] = measurePair(runs, [&] { baselineRead(dataPath(f10k)); }, [&] { load(multi, f10k); });
        printRow("Multi commencer, 10,000 x 5 lines", runs, b, s);
    }
    {
        const int runs = 7;
        auto [b, s] = measurePair(runs, [&] { baselineRead(dataPath(f1m)); }, [&] { load(form1, f1m); });
        printRow("Form1 commencer, 1,000,000 lines", runs, b, s);
    }

    // What commencer costs whatever the list's length: the window's own
    // work (fonts, marker pictures, the first series' boxes and clocks).
    {
        const int runs = 15;
        auto [b1, s1] = measurePair(runs, [&] { baselineRead(dataPath(f30)); }, [&] { load(form1, f30); });
        auto [b2, s2] = measurePair(runs, [&] { baselineRead(dataPath(f10)); }, [&] { load(multi, f10); });
        std::printf("\nFixed part of commencer (window work), on tiny lists, for reference:\n");
        std::printf("  Form1, 30 lines      %7.3f ms (baseline %7.3f ms)\n", s1.median, b1.median);
        std::printf("  Multi, 10 x 5 lines  %7.3f ms (baseline %7.3f ms)\n", s2.median, b2.median);
    }

    const QString self = QCoreApplication::applicationFilePath();
    const QList<long> r = runPeakChild(self, "read", f1m);
    const QList<long> l = runPeakChild(self, "form1", f1m);
    std::printf("\nPeak memory (VmHWM), 1,000,000-line list, each in a fresh child process:\n");
    if (r.size() == 2)
        std::printf("  baseline read+split : %7.1f MiB peak (%7.1f MiB before, +%.1f MiB)\n", r[1] / 1024.0,
                    r[0] / 1024.0, (r[1] - r[0]) / 1024.0);
    else
        std::printf("  baseline read+split : child failed\n");
    if (l.size() == 3)
        std::printf("  Form1 commencer     : %7.1f MiB peak (%7.1f MiB with the window made, +%.1f MiB for the load)\n",
                    l[2] / 1024.0, l[1] / 1024.0, (l[2] - l[1]) / 1024.0);
    else
        std::printf("  Form1 commencer     : child failed\n");
    std::fflush(stdout);
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
