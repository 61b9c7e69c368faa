// A correction of 30 rows with five dictionary lists of 400,000 words and
// a 50,000-line hint file: without the files, the first time (files read)
// and the next time (files unchanged), beside the time to read the six
// files' bytes. The first correction leaves the indexes to a background
// thread: the next one is timed once they are built, as a player who
// takes a few seconds a series sees it, and also at once, when it must do
// without them. Then the compaction of a pool of 1,000,000 draws with half
// of them eliminated, beside one of 500,000 to show that it grows linearly.

#include "common/linefile.h"
#include "drill/correction_single.h"
#include "drill/end_of_list.h"
#include "drill/markers.h"
#include "drill/pool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

using namespace tv;

namespace {

constexpr int kWordsPerList = 400000;
constexpr int kHintLines = 50000;

double nowUs() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The median of `runs` timings of `f`, in microseconds.
double medianUs(int runs, const std::function<void()> &f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const double start = nowUs();
        f();
        t.push_back(nowUs() - start);
    }
    return median(t);
}

// Medians of two measures taken in turn, so that both see the same load of
// the machine.
std::pair<double, double> medianPairUs(int runs, const std::function<void()> &a, const std::function<void()> &b) {
    std::vector<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        double start = nowUs();
        a();
        ta.push_back(nowUs() - start);
        start = nowUs();
        b();
        tb.push_back(nowUs() - start);
    }
    return {median(ta), median(tb)};
}

QString randomWord(std::mt19937 &rng) {
    std::uniform_int_distribution<int> len(4, 12);
    std::uniform_int_distribution<int> letter('A', 'Z');
    QString w;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) w += QChar(letter(rng));
    return w;
}

