// The correction of a multi-solution page of 10 rows of 5 answers, with five
// dictionary lists of 400,000 words and a 50,000-line infosouris.txt: the
// first correction (files read), the next one (files unchanged) and the same
// correction with no files, each beside the time to read the six files'
// bytes (counter x_read: how many reads of the six files one correction
// takes). Then bilan and the elimination on pools of 500,000 and 1,000,000
// five-solution draws, whose time per draw (counter ns_per_draw) stays the
// same when the pool doubles if they are linear.

#include "support/dictionary_files.h"
#include "support/timing.h"

#include "drill/correction_multi.h"
#include "drill/end_of_list.h"
#include "drill/markers.h"
#include "drill/pool.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace tv;
using namespace bench;

namespace {

constexpr int kWordsPerList = 400000;
constexpr int kHintLines = 50000;

QTemporaryDir *g_files = nullptr; // the six files
QTemporaryDir *g_empty = nullptr; // no file at all
Pool g_page;                       // the 10 draws of the page, 5 solutions each
MultiCorrectionInput g_in;         // what the player typed
double g_readSeconds = 0;          // median time to read the six files' bytes

// The page, the typed answers and the six files, some of the page's words
// in each.
void setUp() {
    std::mt19937 rng(12345);
    QStringList page;
    for (int r = 0; r < 10; ++r) {
        QString line = QStringLiteral("DRAW%1").arg(r);
        for (int c = 0; c < 5; ++c) line += u';' + randomWord(rng);
        page << line;
    }
    ListContent content;
    QString error;
    if (!parseList(page, ListKind::Multi, "page", content, &error)) qFatal("%s", qPrintable(error));
    g_page.load(std::move(content), ListKind::Multi);

    // Even rows right in another order, odd rows with two words wrong and one empty.
    g_in.nbcol = 5;
    g_in.typed = QStringList(50);
    for (int r = 0; r < 10; ++r) {
        g_in.affiches.append(r);
        for (int c = 1; c <= 5; ++c) {
            QString word = g_page.sol(r, 6 - c);
            if (r % 2 && c == 2) word = QStringLiteral("FAUX");
            if (r % 2 && c == 4) word = QStringLiteral("RATE");
            if (r % 2 && c == 5) word.clear();
            g_in.typed[r + 10 * (c - 1)] = word;
        }
    }
    g_in.threshold = 1;
    g_in.toue = "T";
    g_in.tempsserie = 400;
    g_in.restant = 100;
    g_in.nbmots = 50;

    QDir(g_files->path()).mkpath("listes");
    for (int k = 0; k < kMarkerLists; ++k) {
        QStringList words = randomWords(rng, kWordsPerList);
        for (int i = k; i < 50; i += 4) words[(i * 7919) % kWordsPerList] = g_page.sol(i % 10, i / 10 + 1);
        writeOrDie(g_files->filePath(markerListPath(MarkerList(k))), words);
    }
    QStringList hints = randomHintLines(rng, kHintLines);
    for (int i = 0; i < 50; i += 3) hints[2 * ((i * 104729) % (kHintLines / 2))] = g_page.sol(i % 10, i / 10 + 1);
    writeOrDie(g_files->filePath(hintFilePath()), hints);
}

// One page corrected as the window does it: the tables as the files are
// now, then the correction with its markers and hints.
int correctPage(MarkerLibrary &library) {
    const MultiCorrection c = corrigerserie(g_in, g_page, MissedWords{}, library.tables(pageWords(g_in, g_page)));
    int marked = 0;
    for (const BoxCorrection &b : c.boxes) marked += b.markers.any() + bool(b.hint);
    return marked;
}

// Seconds spent in the timed part of each iteration, added up.
class Stopwatch {
public:
    template <class F>
    void time(F &&f) {
        total_ += seconds(f);
    }
    double total() const { return total_; }

private:
    double total_ = 0;
};

// A counter of `scale` times the seconds of one iteration.
void perIteration(benchmark::State &state, const char *name, const Stopwatch &w, double scale) {
    state.counters[name] = bench::perIteration(w.total() * scale);
}

// x_read: how many reads of the six files one iteration takes.
void BM_ReadSixFiles(benchmark::State &state) {
    Stopwatch w;
    for (auto _ : state) w.time([] { benchmark::DoNotOptimize(readSixFiles(g_files->path())); });
    perIteration(state, "x_read", w, 1 / g_readSeconds);
}

void BM_PageNoFiles(benchmark::State &state) {
    MarkerLibrary library(g_empty->path());
    Stopwatch w;
    for (auto _ : state) w.time([&] { benchmark::DoNotOptimize(correctPage(library)); });
    perIteration(state, "x_read", w, 1 / g_readSeconds);
}

void BM_PageFirstCorrection(benchmark::State &state) {
    Stopwatch w;
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<MarkerLibrary>(g_files->path());
        state.ResumeTiming();
        w.time([&] { benchmark::DoNotOptimize(correctPage(*library)); });
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    perIteration(state, "x_read", w, 1 / g_readSeconds);
}

void BM_PageNextCorrection(benchmark::State &state) {
    MarkerLibrary library(g_files->path());
    if (correctPage(library) == 0) state.SkipWithError("no word of the page was marked");
    Stopwatch w;
    for (auto _ : state) w.time([&] { benchmark::DoNotOptimize(correctPage(library)); });
    perIteration(state, "x_read", w, 1 / g_readSeconds);
}

// A pool of n five-solution draws.
Pool bigPool(int n) {
    QByteArray bytes;
    bytes.reserve(qsizetype(n) * 48);
    for (int i = 0; i < n; ++i)
        bytes += "D" + QByteArray::number(i) + ";AB" + QByteArray::number(i) + ";BA;CA;AC;BC\r\n";
    ListContent content;
    QString error;
    if (!parseListBytes(bytes, ListKind::Multi, "pool", content, &error)) qFatal("%s", qPrintable(error));
    Pool p;
    p.load(std::move(content), ListKind::Multi);
    return p;
}

// A fresh copy of the pool to work on, made outside the timing.
Pool copyOf(const Pool &p) {
    Pool work = p;
    work.entries.lines.detach();
    work.entries.cuts.detach();
    work.entries.ends.detach();
    work.reussites.detach();
    return work;
}

// A page of 10 draws spread over the pool, all found: the correction counts
// their successes and eliminates them, bilan takes them out.
void BM_PageEliminationAndBilan(benchmark::State &state) {
    const int n = int(state.range(0));
    const Pool big = bigPool(n);
    MultiCorrectionInput in;
    in.nbcol = 5;
    in.typed = QStringList(50);
    for (int r = 0; r < 10; ++r) {
        const int a = int(std::int64_t(n) * r / 10);
        in.affiches.append(a);
        for (int c = 1; c <= 5; ++c) in.typed[r + 10 * (c - 1)] = big.sol(a, c);
    }
    in.nbmots = 50;
    const MarkerTables none;
    Stopwatch w;
    for (auto _ : state) {
        state.PauseTiming();
        Pool work = copyOf(big);
        MissedWords missed;
        state.ResumeTiming();
        w.time([&] {
            const MultiCorrection c = corrigerserie(in, work, missed, none);
            applyCorrection(c, work, missed);
            benchmark::DoNotOptimize(bilan(work, c.eliminated));
        });
        if (work.nbtirages() != n - 10) state.SkipWithError("the page's draws were not eliminated");
        state.PauseTiming();
        work = Pool();
        state.ResumeTiming();
    }
    perIteration(state, "ns_per_draw", w, 1e9 / n);
}

// Half of the pool eliminated at once: every draw moves.
void BM_BilanHalf(benchmark::State &state) {
    const int n = int(state.range(0));
    const Pool big = bigPool(n);
    QList<int> eliminated;
    for (int i = 0; i < n; i += 2) eliminated.append(i);
    Stopwatch w;
    for (auto _ : state) {
        state.PauseTiming();
        Pool work = copyOf(big);
        state.ResumeTiming();
        w.time([&] { benchmark::DoNotOptimize(bilan(work, eliminated)); });
        state.PauseTiming();
        work = Pool();
        state.ResumeTiming();
    }
    perIteration(state, "ns_per_draw", w, 1e9 / n);
}

void registerAll() {
    auto page = [](const char *name, void (*fn)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime() // the markers may work on another thread
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    };
    page("read the six files' bytes", BM_ReadSixFiles);
    page("page correction, no files", BM_PageNoFiles);
    page("page correction, first (files read)", BM_PageFirstCorrection);
    page("page correction, next (files unchanged)", BM_PageNextCorrection);
    auto pool = [](const char *name, void (*fn)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name, fn)
            ->Arg(500000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    pool("page elimination and bilan", BM_PageEliminationAndBilan);
    pool("bilan, half of the pool eliminated", BM_BilanHalf);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir files, empty;
    if (!files.isValid() || !empty.isValid()) return 1;
    g_files = &files;
    g_empty = &empty;
    setUp();
    // The baseline the ratios are taken against.
    std::vector<double> reads;
    for (int i = 0; i < 15; ++i) {
        reads.push_back(seconds([] { benchmark::DoNotOptimize(readSixFiles(g_files->path())); }));
    }
    std::sort(reads.begin(), reads.end());
    g_readSeconds = reads[reads.size() / 2];

    std::printf("Page of 10 rows x 5 columns: five lists of %d words, infosouris.txt of %d lines.\n"
                "Targets: each correction at most 10 reads of the six files (x_read <= 10) and well under 100 ms;\n"
                "bilan and elimination linear (ns_per_draw about the same at 500,000 and 1,000,000).\n",
                kWordsPerList, kHintLines);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
