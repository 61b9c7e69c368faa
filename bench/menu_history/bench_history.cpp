// The history of one row of a split list ("Verbes 7L", vb7.txt and its
// four parts) gathered from a hist.dat of 100,000 lines, beside reading the
// file's bytes and splitting them into lines. Each iteration times both, in
// turn, so that they see the same load of the machine; the counter "ratio"
// is the gathering's time over the reading's (target: at most 2). A second
// measure adds what the player waits for on a click: the lines written into
// a fresh history window.

#include "common/linefile.h"
#include "drill/end_of_list.h"
#include "menu/history.h"
#include "menu/history_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace tv;

namespace {

constexpr int kLines = 100000;

QString g_util;
QString g_hist; // its hist.dat
const QString kList = QStringLiteral("vb7.txt");
const QStringList kParts = {"vb7_a.txt", "vb7_b.txt", "vb7_c.txt", "vb7_d.txt"};

// A history as years of drills leave it: lines of every kind of list, the
// row's list and its parts among them.
QByteArray makeHistory() {
    const QStringList lists = {"3lc.txt", "vb6.txt", "vb6_a.txt", "vb6_b.txt", "vb7.txt", "vb7_a.txt", "vb7_b.txt",
                               "vb7_c.txt", "vb7_d.txt", "7l_duos_purs.txt", "rallonge_av_7a8L.txt", "78ods5-6-7.txt",
                               "conj78_quintets.txt", "perso.txt", "8v3_c.txt", "courant_9L.txt"};
    const QStringList modes = {"T - ", "E - ", "R - "};
    std::mt19937 rng(7);
    QByteArray bytes;
    bytes.reserve(kLines * 48);
    for (int i = 0; i < kLines; ++i) {
        const QString &list = lists[rng() % lists.size()];
        const bool part = list.contains('_') && list.size() == 9 && list[5] == '.';
        const QString line = QStringLiteral("%1/%2/20%3 - %4:%5 - %6.%7% - %8%9")
                                 .arg(1 + rng() % 28, 2, 10, QChar('0'))
                                 .arg(1 + rng() % 12, 2, 10, QChar('0'))
                                 .arg(10 + rng() % 15)
                                 .arg(rng() % 24, 2, 10, QChar('0'))
                                 .arg(rng() % 60, 2, 10, QChar('0'))
                                 .arg(rng() % 101)
                                 .arg(rng() % 10)
                                 .arg(part ? QString() : modes[rng() % 3])
                                 .arg(list);
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The baseline: the file's bytes read and split into lines.
void readAndSplit() {
    QByteArray bytes;
    readBytes(g_hist, bytes);
    QStringList lines = splitLines(bytes);
    benchmark::DoNotOptimize(lines);
}

template <typename F> void againstBaseline(benchmark::State &state, F measured) {
    using clock = std::chrono::steady_clock;
    double measuredTotal = 0, baseTotal = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        readAndSplit();
        auto t1 = clock::now();
        measured();
        auto t2 = clock::now();
        baseTotal += seconds(t1 - t0);
        measuredTotal += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    state.counters["baseline_ms"] = 1000 * baseTotal / state.iterations();
    state.counters["ratio"] = measuredTotal / baseTotal;
}

void BM_GatherRowOfSplitList(benchmark::State &state) {
    qsizetype found = 0;
    againstBaseline(state, [&] {
        const RowHistory h = gatherHistory(g_util, kList, kParts);
        found = h.lines.size();
        benchmark::DoNotOptimize(found);
    });
    state.counters["lines"] = double(found);
}

void BM_ClickOpensWindow(benchmark::State &state) {
    againstBaseline(state, [&] {
        QPointer<Dialog> fenetre;
        montrerHistorique(fenetre, nullptr, g_util, "Verbes 7L", kList, kParts);
        benchmark::DoNotOptimize(fenetre->Text1->document()->blockCount());
        delete fenetre;
    });
}

} // namespace

BENCHMARK(BM_GatherRowOfSplitList)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_ClickOpensWindow)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_util = dir.filePath("anne");
    QDir().mkpath(g_util);
    g_hist = historyPath(g_util);
    QFile f(g_hist);
    if (!f.open(QIODevice::WriteOnly) || f.write(makeHistory()) < 0) return 1;
    f.close();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
