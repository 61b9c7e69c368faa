// A correction of 30 rows with five dictionary lists of 400,000 words and
// a 50,000-line hint file: without the files, the first time (files just
// read) and the next time (files unchanged), the last two beside the time
// to read the six files' bytes, taken in the same iterations so that both
// see the same load of the machine. The first time again with lists of
// 10,000 words, the size the drill windows were made for. Then the compaction of a pool of
// 1,000,000 draws with half of them eliminated, beside one of 500,000 to
// show that it grows linearly.
//
// Each figure is the median of several repetitions. Counters:
//   read_us      the read of the six files' bytes, per iteration
//   x_read       the correction's time over the read's (target: at most 10)
//   per_draw_x   time per draw at 1,000,000 over that at 500,000 (1.0 when
//                linear, about 2.0 when quadratic)

#include "support/dictionary_files.h"
#include "support/timing.h"

#include "drill/correction_single.h"
#include "drill/end_of_list.h"
#include "drill/markers.h"
#include "drill/pool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace tv;
using namespace bench;

namespace {

constexpr int kHintLines = 50000;
constexpr int kRepetitions = 7;

// Writes the lines and dates the file an hour back, as a list that has
// been there for a while.
void writeOld(const QString &path, const QStringList &lines) {
    writeOrDie(path, lines);
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)
        || !f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
        qFatal("cannot date %s", qPrintable(path));
}

// The six files in a folder, with `wordsPerList` words in each list, a
// series of 30 rows whose expected words are some of them in the files,
// and an empty folder.
struct Setup {
    QTemporaryDir dir, emptyDir;
    Pool pool;
    SingleCorrectionInput in;
    FailedLines failed;

    explicit Setup(int wordsPerList) {
        if (!dir.isValid() || !emptyDir.isValid() || !QDir(dir.path()).mkpath("listes"))
            qFatal("cannot make the folders");
        std::mt19937 rng(12345);
        ListContent c;
        for (int i = 0; i < 30; ++i) {
            const QString w = randomWord(rng);
            QString draw = w;
            std::sort(draw.begin(), draw.end());
            c.append(draw, w);
        }
        pool.load(std::move(c), ListKind::Single);
        for (int k = 0; k < kMarkerLists; ++k) {
            QStringList words = randomWords(rng, wordsPerList);
            for (int i = k; i < 30; i += 3) words[(i * 7919) % wordsPerList] = pool.sol(i);
            writeOld(dir.filePath(markerListPath(MarkerList(k))), words);
        }
        QStringList lines = randomHintLines(rng, kHintLines);
        for (int i = 0; i < 30; i += 4) lines[2 * ((i * 104729) % (kHintLines / 2))] = pool.sol(i);
        writeOld(dir.filePath(hintFilePath()), lines);

        for (int k = 0; k < 30; ++k) {
            in.typed.append(k % 3 ? pool.sol(k) : QStringLiteral("FAUX"));
            in.affiches.append(k);
            in.etatligne.append(kNotJudged);
        }
        in.toue = "T";
        in.tempsserie = 240;
        in.restant = 100;
    }

    // As the window does it: the markers and hints of the expected words,
    // then the correction. Returns how many rows show a marker or a hint.
    int correct(MarkerLibrary &library) const {
        QStringList expected;
        for (int a : in.affiches) expected << pool.sol(a);
        const SingleCorrection c = corrigerserie(in, pool, failed, library.tables(expected));
        int marked = 0;
        for (const RowCorrection &row : c.rows) marked += row.markers.any() || row.flat;
        return marked;
    }

    void readSixFiles() const { benchmark::DoNotOptimize(bench::readSixFiles(dir.path())); }
};

void correctionNoFiles(benchmark::State &state, const Setup *setup) {
    MarkerLibrary none(setup->emptyDir.path());
    for (auto _ : state) state.SetIterationTime(seconds([&] { benchmark::DoNotOptimize(setup->correct(none)); }));
}

