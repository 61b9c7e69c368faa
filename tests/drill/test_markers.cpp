// Dictionary lists and hints: the item rules of a list, the two hint
// searches, and the file cache that must see every edit.

#include "common/cp1252.h"
#include "common/items.h"
#include "common/linefile.h"
#include "drill/markers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

// Registers MarkerFlags with Qt's meta-type system so it can be a QTest column type and be read
// with QFETCH in lookUpThroughTheLibrary.
Q_DECLARE_METATYPE(tv::MarkerFlags)

namespace {

// Writes the whole file and returns false if the open, the write or the flush fails. With
// ageSeconds set, the modification time is moved that many seconds into the past, so a later look
// sees the file as older than the moment it was written.
bool writeFile(const QString &path, const QByteArray &bytes, int ageSeconds = 0) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (f.write(bytes) != bytes.size() || !f.flush()) return false;
    if (ageSeconds > 0) { // after the flush, which would set the time again
        const QDateTime t = QDateTime::currentDateTime().addSecs(-ageSeconds);
        f.setFileTime(t, QFileDevice::FileModificationTime);
    }
    return true;
}

// The items of a list as the program's item reading gives them, up to the first empty one.
QStringList itemsOf(const QByteArray &bytes) {
    QStringList items;
    for (const QString &item : splitItems(splitLines(bytes))) {
        // An empty item ends a list, so later items are left out: "A,,B" gives only "A".
        if (item.isEmpty()) break;
        items.append(item);
    }
    return items;
}

// A word's hint under a rule, read straight from the lines ("<none>" when none).
QString hintFromLines(const QStringList &lines, const QString &word, HintRule rule) {
    // Under WordLines only the even lines (0, 2, 4 ...) are words and the odd lines are their
    // hints; under EveryLine any line is a word and the next line is its hint. The search stops at
    // the first blank line it would take as a word, and a later match overwrites an earlier one.
    // For the lines A, MOT, B, b, WordLines checks only A and B and finds no MOT, while EveryLine
    // gives MOT the hint "B".
    const int step = rule == HintRule::WordLines ? 2 : 1;
    QString found = "<none>";
    for (int m = 0; m < lines.size() && !lines[m].isEmpty(); m += step)
        if (lines[m] == word) found = m + 1 < lines.size() ? lines[m + 1] : QString();
    return found;
}

QString shown(const std::optional<QString> &h) { return h ? *h : QString("<none>"); }

// What a dictionary list (the first) and a hint file, given by their bytes, say about `words`.
MarkerTables tablesOf(const QByteArray &list, const QByteArray &hints, const QStringList &words) {
    // The list bytes go in as the first list, which the ods5 flag reports.
    MarkerFiles files;
    files.lists[0] = list;
    files.hints = hints;
    return MarkerTables(files, words);
}

// Uses the library's own item reading over the raw bytes, decoding each item from Windows-1252, so
// it can be compared with the splitItems reading.
QStringList itemsRead(const QByteArray &list) {
    QStringList items;
    for (QByteArrayView item : listItems(list)) items.append(decode1252(item));
    return items;
}

// `count` items of 1 to 12 letters (some quoted, some holding a quote, as
// `quotes` says), each ended by a delimiter drawn from `delimiters`; with
// `emptyAt` >= 0, an empty item there (a blank line or two commas).
QByteArray generatedList(quint32 seed, int count, const QList<QByteArray> &delimiters, int quotes, int emptyAt) {
    // Letters come from A..D only, so items repeat often. q is drawn from 0..quotes-1, and only 0,
    // 1 and 2 change the word. With quotes = 4, three items in four carry a quote; with quotes =
    // 40, about three in forty do; quotes = 0 leaves every word plain. Inserting at len / 2 + 1
    // puts the quote at the end of a one-letter word, so "A" becomes "A\"".
    QRandomGenerator rng(seed);
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // The empty item goes before item emptyAt, either as two commas or as two CR LF ends that
        // leave a blank line.
        if (i == emptyAt) bytes += rng.bounded(2) ? QByteArray(",,") : QByteArray("\r\n\r\n");
        QByteArray word;
        const int len = 1 + int(rng.bounded(12));
        for (int k = 0; k < len; ++k) word += char('A' + rng.bounded(4)); // few letters: many repeats
        const int q = quotes > 0 ? int(rng.bounded(quotes)) : -1;
        if (q == 0) word = '"' + word + '"';           // a quoted item
        else if (q == 1) word.insert(len / 2 + 1, '"'); // a quote inside an item
        else if (q == 2) word = '"' + word;            // a quote that no other closes
        bytes += word + delimiters[int(rng.bounded(delimiters.size()))];
    }
    return bytes;
}

} // namespace

