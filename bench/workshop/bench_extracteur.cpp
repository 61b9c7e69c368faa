// Every workshop command on lists made from Debian's French word list
// (about 350,000 words in capitals, without accents), each figure beside
// `cat` of the same file (the I/O floor) and the same job done by standard
// tools (awk, cut, uniq, split), whose output is also compared with ours.
//
// "extracteur" is a whole click: checking the paths, reading the source (and
// the reference), the command, and the atomic replacement of the outputs.
// "work" is the command alone, on lines already in memory. `cat` and the
// tools are started through the shell, as a player would.

#include "common/linefile.h"
#include "workshop/commands.h"
#include "workshop/job.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using workshop::Command;

namespace {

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

// Median of a few runs, in milliseconds.
double timeMs(int runs, const std::function<void()> &job) {
    std::vector<double> t;
    job(); // warm the caches
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        job();
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

double shellMs(int runs, const std::string &command) {
    const std::string line = "export LC_ALL=C; " + command;
    return timeMs(runs, [&] {
        if (std::system(line.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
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

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const Words words = frenchWords();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    // The lists, each about as long as the word list.
    Words starred, draws, twoDraws, doubled, backPairs, frontPairs, trios, halfWords;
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
        if (i % 2 == 0) halfWords.push_back(w);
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

    const Case cases[] = {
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

    const int runs = 7;
    std::printf("%zu words from /usr/share/dict/french; median of %d runs, milliseconds.\n", words.size(), runs);
    std::printf("extracteur: the whole click (paths checked, files read, command, outputs replaced atomically);\n"
                "work: the command alone on lines in memory;\n"
                "cat: `cat source > file` through the shell, the I/O floor;\n"
                "copy: the source read and written back atomically (synced, renamed) in process, the floor of a\n"
                "      program that replaces its outputs safely;\n"
                "tool: the same job by a standard tool through the shell; its output compared with ours.\n\n");
    std::printf("%-22s %-13s %7s | %10s %6s | %6s %6s | %6s %7s | %-6s %8s %7s | %s\n", "command", "source",
                "lines", "extracteur", "work", "cat", "x cat", "copy", "x copy", "tool", "tool", "x tool",
                "tool output");
    for (const Case &c : cases) {
        const QString out = "out.txt";
        const QByteArray sourceBytes = contents(c.source), referenceBytes = contents(c.reference);
        const workshop::Lines source = workshop::splitLines(sourceBytes);
        const workshop::Lines reference = workshop::splitLines(referenceBytes);

        const double ours = timeMs(runs, [&] {
            const workshop::JobResult r = workshop::runJob(c.command, c.source, out, c.reference);
            if (!r.done) std::fprintf(stderr, "%s: %s\n", c.name, qPrintable(r.status));
        });
        const double work = timeMs(runs, [&] { workshop::run(c.command, source, reference); });
        const double cat = shellMs(runs, "cat " + c.source.toStdString() + " > cat.txt");
        const double floor = timeMs(runs, [&] { // the same bytes read and replaced atomically, in process
            QByteArray bytes;
            tv::readBytes(c.source, bytes);
            tv::writeBytes("floor.txt", bytes);
        });

        std::string tool = c.tool;
        if (std::string(c.toolName) == "awk") tool = kAwk + tool;
        tool = replaced(replaced(replaced(tool, "@IN@", c.source.toStdString()), "@REF@", c.reference.toStdString()),
                        "@OUT@", "tool.txt");
        const double standard = shellMs(c.toolName == std::string("awk") && c.command == Command::AjouterTirages ? 1 : 3, tool);

        // Our outputs and the tool's, file for file.
        QStringList ourFiles{out}, toolFiles{"tool.txt"};
        if (const int parts = workshop::partCount(c.command)) {
            ourFiles = workshop::partNames(c.source, parts);
            toolFiles.clear();
            for (int p = 0; p < parts; ++p) toolFiles << QString("tool.txta") + QChar('a' + p);
        }
        bool same = true;
        for (qsizetype i = 0; i < ourFiles.size(); ++i) same = same && contents(ourFiles[i]) == contents(toolFiles[i]);

        std::printf("%-22s %-13s %7zu | %10.1f %6.1f | %6.1f %6.2f | %6.1f %7.2f | %-6s %8.1f %7.3f | %s\n", c.name,
                    qPrintable(c.source), source.size(), ours, work, cat, ours / cat, floor, ours / floor, c.toolName,
                    standard, ours / standard, same ? "same bytes" : "DIFFERS");
    }

    // The filters hold the reference in memory once: their time grows with
    // the reference's length, not with source x reference.
    std::printf("\nfilters against a reference of growing length (whole click, ms):\n");
    std::printf("%-22s %10s %10s %10s\n", "command", "1/4", "1/2", "whole");
    for (const Case &c : cases) {
        if (!workshop::readsReference(c.command)) continue;
        const QByteArray referenceBytes = contents(c.reference);
        Words full;
        for (workshop::Line l : workshop::splitLines(referenceBytes)) full.emplace_back(l);
        std::printf("%-22s", c.name);
        for (size_t share : {4, 2, 1}) {
            writeList("part.txt", Words(full.begin(), full.begin() + full.size() / share));
            std::printf(" %10.1f", timeMs(runs, [&] { workshop::runJob(c.command, c.source, "out.txt", "part.txt"); }));
        }
        std::printf("   (%zu reference lines at most)\n", full.size());
    }
    return 0;
}
