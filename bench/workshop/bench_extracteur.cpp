// Every workshop command on lists made from Debian's French word list
// (about 325,000 words in capitals, without accents), each beside its
// baselines, timed in the same iterations so that all see the same load of
// the machine:
//   cat   `cat source > file` through the shell, the I/O floor;
//   copy  the source read and written back atomically (synced, renamed) in
//         process, the floor of a program that replaces its outputs safely;
//   tool  the same job done by a standard tool (awk, cut, uniq, split)
//         through the shell, as a player would.
// The time of a row is the whole click ("extracteur": paths checked, files
// read, command, outputs replaced atomically). Before its first iteration,
// each command's output is compared with the tool's, byte for byte: a
// command whose output differs is reported as an error.
//
// Each figure is the median of several repetitions. Counters:
//   work_ms             the command alone, on lines already in memory
//   cat_ms, copy_ms,    the baselines, per iteration
//   tool_ms
//   x_cat, x_copy,      the click's time over the baseline's (targets: x_copy
//   x_tool              at most 3, x_tool below 1)
// Then the three filters against a quarter, a half and the whole of their
// reference list (quarter_ms, half_ms; the time is the whole's): their time
// grows with the reference's length, not with source x reference.
// Last, "supp pluriels" against references of 80 KB to 5 MB in two shapes,
// the draw;word lines of the word list and the same bytes on one line:
//   empty_ms            the command with an empty reference
//   ns_per_ref_byte     the command (its reference cut into lines from bytes
//                       in memory), less empty_ms, per reference byte; it
//                       does not grow with the size, in either shape, when
//                       the time grows linearly with the reference's bytes

#include "support/timing.h"

#include "common/linefile.h"
#include "workshop/commands.h"
#include "workshop/job.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

using workshop::Command;

