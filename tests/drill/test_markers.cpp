// Dictionary lists and hints: the item rules of a list, the two hint
// searches, and the file cache that must see every edit.

#include "common/items.h"
#include "common/linefile.h"
#include "drill/markers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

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

} // namespace

class TestMarkers : public QObject {
    Q_OBJECT

private slots:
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
    }
    void wordList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, word);
        QFETCH(bool, found);
        QCOMPARE(WordList(bytes).contains(word), found);
    }

    // The list's items are those of the program's item reading, up to the
    // first empty one.
    void wordListFollowsItemReading() {
        const QByteArray bytes("A\r\n\"B C\" tail,D\r\nE,F\r\n\"G\r\nH\"\r\n\"\",I\r\nJ\r\n");
        QStringList expected;
        for (const QString &item : splitItems(splitLines(bytes))) {
            if (item.isEmpty()) break;
            expected.append(item);
        }
        QCOMPARE(expected, (QStringList{"A", "B C", "D", "E", "F", "G", "H\""}));
        const WordList list(bytes);
        QCOMPARE(list.size(), std::size_t(expected.size()));
        for (const QString &w : expected) QVERIFY2(list.contains(w), qPrintable(w));
        QVERIFY(!list.contains(u"I"));
        QVERIFY(!list.contains(u"J"));
    }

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
        QTest::newRow("empty word") << QByteArray("A\r\na\r\n") << "" << none << none;
    }
    void hints() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, word);
        QFETCH(QString, single);
        QFETCH(QString, multi);
        const HintFile file(bytes);
        auto shown = [](const std::optional<QString> &h) { return h ? *h : QString("<none>"); };
        QCOMPARE(shown(file.hint(word, HintRule::WordLines)), single);
        QCOMPARE(shown(file.hint(word, HintRule::EveryLine)), multi);
    }

    void missingFilesAreEmpty() {
        QTemporaryDir dir;
        MarkerLibrary library(dir.path());
        const MarkerTables t = library.tables();
        QCOMPARE(t.markersOf(u"MOT"), MarkerFlags{});
        QVERIFY(!t.hintOf(u"MOT", HintRule::WordLines));
    }

    void eachListShowsItsMarker() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        QVERIFY(writeFile(dir.filePath("listes/ods5.txt"), "CINQ\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/ods6.txt"), "SIX\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/ods7.txt"), "SEPT\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/vbi.txt"), "VBI\r\nTOUS\r\n"));
        QVERIFY(writeFile(dir.filePath("listes/inv.txt"), "INV\r\nTOUS\r\nCINQ\r\n"));
        MarkerLibrary library(dir.path());
        const MarkerTables t = library.tables();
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
        QVERIFY(writeFile(ods5, "ABC\r\n", 3600));
        QVERIFY(writeFile(infos, "ABC\r\nun\r\n", 3600));
        MarkerLibrary library(dir.path());
        QVERIFY(library.tables().markersOf(u"ABC").ods5);
        QCOMPARE(library.lastReads(), 6);
        QVERIFY(library.tables().markersOf(u"ABC").ods5);
        QCOMPARE(library.lastReads(), 0);

        QVERIFY(writeFile(ods5, "ABD\r\n")); // same size, written now
        QVERIFY(writeFile(infos, "ABC\r\ndeux\r\n"));
        MarkerTables t = library.tables();
        QVERIFY(!t.markersOf(u"ABC").ods5);
        QVERIFY(t.markersOf(u"ABD").ods5);
        QCOMPARE(*t.hintOf(u"ABC", HintRule::WordLines), QString("deux"));
        QVERIFY(writeFile(ods5, "ABE\r\n"));
        QVERIFY(library.tables().markersOf(u"ABE").ods5);

        QVERIFY(QFile::remove(ods5));
        t = library.tables();
        QCOMPARE(t.markersOf(u"ABE"), MarkerFlags{});
        QVERIFY(t.hintOf(u"ABC", HintRule::EveryLine));
    }

    // Large files are read side by side; every list still gets its own words.
    void largeFilesReadTogether() {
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
        const MarkerTables t = library.tables();
        QCOMPARE(library.lastReads(), 6);
        QCOMPARE(t.markersOf(u"ods6MOT39999"), (MarkerFlags{false, true, false, false, false}));
        QCOMPARE(t.markersOf(u"invMOT0"), (MarkerFlags{false, false, false, false, true}));
        QCOMPARE(t.markersOf(u"vbiMOT40000"), MarkerFlags{});
        QCOMPARE(*t.hintOf(u"MOT12345", HintRule::WordLines), QString("indice 12345"));
        QCOMPARE(*t.hintOf(u"MOT39999", HintRule::EveryLine), QString("indice 39999"));
    }

    // A hint file shorter than the one read before leaves nothing of it behind.
    void shorterHintFileForgetsOldHints() {
        QTemporaryDir dir;
        const QString infos = dir.filePath("infosouris.txt");
        QVERIFY(writeFile(infos, "A\r\na\r\nB\r\nb\r\n"));
        MarkerLibrary library(dir.path());
        QVERIFY(library.tables().hintOf(u"B", HintRule::WordLines));
        QVERIFY(writeFile(infos, "A\r\n"));
        const MarkerTables t = library.tables();
        QVERIFY(!t.hintOf(u"B", HintRule::WordLines));
        QCOMPARE(*t.hintOf(u"A", HintRule::WordLines), QString());
    }
};

QTEST_GUILESS_MAIN(TestMarkers)
#include "test_markers.moc"