// Writes the lines and dates the file an hour back, as a list that has
// been there for a while.
void writeOld(const QString &path, const QStringList &lines) {
    if (!writeLines(path, lines)) qFatal("cannot write %s", qPrintable(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)
        || !f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
        qFatal("cannot date %s", qPrintable(path));
}

void line(const char *what, double us, const char *against = nullptr, double base = 0, double target = 0) {
    if (against)
        std::printf("%-46s %10.1f us   %5.2fx %s (target <= %.1fx)\n", what, us, us / base, against, target);
    else
        std::printf("%-46s %10.1f us\n", what, us);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir emptyDir;
    if (!dir.isValid() || !emptyDir.isValid()) return 1;
    QDir(dir.path()).mkpath("listes");

    std::mt19937 rng(12345);
    // The 30 expected words of the series; some of them are in the lists.
    Pool pool;
    {
        ListContent c;
        for (int i = 0; i < 30; ++i) {
            const QString w = randomWord(rng);
            QString draw = w;
            std::sort(draw.begin(), draw.end());
            c.append(draw, w);
        }
        pool.load(std::move(c), ListKind::Single);
    }
    for (int k = 0; k < kMarkerLists; ++k) {
        QStringList words;
        words.reserve(kWordsPerList);
        for (int i = 0; i < kWordsPerList; ++i) words.append(randomWord(rng));
        for (int i = k; i < 30; i += 3) words[(i * 7919) % kWordsPerList] = pool.sol(i);
        writeOld(dir.filePath(markerListPath(MarkerList(k))), words);
    }
    {
        QStringList lines;
        for (int i = 0; i < kHintLines / 2; ++i) {
            lines.append(randomWord(rng));
            lines.append(QStringLiteral("indice ") + randomWord(rng) + QStringLiteral(", ") + randomWord(rng));
        }
        for (int i = 0; i < 30; i += 4) lines[2 * ((i * 104729) % (kHintLines / 2))] = pool.sol(i);
        writeOld(dir.filePath(hintFilePath()), lines);
    }

    SingleCorrectionInput in;
    for (int k = 0; k < 30; ++k) {
        in.typed.append(k % 3 ? pool.sol(k) : QStringLiteral("FAUX"));
        in.affiches.append(k);
        in.etatligne.append(kNotJudged);
    }
    in.toue = "T";
    in.tempsserie = 240;
    in.restant = 100;
    const FailedLines failed;
    int sink = 0;
    QStringList expected; // what the window gives the library: the words of the series
    for (int k = 0; k < 30; ++k) expected.append(pool.sol(in.affiches[k]));
    auto correct = [&](MarkerLibrary &library) {
        const SingleCorrection c = corrigerserie(in, pool, failed, library.tables(expected));
        for (const RowCorrection &r : c.rows) sink += r.markers.any() + r.flat;
    };

    std::printf("Correction of 30 rows: five lists of %d words, infosouris.txt of %d lines\n", kWordsPerList,
                kHintLines);
    MarkerLibrary none(emptyDir.path());
    auto readSix = [&] {
        QByteArray b;
        for (int k = 0; k < kMarkerLists; ++k) {
            readBytes(dir.filePath(markerListPath(MarkerList(k))), b);
            sink += int(b.size());
        }
        readBytes(dir.filePath(hintFilePath()), b);
        sink += int(b.size());
    };
    const auto [readOnly, first] = medianPairUs(15, readSix, [&] {
        MarkerLibrary fresh(dir.path());
        correct(fresh);
    });
    // Right after the first correction, the indexes are still being built:
    // the files are passed over again for the words.
    // How long the background indexing takes after the first correction.
    std::vector<double> atOnce, indexing;
    for (int i = 0; i < 15; ++i) {
        MarkerLibrary fresh(dir.path());
        correct(fresh);
        double start = nowUs();
        correct(fresh);
        atOnce.push_back(nowUs() - start);
    }
    for (int i = 0; i < 15; ++i) {
        MarkerLibrary fresh(dir.path());
        correct(fresh);
        const double start = nowUs();
        fresh.waitForIndexes();
        indexing.push_back(nowUs() - start);
    }
    MarkerLibrary library(dir.path());
    correct(library);
    library.waitForIndexes();
    const auto [noFiles, next] = medianPairUs(401, [&] { correct(none); }, [&] { correct(library); });
    if (library.lastReads() != 0) std::printf("warning: the unchanged files were read again\n");
    const double statsNone = medianUs(201, [&] { sink += none.tables().hints != nullptr; });
    const double statsFiles = medianUs(201, [&] { sink += library.tables().hints != nullptr; });
    const MarkerTables loaded = library.tables();
    const double lookups = medianUs(201, [&] {
        for (int k = 0; k < 30; ++k) sink += loaded.lookUp(pool.sol(k), HintRule::WordLines).markers.any();
    });
    line("  look at the six files, none there", statsNone);
    line("  look at the six files, unchanged", statsFiles);
    line("  look up the 30 words", lookups);
    line("read the six files' bytes", readOnly);
    line("correction, no dictionary files", noFiles);
    line("first correction (files read)", first, "the read", readOnly, 2.0);
    line("next correction (files unchanged)", next, "no files", noFiles, 1.5);
    line("  indexes built, after the first correction in", median(indexing));
    line("  a correction at once, indexes not built yet", median(atOnce));

    std::printf("\nbilan: half of the pool eliminated\n");
    double perDraw[2] = {};
    const int sizes[2] = {500000, 1000000};
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        ListContent c;
        c.lines.reserve(n);
        c.cuts.reserve(n);
        for (int i = 0; i < n; ++i) {
            c.append(QStringLiteral("T%1").arg(i), QStringLiteral("S%1").arg(i));
        }
        Pool big;
        big.load(std::move(c), ListKind::Single);
        QList<int> eliminated;
        for (int i = 0; i < n; i += 2) eliminated.append(i);
        std::vector<double> t;
        for (int r = 0; r < 5; ++r) {
            Pool work = big;
            work.entries.lines.detach();
            work.entries.cuts.detach();
            work.reussites.detach();
            const double start = nowUs();
            bilan(work, eliminated);
            t.push_back(nowUs() - start);
            sink += work.nbtirages();
        }
        std::sort(t.begin(), t.end());
        const double us = t[t.size() / 2];
        perDraw[s] = us / n;
        char what[64];
        std::snprintf(what, sizeof what, "bilan, %d draws", n);
        line(what, us);
    }
    std::printf("%-46s %10.2f   (1.0 when linear; about 2.0 when quadratic)\n",
                "time per draw, 1,000,000 vs 500,000", perDraw[1] / perDraw[0]);
    return sink == 42 ? 1 : 0;
}