// Each slot builds its files in memory or in its own QTemporaryDir, so the tests share no files
// and no library.
class TestMarkers : public QObject {
    Q_OBJECT

private slots:
    // The found column says whether the word is reported in the first list. Matching is exact and
    // case-sensitive, with no trimming, and the list ends at its first blank line or empty item.
    void wordList_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::newRow("one word a line") << QByteArray("ABAQUE\r\nZYTHUM\r\n") << "ZYTHUM" << true;
        QTest::newRow("case counts") << QByteArray("ZYTHUM\r\n") << "zythum" << false;
        QTest::newRow("no trimming") << QByteArray("ZYTHUM \r\n") << "ZYTHUM" << false;
        QTest::newRow("blank line ends the list") << QByteArray("A\r\n\r\nZYTHUM\r\n") << "ZYTHUM" << false;
        QTest::newRow("words before the blank line") << QByteArray("A\r\nB\r\n\r\nC\r\n") << "B" << true;
        QTest::newRow("blank first line: empty list") << QByteArray("\r\nA\r\n") << "A" << false;
        QTest::newRow("comma splits two words") << QByteArray("ABAQUE,ZYTHUM\r\n") << "ZYTHUM" << true;
        QTest::newRow("comma: not the whole line") << QByteArray("ABAQUE,ZYTHUM\r\n") << "ABAQUE,ZYTHUM" << false;
        QTest::newRow("two commas end the list") << QByteArray("A,,B\r\n") << "B" << false;
        QTest::newRow("comma at line end ends the list") << QByteArray("A,\r\nB\r\n") << "B" << false;
        QTest::newRow("quoted item") << QByteArray("\"ZYTHUM\"\r\n") << "ZYTHUM" << true;
        QTest::newRow("quoted item keeps its comma") << QByteArray("\"A,B\",C\r\n") << "A,B" << true;
        QTest::newRow("after a quoted item") << QByteArray("\"A,B\",C\r\n") << "C" << true;
        QTest::newRow("LF only") << QByteArray("A\nB\n") << "B" << true;
        QTest::newRow("CR only") << QByteArray("A\rB\r") << "B" << true;
        QTest::newRow("no final line end") << QByteArray("A\r\nB") << "B" << true;
        QTest::newRow("Windows-1252 letters") << QByteArray("CAF\xC9\r\n") << QString::fromUtf8("CAFÉ") << true;
        QTest::newRow("empty word") << QByteArray("A\r\n") << "" << false;
        QTest::newRow("empty file") << QByteArray() << "A" << false;
        // A character the code page cannot hold is written "?" by the encoder:
        // it must not find the item "?".
        QTest::newRow("outside the code page") << QByteArray("?\r\n") << QString::fromUtf8("Ā") << false;