// Each iteration reads the six files' bytes, then corrects; `fresh`: with
// a new library, which must read the files, else with one that has read
// them already.
void correctionBesideTheRead(benchmark::State &state, const Setup *setup, bool fresh) {
    std::unique_ptr<MarkerLibrary> library = std::make_unique<MarkerLibrary>(setup->dir.path());
    if (!fresh) setup->correct(*library);
    double read = 0, correction = 0;
    for (auto _ : state) {
        read += seconds([&] { setup->readSixFiles(); });
        if (fresh) {
            state.PauseTiming();
            library = std::make_unique<MarkerLibrary>(setup->dir.path());
            state.ResumeTiming();
        }
        int marked = 0;
        const double t = seconds([&] { marked = setup->correct(*library); });
        state.SetIterationTime(t);
        correction += t;
        if (library->lastReads() != (fresh ? 6 : 0)) {
            state.SkipWithError(fresh ? "the files were not all read" : "the unchanged files were read again");
            break;
        }
        if (marked == 0) {
            state.SkipWithError("no expected word was marked");
            break;
        }
    }
    state.counters["read_us"] = perIteration(read * 1e6);
    state.counters["x_read"] = read > 0 ? correction / read : 0;
}

// A pool of `n` draws; every other one eliminated.
struct BilanCase {
    Pool pool;
    QList<int> eliminated;
    explicit BilanCase(int n) {
        ListContent c;
        c.lines.reserve(n);
        c.cuts.reserve(n);
        for (int i = 0; i < n; ++i) c.append(QStringLiteral("T%1").arg(i), QStringLiteral("S%1").arg(i));
        pool.load(std::move(c), ListKind::Single);
        for (int i = 0; i < n; i += 2) eliminated.append(i);
    }
    // The time of one compaction of a copy of the pool.
    double time() const {
        Pool work = pool;
        work.entries.lines.detach();
        work.entries.cuts.detach();
        work.reussites.detach();
        const double t = seconds([&] { bilan(work, eliminated); });
        benchmark::DoNotOptimize(work.nbtirages());
        return t;
    }
};

// The compaction of 1,000,000 draws, beside that of 500,000 timed in the
// same iterations.
void bilanHalfEliminated(benchmark::State &state) {
    static const BilanCase half(500000), full(1000000);
    double tHalf = 0, tFull = 0;
    for (auto _ : state) {
        tHalf += half.time();
        const double t = full.time();
        state.SetIterationTime(t);
        tFull += t;
    }
    state.counters["500k_us"] = perIteration(tHalf * 1e6);
    state.counters["per_draw_x"] = tHalf > 0 ? (tFull / 1000000) / (tHalf / 500000) : 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const Setup large(400000), small(10000);

    auto repeated = [](benchmark::internal::Benchmark *b) {
        b->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    };
    std::printf("Timed: a correction of 30 rows as the window does it (the markers' and hints' tables, then\n"
                "corrigerserie), five dictionary lists and a %d-line hint file; \"first\": a new library that reads\n"
                "the six files, \"next\": one that has read them. Counters: read_us the read of the six files'\n"
                "bytes in the same iterations (the baseline), x_read the correction over it (target: at most 10);\n"
                "bilan: 500k_us the compaction of 500,000 draws in the same iterations, per_draw_x the time per\n"
                "draw at 1,000,000 over that at 500,000 (1.0 when linear, about 2.0 when quadratic).\n",
                kHintLines);
    std::fflush(stdout);
    repeated(benchmark::RegisterBenchmark("correction 30 rows, no dictionary files", correctionNoFiles, &large));
    repeated(benchmark::RegisterBenchmark("first correction (400,000-word lists just read)", correctionBesideTheRead,
                                          &large, true));
    repeated(benchmark::RegisterBenchmark("next correction (files unchanged)", correctionBesideTheRead, &large, false));
    repeated(benchmark::RegisterBenchmark("first correction (10,000-word lists just read)", correctionBesideTheRead,
                                          &small, true));
    repeated(benchmark::RegisterBenchmark("bilan, 1,000,000 draws, half eliminated", bilanHalfEliminated));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