namespace {

constexpr int kRepetitions = 5;

using Words = std::vector<std::string>;

// The word list: capitals, accents removed, words of letters only, each once.
Words frenchWords() {
    if (std::system("sh " TV_BENCH_SETUP) != 0) {
        std::fprintf(stderr, "wfrench could not be installed\n");
        std::exit(1);
    }
    QFile f("/usr/share/dict/french");
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read /usr/share/dict/french\n");
        std::exit(1);
    }
    Words words;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString decomposed = QString::fromUtf8(raw).normalized(QString::NormalizationForm_D);
        std::string w;
        bool letters = true;
        for (QChar c : decomposed) {
            if (c.category() == QChar::Mark_NonSpacing) continue;
            const char16_t u = c.toUpper().unicode();
            if (u == u'Œ') w += "OE";
            else if (u == u'Æ') w += "AE";
            else if (u >= u'A' && u <= u'Z') w += char(u);
            else letters = false;
        }
        if (letters && !w.empty()) words.push_back(w);
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::string draw(std::string w) {
    std::sort(w.begin(), w.end());
    return w;
}

void writeList(const QString &path, const Words &lines) {
    QByteArray bytes;
    for (const std::string &l : lines) {
        bytes.append(l.data(), qsizetype(l.size()));
        bytes.append("\r\n");
    }
    QString error;
    if (!tv::writeBytes(path, bytes, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

QByteArray contents(const QString &path) {
    QByteArray bytes;
    if (path.isEmpty()) return bytes;
    tv::readBytes(path, bytes);
    return bytes;
}

std::string replaced(std::string s, const std::string &from, const std::string &to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// Halves-to-even rounding and the line ends of the lists, for awk.
const std::string kAwk = R"(awk 'function r(x,  f,d) { f = int(x); if (x < 0 && f != x) f--; d = x - f;
  if (d < 0.5) return f; if (d > 0.5) return f + 1; return (f % 2 == 0) ? f : f + 1 }
BEGIN { RS = "\r\n"; ORS = "\r\n" } )";

struct Case {
    const char *name;
    Command command;
    QString source;    // file name in the work folder
    QString reference; // for the filters
    const char *tool;  // shell text; @IN@, @REF@, @OUT@ stand for the paths
    const char *toolName;
};

// The tool's command line, writing to tool.txt (split: tool.txtaa, ...).
std::string toolLine(const Case &c, const QString &reference) {
    std::string tool = c.tool;
    if (std::string(c.toolName) == "awk") tool = kAwk + tool;
    return replaced(replaced(replaced(tool, "@IN@", c.source.toStdString()), "@REF@", reference.toStdString()), "@OUT@",
                    "tool.txt");
}

bool shell(const std::string &command) { return std::system(("export LC_ALL=C; " + command).c_str()) == 0; }

bool click(const Case &c, const QString &reference) {
    return workshop::runJob(c.command, c.source, "out.txt", reference).done;
}

// Whether our output files hold the same bytes as the tool's.
bool sameAsTool(const Case &c) {
    QStringList ours{"out.txt"}, tools{"tool.txt"};
    if (const int parts = workshop::partCount(c.command)) {
        ours = workshop::partNames(c.source, parts);
        tools.clear();
        for (int p = 0; p < parts; ++p) tools << QString("tool.txta") + QChar('a' + p);
    }
    for (qsizetype i = 0; i < ours.size(); ++i) {
        if (contents(ours[i]) != contents(tools[i])) return false;
    }
    return true;
}

// The time of f, started with nothing waiting to be written to the disk:
// each measure replaces files and syncs them, and a sync also waits for what
// the measure before it left to write.
template <class F>
double seconds(F f) {
    sync();
    return bench::seconds(f);
}

// A counter of milliseconds per iteration from a total in seconds.
benchmark::Counter perIterationMs(double total) { return bench::perIteration(total * 1e3); }

// One command: each iteration times the three baselines, the command alone
// and the whole click.
void command(benchmark::State &state, const Case &c) {
    const QByteArray sourceBytes = contents(c.source), referenceBytes = contents(c.reference);
    const workshop::Lines source = workshop::splitLines(sourceBytes);
    const workshop::Lines reference = workshop::splitLines(referenceBytes);
    const std::string tool = toolLine(c, c.reference);
    const std::string cat = "cat " + c.source.toStdString() + " > cat.txt";

    if (!click(c, c.reference)) state.SkipWithError("the command failed");
    else if (!shell(tool)) state.SkipWithError("the tool failed");
    else if (!sameAsTool(c)) state.SkipWithError("the output differs from the tool's");

    double clicks = 0, work = 0, cats = 0, copies = 0, tools = 0;
    for (auto _ : state) {
        cats += seconds([&] { shell(cat); });
        copies += seconds([&] {
            QByteArray bytes;
            tv::readBytes(c.source, bytes);
            tv::writeBytes("copy.txt", bytes);
        });
        tools += seconds([&] { shell(tool); });
        work += seconds([&] {
            const workshop::Output out = workshop::run(c.command, source, reference);
            benchmark::DoNotOptimize(out.files.data());
        });
        const double t = seconds([&] { click(c, c.reference); });
        state.SetIterationTime(t);
        clicks += t;
    }
    state.counters["work_ms"] = perIterationMs(work);
    state.counters["cat_ms"] = perIterationMs(cats);
    state.counters["copy_ms"] = perIterationMs(copies);
    state.counters["tool_ms"] = perIterationMs(tools);
    state.counters["x_cat"] = cats > 0 ? clicks / cats : 0;
    state.counters["x_copy"] = copies > 0 ? clicks / copies : 0;
    state.counters["x_tool"] = tools > 0 ? clicks / tools : 0;
}

// A filter against a quarter, a half and the whole of its reference list.
void growingReference(benchmark::State &state, const Case &c) {
    Words full;
    for (workshop::Line l : workshop::splitLines(contents(c.reference))) full.emplace_back(l);
    writeList("quarter.txt", Words(full.begin(), full.begin() + full.size() / 4));
    writeList("half.txt", Words(full.begin(), full.begin() + full.size() / 2));
    double quarter = 0, half = 0;
    for (auto _ : state) {
        quarter += seconds([&] { click(c, "quarter.txt"); });
        half += seconds([&] { click(c, "half.txt"); });
        state.SetIterationTime(seconds([&] { click(c, c.reference); }));
    }
    state.counters["quarter_ms"] = perIterationMs(quarter);
    state.counters["half_ms"] = perIterationMs(half);
}

// "supp pluriels" on every 20th line of the trio list against the first
// `range(0)` bytes of the draw list: its lines, or on one line, their ends
// replaced by ";".
void pluralsPerReferenceByte(benchmark::State &state, bool oneLine) {
    const workshop::Lines trios = workshop::splitLines(contents("trios.txt"));
    QByteArray sourceBytes;
    for (size_t i = 0; i < trios.size(); i += 20) sourceBytes.append(trios[i]).append("\r\n");
    QByteArray referenceBytes = contents("draws.txt").left(state.range(0));
    referenceBytes.truncate(referenceBytes.lastIndexOf("\r\n") + 2); // whole lines
    if (oneLine) referenceBytes.replace("\r\n", ";");
    const workshop::Lines source = workshop::splitLines(sourceBytes);
    // The reference from its bytes in memory: cut into lines, then the command.
    const auto pluriels = [&](const QByteArray &referenceFile) {
        const workshop::Output out =
            workshop::run(Command::SupprimerPluriels, source, workshop::splitLines(referenceFile));
        benchmark::DoNotOptimize(out.files.data());
    };
    double empty = 0, full = 0;
    for (auto _ : state) {
        empty += bench::seconds([&] { pluriels({}); });
        const double t = bench::seconds([&] { pluriels(referenceBytes); });
        state.SetIterationTime(t);
        full += t;
    }
    state.counters["lines"] = double(workshop::splitLines(referenceBytes).size());
    state.counters["empty_ms"] = perIterationMs(empty);
    state.counters["ns_per_ref_byte"] = bench::perIteration((full - empty) * 1e9 / double(referenceBytes.size()));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (!bench::initializeWithTabularCounters(argc, argv)) return 1;

    const Words words = frenchWords();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    // The lists, each about as long as the word list.
    Words starred, draws, twoDraws, doubled, backPairs, frontPairs, trios;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        starred.push_back(i % 2 ? w + "*" : w);
        draws.push_back(draw(w) + ";" + w);
        twoDraws.push_back(draw(w) + ";" + w);
        if (i % 3 == 0) { // the same solution under another draw
            const std::string d = draw(w);
            twoDraws.push_back(std::string(d.rbegin(), d.rend()) + ";" + w);
        }
        doubled.push_back(w);
        if (i % 3 == 0) doubled.push_back(w);
        if (w.size() >= 2) {
            backPairs.push_back(w.substr(0, w.size() - 1) + ";" + w);
            frontPairs.push_back(w.substr(1) + ";" + w);
        }
        trios.push_back(draw(w) + ";" + w + ";" + w + ";" + draw(w));
    }
    std::sort(frontPairs.begin(), frontPairs.end()); // extensions of one word side by side
    writeList("words.txt", words);
    writeList("starred.txt", starred);
    writeList("draws.txt", draws);
    writeList("twodraws.txt", twoDraws);
    writeList("doubled.txt", doubled);
    writeList("back.txt", backPairs);
    writeList("front.txt", frontPairs);
    writeList("trios.txt", trios);

    static const Case cases[] = {
        {"Transférer *", Command::TransfererEtoiles, "starred.txt", "",
         R"(/\*$/ { print substr($0, 1, length($0) - 1) }' @IN@ > @OUT@)", "awk"},
        {"Ajouter Tirages", Command::AjouterTirages, "words.txt", "",
         R"({ l = $0; if (substr(l, length(l)) == "*") l = substr(l, 1, length(l) - 1);
  i = index(l, ";"); w = (i > 0 && i < length(l)) ? substr(l, 1, i - 1) : l; n = length(w);
  for (k = 1; k <= n; k++) c[k] = substr(w, k, 1);
  for (a = 2; a <= n; a++) { x = c[a]; b = a - 1; while (b > 0 && c[b] > x) { c[b + 1] = c[b]; b-- } c[b + 1] = x }
  d = ""; for (k = 1; k <= n; k++) d = d c[k]; print d ";" l }' @IN@ > @OUT@)", "awk"},
        {"Supprimer Tirages", Command::SupprimerTirages, "draws.txt", "", "cut -d';' -f2- @IN@ > @OUT@", "cut"},
        {"Diviser en 2", Command::Diviser2, "words.txt", "", "split -n r/2 @IN@ @OUT@", "split"},
        {"Diviser en 3", Command::Diviser3, "words.txt", "", "split -n r/3 @IN@ @OUT@", "split"},
        {"Diviser en 4", Command::Diviser4, "words.txt", "", "split -n r/4 @IN@ @OUT@", "split"},
        {"Diviser en 5", Command::Diviser5, "words.txt", "", "split -n r/5 @IN@ @OUT@", "split"},
        {"verbes ER->E", Command::VerbesErE, "words.txt", "",
         R"(/[EI]R$/ { print substr($0, 1, length($0) - 1); next } { print }' @IN@ > @OUT@)", "awk"},
        {"inv col gauche/droite", Command::InverserColonnes, "draws.txt", "",
         R"({ n = (length($0) - 1) / 2; k = r(n); print substr($0, r(n + 2), k) ";" substr($0, 1, k) }' @IN@ > @OUT@)",
         "awk"},
        {"rall arr", Command::RallongesArriere, "back.txt", "",
         R"({ n = (length($0) - 2) / 2; k = r(n);
  if (k >= 1 && substr($0, 1, k) == substr($0, r(n + 2), k)) print substr($0, 1, k) ";" substr($0, length($0)); else print }' @IN@ > @OUT@)",
         "awk"},
        {"rall av", Command::RallongesAvant, "front.txt", "",
         R"({ n = (length($0) - 2) / 2; k = r(n);
  if (k >= 1 && substr($0, 1, k) == substr($0, length($0) - k + 1)) print substr($0, 1, k) ";" substr($0, r(n + 2), 1); else print }' @IN@ > @OUT@)",
         "awk"},
        {"rall assemblage", Command::RallongesAssemblage, "front.txt", "",
         R"({ L[++N] = $0 } END { i = 1; while (i <= N) { a = L[i]; h = (length(a) - 2) / 2; k = r(h);
    if (k < 1 || i == N || substr(L[i + 1], 1, k) != substr(a, 1, k)) { print a; i++; continue }
    p = r(h + 2); o = "?" substr(a, 1, k) ";" substr(a, p, 1) substr(L[i + 1], p, 1); j = i + 1;
    while (j < N && substr(L[j + 1], 1, k) == substr(L[j], 1, k)) { j++; o = o substr(L[j], p, 1) }
    print o; i = j + 1 } }' @IN@ > @OUT@)",
         "awk"},
        {"supprime doublons", Command::SupprimerDoublons, "doubled.txt", "", "uniq @IN@ > @OUT@", "uniq"},
        {"idem tirages diff", Command::IdemTiragesDiff, "twodraws.txt", "",
         R"({ i = index($0, ";"); t = i ? substr($0, i) : ""; if (!(i && p != "" && t == p)) print; p = t }' @IN@ > @OUT@)",
         "awk"},
        {"quarnel", Command::Quarnel, "words.txt", "",
         R"({ c = r((length($0) - 4) / 2); print (c > 0) ? substr($0, 1, length($0) - c) : $0 }' @IN@ > @OUT@)", "awk"},
        {"supp pluriels", Command::SupprimerPluriels, "trios.txt", "draws.txt",
         R"(NR == FNR { R[++M] = $0; next }
  { n = (length($0) - 3) / 4; k = r(n); keep = 1;
    if (k >= 1) { w = substr($0, r(n + 2), k); q = r(n + 1); m = r(n - 1);
      if (substr(w, length(w)) == "S") {
        if (!((q, m) in built)) { built[q, m] = 1; for (i = 1; i <= M; i++) S[q, m, substr(R[i], q, m)] = 1 }
        if ((q, m, substr(w, 1, m)) in S) keep = 0 } }
    if (keep) print }' @REF@ @IN@ > @OUT@)",
         "awk"},
        {"qrn inv", Command::QrnInv, "draws.txt", "words.txt",
         R"(NR == FNR { ref[$0]; next }
  { k = r((length($0) - 1) / 2); l = substr($0, 1, k);
    if (l in ref) print substr($0, length($0) - k + 1) ";" l; else print }' @REF@ @IN@ > @OUT@)",
         "awk"},
        {"supp anag", Command::SupprimerAnagrammes, "front.txt", "draws.txt",
         R"(NR == FNR { n = length($0); k = r((n - 1) / 2); H[n, substr($0, 1, k)]; H[n, substr($0, n - k + 1)]; next }
  { k = r((length($0) - 2) / 2); if (k >= 1 && ((length($0) - 1, substr($0, length($0) - k + 1)) in H)) next; print }' @REF@ @IN@ > @OUT@)",
         "awk"},
    };

    std::printf("%zu words from /usr/share/dict/french. Sources, references and tools:\n", words.size());
    for (const Case &c : cases) {
        std::printf("  %-22s %-13s %7zu lines  %-10s %s\n", c.name, qPrintable(c.source),
                    workshop::splitLines(contents(c.source)).size(), qPrintable(c.reference), c.toolName);
    }
    std::printf("Timed: the whole click of each command (paths checked, files read, command, outputs replaced\n"
                "atomically). Counters, in the same iterations: work_ms the command alone on lines in memory;\n"
                "cat_ms `cat source > file`; copy_ms the source read and written back atomically; tool_ms the same\n"
                "job by a standard tool; x_cat, x_copy, x_tool the click over each (targets: x_copy at most 3,\n"
                "x_tool below 1). Growing reference: quarter_ms, half_ms the click against a quarter and a half of\n"
                "the reference (the time is the whole's). supp pluriels per reference byte: empty_ms with an empty\n"
                "reference, ns_per_ref_byte the rest per reference byte (steady when linear).\n");
    std::fflush(stdout);

    for (const Case &c : cases) {
        benchmark::RegisterBenchmark(c.name, command, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (const Case &c : cases) {
        if (!workshop::readsReference(c.command)) continue;
        benchmark::RegisterBenchmark((std::string(c.name) + ", growing reference").c_str(), growingReference, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (bool oneLine : {false, true}) {
        benchmark::RegisterBenchmark(oneLine ? "supp pluriels, reference on one line"
                                             : "supp pluriels, reference of word lines",
                                     pluralsPerReferenceByte, oneLine)
            ->Arg(80'000)
            ->Arg(320'000)
            ->Arg(1'280'000)
            ->Arg(5'120'000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