        // Line ends, blank lines and quotes after some lines of a list.
        QByteArray head;
        // The eight ABCDEF lines and the XXXX line put the word under test on the tenth line.
        for (int i = 0; i < 8; ++i) head += "ABCDEF\r\n";
        head += "XXXX\r\n";
        QTest::newRow("CR LF after some lines") << head + "ZYTHUM\r\nFIN\r\n" << "ZYTHUM" << true;
        QTest::newRow("word ended by the file") << head + "ZYTHUM" << "ZYTHUM" << true;
        QTest::newRow("not a longer word") << head + "ZYTHUMS\r\n" << "ZYTHUM" << false;
        QTest::newRow("not a shorter word") << head + "ZYTHU\r\n" << "ZYTHUM" << false;
        QTest::newRow("blank line after some lines") << head + "\r\nZYTHUM\r\n" << "ZYTHUM" << false;
        QTest::newRow("blank LF line") << head + "\nZYTHUM\r\n" << "ZYTHUM" << false;
        QTest::newRow("comma at line end after some lines") << head + "A,\r\nZYTHUM\r\n" << "ZYTHUM" << false;
        QTest::newRow("CR only after some lines") << head + "A\rZYTHUM\rB" << "ZYTHUM" << true;
        // The lone CR after XXXX's line end already ends a blank line, so ZYTHUM lies past the end
        // of the list.
        QTest::newRow("CR then CR LF") << head + "\r\r\nZYTHUM\r\n" << "ZYTHUM" << false;
        // A quoted item keeps its comma, and the text after its closing quote, up to the next
        // comma, is dropped.
        QTest::newRow("quoted after some lines") << head + "\"ZY,THUM\" rest,B\r\n" << "ZY,THUM" << true;
        QTest::newRow("the rest of a quoted item is dropped") << head + "\"ZY,THUM\" rest,B\r\n" << " rest" << false;
        QTest::newRow("after a quoted item") << head + "\"Q\"x,ZYTHUM\r\n" << "ZYTHUM" << true;
        // "\"\"" is an empty item, which ends the list before ZYTHUM.
        QTest::newRow("after an empty quoted item") << head + "\"\",ZYTHUM\r\n" << "ZYTHUM" << false;
        // A quote does not reach past its line: the unclosed "ZYTHUM still ends at CR LF and gives
        // the item ZYTHUM.
        QTest::newRow("unclosed quote") << head + "\"ZYTHUM\r\nB\r\n" << "ZYTHUM" << true;
        QTest::newRow("quote inside an item") << head + "ZY\"THUM\r\n" << "ZY\"THUM" << true;
        QByteArray longList;
        // 12500 lines of 8 bytes put the word past the first 100000 bytes.
        for (int i = 0; i < 12500; ++i) longList += "ABCDEF\r\n";
        QTest::newRow("word at the end of a long list") << longList + "ZYTHUM\r\n" << "ZYTHUM" << true;
        QTest::newRow("word after a late blank line") << longList + "\r\nZYTHUM\r\n" << "ZYTHUM" << false;
    }
    void wordList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, word);
        QFETCH(bool, found);
        // Only the list and the one word are given, with no hint file; the check reads the ods5
        // flag, which follows the first list.
        QCOMPARE(tablesOf(bytes, {}, {word}).markersOf(word).ods5, found);
    }

    // Generated lists hold exactly the items of the program's item reading,
    // up to the first empty one.
    void generatedListsFollowItemReading_data() {
        // The rows vary the line-end kinds, the commas and the quote rates, and place an empty
        // item at the start, in the middle or nowhere.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QByteArray>>("delimiters");
        QTest::addColumn<int>("quotes"); // 0: none; n: one item in n quoted, ...
        QTest::addColumn<int>("emptyAt");
        const QList<QByteArray> crlf{"\r\n"}, mixed{"\r\n", "\n", "\r", ","};
        QTest::newRow("CR LF lines") << 1u << 3000 << crlf << 0 << -1;
        QTest::newRow("LF lines") << 2u << 3000 << QList<QByteArray>{"\n"} << 0 << -1;
        QTest::newRow("CR lines") << 3u << 3000 << QList<QByteArray>{"\r"} << 0 << -1;
        QTest::newRow("commas and line ends") << 4u << 3000 << mixed << 0 << -1;
        QTest::newRow("quotes now and then") << 5u << 3000 << mixed << 40 << -1;
        QTest::newRow("quotes often") << 6u << 2000 << mixed << 4 << -1;
        QTest::newRow("empty item after 1000") << 7u << 3000 << crlf << 0 << 1000;
        QTest::newRow("empty item after 1000, mixed") << 8u << 3000 << mixed << 40 << 1000;
        QTest::newRow("empty item first") << 9u << 100 << mixed << 0 << 0;
    }
    void generatedListsFollowItemReading() {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(QList<QByteArray>, delimiters);
        QFETCH(int, quotes);
        QFETCH(int, emptyAt);
        const QByteArray bytes = generatedList(seed, count, delimiters, quotes, emptyAt);
        const QStringList items = itemsOf(bytes);
        // An empty item at emptyAt cuts the list, so fewer than count items remain.
        if (emptyAt >= 0) QVERIFY(items.size() < count);
        // Items repeat, so the held items and the read items are compared as sets.
        const QSet<QString> held(items.begin(), items.end());
        const QStringList read = itemsRead(bytes);
        QCOMPARE(QSet<QString>(read.begin(), read.end()), held);
        // Every word of up to five of the letters, with and without quotes:
        // the items and many that are not.
        QStringList words(held.begin(), held.end());
        QRandomGenerator rng(seed + 1000);
        for (int i = 0; i < 3000; ++i) {
            QString w;
            // Letters here run A..E, one more than in the list, so any word holding E is never an
            // item. Each word is also asked quoted and with a trailing quote, forms that an item
            // may or may not take.
            for (int k = 0, len = 1 + int(rng.bounded(5)); k < len; ++k) w += QChar('A' + rng.bounded(5));
            words << w << '"' + w + '"' << w + '"';
        }
        // One table answers all the words asked, and the ods5 flag of each must be exactly whether
        // held contains it.
        const MarkerTables t = tablesOf(bytes, {}, words);
        for (const QString &w : words) QVERIFY2(t.markersOf(w).ods5 == held.contains(w), qPrintable(w));
    }

    // The list's items are those of the program's item reading, up to the
    // first empty one.
    void wordListFollowsItemReading() {
        // Traced through: "A"; then "B C", with " tail" after its closing quote dropped, then "D";
        // "E" and "F"; the unclosed "\"G" ends at its line end and gives "G"; "H\"" keeps its
        // quote; the empty quoted item ends the list, so "I" and "J" are never items.
        const QByteArray bytes("A\r\n\"B C\" tail,D\r\nE,F\r\n\"G\r\nH\"\r\n\"\",I\r\nJ\r\n");
        QStringList expected;
        for (const QString &item : splitItems(splitLines(bytes))) {
            if (item.isEmpty()) break;
            expected.append(item);
        }
        QCOMPARE(expected, (QStringList{"A", "B C", "D", "E", "F", "G", "H\""}));
        QCOMPARE(itemsRead(bytes), expected);
        const MarkerTables t = tablesOf(bytes, {}, expected + QStringList{"I", "J"});
        for (const QString &w : expected) QVERIFY2(t.markersOf(w).ods5, qPrintable(w));
        QVERIFY(!t.markersOf(u"I").ods5);
        QVERIFY(!t.markersOf(u"J").ods5);
    }

    // The single column is the WordLines search and multi is the EveryLine search, as
    // hintFromLines writes them out. In "empty hint line: single goes on", the blank line is a
    // hint line that WordLines never takes as a word, so MOT is still reached while EveryLine
    // stops there. The same blank line is the empty hint of A under both rules.
    void hints_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("single"); // WordLines; "<none>" when not found
        QTest::addColumn<QString>("multi");  // EveryLine
        const QString none = "<none>";
        QTest::newRow("word and hint") << QByteArray("MOT\r\nun mot\r\n") << "MOT" << "un mot" << "un mot";
        QTest::newRow("later hint wins") << QByteArray("MOT\r\nancien\r\nX\r\nx\r\nMOT\r\nnouveau\r\n")
                                         << "MOT" << "nouveau" << "nouveau";
        QTest::newRow("hint holds commas") << QByteArray("MOT\r\na, b\r\n") << "MOT" << "a, b" << "a, b";
        QTest::newRow("empty hint line: single goes on")
            << QByteArray("A\r\n\r\nMOT\r\nun mot\r\n") << "MOT" << "un mot" << none;
        QTest::newRow("empty hint line gives an empty hint")
            << QByteArray("A\r\n\r\nMOT\r\nun mot\r\n") << "A" << "" << "";
        QTest::newRow("empty word line ends both")
            << QByteArray("A\r\na\r\n\r\nz\r\nMOT\r\nun mot\r\n") << "MOT" << none << none;
        QTest::newRow("a hint line is a word only for multi")
            << QByteArray("A\r\nMOT\r\nB\r\nb\r\n") << "MOT" << none << "B";
        QTest::newRow("word on the last line: empty hint") << QByteArray("A\r\na\r\nMOT") << "MOT" << "" << "";
        QTest::newRow("missing word") << QByteArray("A\r\na\r\n") << "MOT" << none << none;
        // An empty word never matches, since a blank line ends each search before it can be
        // compared.
        QTest::newRow("empty word") << QByteArray("A\r\na\r\n") << "" << none << none;
    }
    void hints() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, word);
        QFETCH(QString, single);
        QFETCH(QString, multi);
        // No list is given, only the hint file, and one table answers both rules.
        const MarkerTables t = tablesOf({}, bytes, {word});
        QCOMPARE(shown(t.hintOf(word, HintRule::WordLines)), single);
        QCOMPARE(shown(t.hintOf(word, HintRule::EveryLine)), multi);
    }

    // Generated hint files give each word the hint that the lines give it.
    void generatedHints_data() {
        // emptyHintAt and emptyWordAt name a pair by its index, and that pair's hint or word line
        // is left blank; -1 leaves every line filled.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<int>("emptyHintAt");
        QTest::addColumn<int>("emptyWordAt");
        QTest::newRow("CR LF") << 1u << QByteArray("\r\n") << -1 << -1;
        QTest::newRow("LF") << 2u << QByteArray("\n") << -1 << -1;
        QTest::newRow("CR") << 3u << QByteArray("\r") << -1 << -1;
        // A blank hint line at pair 700 stops only the EveryLine search, since WordLines never
        // takes a hint line as a word.
        QTest::newRow("an empty hint line") << 4u << QByteArray("\r\n") << 700 << -1;
        QTest::newRow("an empty word line") << 5u << QByteArray("\r\n") << -1 << 900;
        QTest::newRow("both") << 6u << QByteArray("\n") << 300 << 1500;
    }
    void generatedHints() {
        QFETCH(quint32, seed);
        QFETCH(QByteArray, lineEnd);
        QFETCH(int, emptyHintAt);
        QFETCH(int, emptyWordAt);
        QRandomGenerator rng(seed);
        // Words have 1 to 4 letters from A..D, so many repeat and later pairs overwrite earlier
        // hints.
        auto word = [&] {
            QByteArray w;
            for (int k = 0, len = 1 + int(rng.bounded(4)); k < len; ++k) w += char('A' + rng.bounded(4));
            return w;
        };
        QByteArray bytes;
        // Writes 2000 word lines, each followed by its hint line; two hints in three are "h" plus
        // a word, and the rest are plain words.
        for (int i = 0; i < 2000; ++i) {
            bytes += (i == emptyWordAt ? QByteArray() : word()) + lineEnd;
            // Hints are sometimes words too: the multi-solution search compares them.
            bytes += (i == emptyHintAt ? QByteArray() : rng.bounded(3) ? "h" + word() : word()) + lineEnd;
        }
        // The file ends on a word line with no line end and no hint line, so that word's hint is
        // empty.
        bytes += word(); // a last word line without a hint line
        QStringList words;
        // Both plain words and "h" forms are asked, so words found only on hint lines are checked
        // under EveryLine too.
        for (int i = 0; i < 400; ++i) words << QString::fromLatin1(word()) << "h" + QString::fromLatin1(word());
        const MarkerTables t = tablesOf({}, bytes, words);
        const QStringList lines = splitLines(bytes);
        for (const QString &w : words) {
            // Each answer is compared with hintFromLines over splitLines of the same bytes.
            const QString single = hintFromLines(lines, w, HintRule::WordLines);
            const QString multi = hintFromLines(lines, w, HintRule::EveryLine);
            QCOMPARE(shown(t.hintOf(w, HintRule::WordLines)), single);
            QCOMPARE(shown(t.hintOf(w, HintRule::EveryLine)), multi);
        }
    }

    // In an empty directory no file exists, so every flag is false and no hint is found.
    void missingFilesAreEmpty() {
        QTemporaryDir dir;
        MarkerLibrary library(dir.path());
        const MarkerTables t = library.tables({"MOT"});
        QCOMPARE(t.markersOf(u"MOT"), MarkerFlags{});
        QVERIFY(!t.hintOf(u"MOT", HintRule::WordLines));
    }

    // The files listes/ods5, ods6, ods7, vbi and inv give the five MarkerFlags in that order: TOUS
    // is in all five lists, and CINQ is only in ods5 and inv.
    void eachListShowsItsMarker() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        QVERIFY(writeFile(dir.filePath("listes/ods5.txt"), "CINQ\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/ods6.txt"), "SIX\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/ods7.txt"), "SEPT\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/vbi.txt"), "VBI\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/inv.txt"), "INV\r\nTOUS\r\nCINQ\r\n"));
        MarkerLibrary library(dir.path());
        const MarkerTables t = library.tables({"TOUS", "CINQ", "SIX", "SEPT", "VBI"});
        QCOMPARE(t.markersOf(u"TOUS"), (MarkerFlags{true, true, true, true, true}));
        QCOMPARE(t.markersOf(u"CINQ"), (MarkerFlags{true, false, false, false, true}));
        QCOMPARE(t.markersOf(u"SIX"), (MarkerFlags{false, true, false, false, false}));
        QCOMPARE(t.markersOf(u"SEPT"), (MarkerFlags{false, false, true, false, false}));
        QCOMPARE(t.markersOf(u"VBI"), (MarkerFlags{false, false, false, true, false}));
    }

    // An edit takes effect at the next look, even one that keeps the size
    // within the same instant; an old file that did not change is not read again.
    void editedFilesAreReadAgain() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        const QString ods5 = dir.filePath("listes/ods5.txt");
        const QString infos = dir.filePath("infosouris.txt");
        // Both files are dated an hour back so that an unchanged file counts as old.
        QVERIFY(writeFile(ods5, "ABC\r\n", 3600));
        QVERIFY(writeFile(infos, "ABC\r\nun\r\n", 3600));
        MarkerLibrary library(dir.path());
        QVERIFY(library.tables({"ABC"}).markersOf(u"ABC").ods5);
        // The first look reports six reads, though only two of the files exist here; the second
        // look reports none, since nothing has changed.
        QCOMPARE(library.lastReads(), 6);
        QVERIFY(library.tables({"ABC"}).markersOf(u"ABC").ods5);
        QCOMPARE(library.lastReads(), 0);

        // "ABD\r\n" has the same five bytes as "ABC\r\n", so the size alone cannot show the edit;
        // the file is also dated now instead of an hour back.
        QVERIFY(writeFile(ods5, "ABD\r\n")); // same size, written now
        QVERIFY(writeFile(infos, "ABC\r\ndeux\r\n"));
        MarkerTables t = library.tables({"ABC", "ABD"});
        QVERIFY(!t.markersOf(u"ABC").ods5);
        QVERIFY(t.markersOf(u"ABD").ods5);
        QCOMPARE(*t.hintOf(u"ABC", HintRule::WordLines), QString("deux"));
        // A second edit of the same size, written right after the first, must also be seen.
        QVERIFY(writeFile(ods5, "ABE\r\n"));
        QVERIFY(library.tables({"ABE"}).markersOf(u"ABE").ods5);

        // A removed list reads as empty, while the unchanged hint file keeps its hints.
        QVERIFY(QFile::remove(ods5));
        t = library.tables({"ABE", "ABC"});
        QCOMPARE(t.markersOf(u"ABE"), MarkerFlags{});
        QVERIFY(t.hintOf(u"ABC", HintRule::EveryLine));
    }

    // Large files are read side by side; every list still gets its own words.
    void largeFilesReadTogether() {
        // Each list holds 40000 words prefixed with its own name, so a word of one list is in no
        // other; the hint file pairs MOTi with "indice i".
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        const char *names[] = {"ods5", "ods6", "ods7", "vbi", "inv"};
        for (int k = 0; k < 5; ++k) {
            QByteArray bytes;
            for (int i = 0; i < 40000; ++i) bytes += QByteArray(names[k]) + "MOT" + QByteArray::number(i) + "\r\n";
            QVERIFY(writeFile(dir.filePath(QString("listes/%1.txt").arg(names[k])), bytes));
        }
        QByteArray hints;
        for (int i = 0; i < 40000; ++i) hints += "MOT" + QByteArray::number(i) + "\r\nindice " + QByteArray::number(i) + "\r\n";
        QVERIFY(writeFile(dir.filePath("infosouris.txt"), hints));
        MarkerLibrary library(dir.path());
        // vbiMOT40000 lies one past the last number written, 39999.
        const MarkerTables t =
            library.tables({"ods6MOT39999", "invMOT0", "vbiMOT40000", "MOT12345", "MOT39999"});
        // All six files are new, so the first look reads every one of them.
        QCOMPARE(library.lastReads(), 6);
        QCOMPARE(t.markersOf(u"ods6MOT39999"), (MarkerFlags{false, true, false, false, false}));
        QCOMPARE(t.markersOf(u"invMOT0"), (MarkerFlags{false, false, false, false, true}));
        QCOMPARE(t.markersOf(u"vbiMOT40000"), MarkerFlags{});
        QCOMPARE(*t.hintOf(u"MOT12345", HintRule::WordLines), QString("indice 12345"));
        QCOMPARE(*t.hintOf(u"MOT39999", HintRule::EveryLine), QString("indice 39999"));
    }

    // Every rule through the library's files, at the first look (the files
    // read) and at the next one (the files unchanged, not read again).
    void lookUpThroughTheLibrary_data() {
        // TOUS is written to all five lists through CR LF, commas, a missing final line end,
        // quotes and LF; DEUX is in ods6 and inv; APRES follows a blank line in ods5. In the hint
        // file, WordLines takes MOT, X and MOT as words, so MOT's hint is the later "nouveau" and
        // AUTRE has none, while EveryLine gives AUTRE its next line, "MOT".
        QTest::addColumn<QString>("word");
        QTest::addColumn<MarkerFlags>("markers");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("multi");
        const QString none = "<none>";
        QTest::newRow("in every list") << "TOUS" << MarkerFlags{true, true, true, true, true} << none << none;
        QTest::newRow("in two lists") << "DEUX" << MarkerFlags{false, true, false, false, true} << none << none;
        QTest::newRow("after a blank line") << "APRES" << MarkerFlags{} << none << none;
        QTest::newRow("hint") << "MOT" << MarkerFlags{true, false, false, false, false} << "nouveau" << "nouveau";
        QTest::newRow("a hint line") << "AUTRE" << MarkerFlags{} << none << "MOT";
        QTest::newRow("nowhere") << "RIEN" << MarkerFlags{} << none << none;
        // An empty word matches no list and no hint.
        QTest::newRow("empty") << "" << MarkerFlags{} << none << none;
    }
    void lookUpThroughTheLibrary() {
        QFETCH(QString, word);
        QFETCH(MarkerFlags, markers);
        QFETCH(QString, single);
        QFETCH(QString, multi);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        QVERIFY(writeFile(dir.filePath("listes/ods5.txt"), "TOUS\r\nMOT\r\n\r\nAPRES\r\n", 3600));
        QVERIFY(writeFile(dir.filePath("listes/ods6.txt"), "A,TOUS,DEUX\r\n", 3600));
        QVERIFY(writeFile(dir.filePath("listes/ods7.txt"), "TOUS", 3600));
        QVERIFY(writeFile(dir.filePath("listes/vbi.txt"), "\"TOUS\"\r\n", 3600));
        QVERIFY(writeFile(dir.filePath("listes/inv.txt"), "DEUX\nTOUS\n", 3600));
        QVERIFY(writeFile(dir.filePath("infosouris.txt"), "MOT\r\nancien\r\nX\r\nAUTRE\r\nMOT\r\nnouveau\r\n", 3600));
        MarkerLibrary library(dir.path());
        // The first pass reads all six files. The second pass, with every file dated an hour back
        // and unchanged, reads none and must answer the same. lookUp gives the markers and the
        // hint at once, and its markers must agree with markersOf.
        for (int reads : {6, 0}) {
            const MarkerTables t = library.tables({word});
            QCOMPARE(library.lastReads(), reads);
            QCOMPARE(t.markersOf(word), markers);
            QCOMPARE(shown(t.hintOf(word, HintRule::WordLines)), single);
            QCOMPARE(t.lookUp(word, HintRule::EveryLine).markers, markers);
            QCOMPARE(shown(t.lookUp(word, HintRule::EveryLine).hint), multi);
        }
    }

    // Only the edited file is read again; the others keep what was read.
    void onlyTheEditedFileIsReadAgain() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        const QString ods6 = dir.filePath("listes/ods6.txt");
        QVERIFY(writeFile(dir.filePath("listes/ods5.txt"), "ABC\r\n", 3600));
        QVERIFY(writeFile(ods6, "ABC\r\n", 3600));
        MarkerLibrary library(dir.path());
        const MarkerTables before = library.tables({"ABC"});
        QCOMPARE(before.markersOf(u"ABC"), (MarkerFlags{true, true, false, false, false}));
        QVERIFY(writeFile(ods6, "ABD\r\n"));
        const MarkerTables t = library.tables({"ABC", "ABD", "ABE"});
        // Only ods6 is read again: ods5 keeps what was read, and the absent files add no read.
        QCOMPARE(library.lastReads(), 1);
        QCOMPARE(t.markersOf(u"ABC"), (MarkerFlags{true, false, false, false, false}));
        QCOMPARE(t.markersOf(u"ABD"), (MarkerFlags{false, true, false, false, false}));
        QCOMPARE(t.markersOf(u"ABE"), MarkerFlags{});
        // Tables taken earlier keep what the files held then.
        QCOMPARE(before.markersOf(u"ABC"), (MarkerFlags{true, true, false, false, false}));
    }

    // Tables kept past their library still answer.
    void tablesOutliveTheLibrary() {
        // Every file holds the same 200000 lines, MOT0..MOT199999, the hint file included. Under
        // WordLines, MOT10 therefore takes MOT11 as its hint, and MOT11, on an odd line, is no
        // word at all. Under EveryLine, MOT11 gets the hint MOT12.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        QByteArray bytes;
        for (int i = 0; i < 200000; ++i) bytes += "MOT" + QByteArray::number(i) + "\r\n";
        for (const char *name : {"ods5", "ods6", "ods7", "vbi", "inv"})
            QVERIFY(writeFile(dir.filePath(QString("listes/%1.txt").arg(name)), bytes, 3600));
        QVERIFY(writeFile(dir.filePath("infosouris.txt"), bytes, 3600));
        // The table is declared outside the block, so the library is destroyed at the closing
        // brace before any answer is read.
        MarkerTables t;
        {
            MarkerLibrary library(dir.path());
            t = library.tables({"MOT7", "MOT199999", "MOT200000", "MOT10", "MOT11"});
            QCOMPARE(library.lastReads(), 6);
        }
        const MarkerFlags all{true, true, true, true, true};
        QCOMPARE(t.markersOf(u"MOT7"), all);
        QCOMPARE(t.markersOf(u"MOT199999"), all);
        QCOMPARE(t.markersOf(u"MOT200000"), MarkerFlags{});
        QCOMPARE(*t.hintOf(u"MOT10", HintRule::WordLines), QString("MOT11"));
        QVERIFY(!t.hintOf(u"MOT11", HintRule::WordLines));
        QCOMPARE(*t.hintOf(u"MOT11", HintRule::EveryLine), QString("MOT12"));
    }

    // A hint file shorter than the one read before leaves nothing of it behind.
    void shorterHintFileForgetsOldHints() {
        // Neither write is backdated, and the second write is shorter than the first.
        QTemporaryDir dir;
        const QString infos = dir.filePath("infosouris.txt");
        QVERIFY(writeFile(infos, "A\r\na\r\nB\r\nb\r\n"));
        MarkerLibrary library(dir.path());
        QVERIFY(library.tables({"B"}).hintOf(u"B", HintRule::WordLines));
        // The new file keeps only A, now on its last line, so A's hint is empty and B's earlier
        // hint must be gone.
        QVERIFY(writeFile(infos, "A\r\n"));
        const MarkerTables t = library.tables({"A", "B"});
        QVERIFY(!t.hintOf(u"B", HintRule::WordLines));
        QCOMPARE(*t.hintOf(u"A", HintRule::WordLines), QString());
    }
};

// Runs the slots under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestMarkers)
#include "test_markers.moc"
