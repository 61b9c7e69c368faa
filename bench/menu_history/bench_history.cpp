// The history of one row of a split list ("Verbes 7L", vb7.txt and its
// four parts) gathered from a hist.dat of 100,000 lines, beside reading the
// file's bytes and splitting them into lines. Each iteration times both, in
// turn, so that they see the same load of the machine; the counter "ratio"
// is the gathering's time over the reading's (target: at most 2). A second
// measure adds what the player waits for on a click: the lines written into
// a fresh history window. Both are taken at 10,000, 100,000 and 1,000,000
// lines of hist.dat, and neither ratio to the reading may climb from a
// smaller file to a larger one (a cost that grows faster than the file);
// a ratio that falls as the file grows (the window's fixed cost fading in
// a longer history) is no fault.

#include "common/linefile.h"
#include "drill/end_of_list.h"
#include "menu/history.h"
#include "menu/history_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "support/scaling.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace tv;

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};

QString g_folder;
// The user whose hist.dat holds `lines` lines.
QString userOf(int lines) { return QStringLiteral("%1/anne%2").arg(g_folder).arg(lines); }
const QString kList = QStringLiteral("vb7.txt");
const QStringList kParts = {"vb7_a.txt", "vb7_b.txt", "vb7_c.txt", "vb7_d.txt"};

// A history as years of drills leave it: lines of every kind of list, the
// row's list and its parts among them.
QByteArray makeHistory(int lines) {
    const QStringList lists = {"3lc.txt", "vb6.txt", "vb6_a.txt", "vb6_b.txt", "vb7.txt", "vb7_a.txt", "vb7_b.txt",
                               "vb7_c.txt", "vb7_d.txt", "7l_duos_purs.txt", "rallonge_av_7a8L.txt", "78ods5-6-7.txt",
                               "conj78_quintets.txt", "perso.txt", "8v3_c.txt", "courant_9L.txt"};
    const QStringList modes = {"T - ", "E - ", "R - "};
    std::mt19937 rng(7);
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 48);
    for (int i = 0; i < lines; ++i) {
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
void readAndSplit(const QString &hist) {
    QByteArray bytes;
    readBytes(hist, bytes);
    QStringList lines = splitLines(bytes);
    benchmark::DoNotOptimize(lines);
}

// Each iteration times the baseline, then `measured`; `untimed` runs after
// them, outside both (closing a window the player no longer waits for).
template <typename F, typename G = void (*)()>
void againstBaseline(benchmark::State &state, F measured, G untimed = [] {}) {
    using clock = std::chrono::steady_clock;
    const QString hist = historyPath(userOf(int(state.range(0))));
    double measuredTotal = 0, baseTotal = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        readAndSplit(hist);
        auto t1 = clock::now();
        measured();
        auto t2 = clock::now();
        untimed();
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
        const RowHistory h = gatherHistory(userOf(int(state.range(0))), kList, kParts);
        found = h.lines.size();
        benchmark::DoNotOptimize(found);
    });
    state.counters["lines"] = double(found);
}

// Notes when a widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
    bool painted = false;
};

// A click on the row's score until the window shows its text: the lines
// gathered and written into a fresh window, the window laid out and its
// text painted.
void BM_ClickOpensWindow(benchmark::State &state) {
    QPointer<Dialog> fenetre;
    againstBaseline(
        state,
        [&] {
            montrerHistorique(fenetre, nullptr, userOf(int(state.range(0))), "Verbes 7L", kList, kParts);
            PaintWatch watch(fenetre->Text1->viewport());
            while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            benchmark::DoNotOptimize(fenetre->Text1->document()->blockCount());
        },
        [&] { delete fenetre; });
}

} // namespace

BENCHMARK(BM_GatherRowOfSplitList)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(BM_ClickOpensWindow)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_folder = dir.path();
    for (int lines : kSizes) {
        QDir().mkpath(userOf(lines));
        QFile f(historyPath(userOf(lines)));
        if (!f.open(QIODevice::WriteOnly) || f.write(makeHistory(lines)) < 0) return 1;
    }

    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    const std::pair<const char *, const char *> measures[] = {
        {"BM_GatherRowOfSplitList", "BM_GatherRowOfSplitList: gatherHistory, the row's lines and its parts' found "
                                    "in hist.dat (warm, again and again)"},
        {"BM_ClickOpensWindow", "BM_ClickOpensWindow: a click on the row's score until a fresh history window "
                                "has painted its text\n  (montrerHistorique, layout and paint; the window's closing "
                                "not timed)"}};
    for (const auto &[name, what] : measures) {
        std::vector<bench::ScalePoint> points;
        for (int lines : kSizes) {
            const std::string key = std::string(name) + "/" + std::to_string(lines);
            points.push_back({lines, reporter.time(key), reporter.counter(key, "baseline_ms"),
                              reporter.counter(key, "ratio")});
        }
        bench::printScaling(what, "reading and splitting the same hist.dat (tv::readBytes + tv::splitLines) in the "
                                  "same iterations", points);
    }
    return 0;
}
