// The history of a catalogue row gathered from hist.dat: which lines belong
// to the row, in what order, how they are shown, and a history file that
// cannot be read.

#include "common/cp1252.h"
#include "menu/catalogue.h"
#include "menu/history.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

// A small history of the row "Verbes 6L" (vb6.txt, parts a b c) mixed with
// other lists, written by hand the way the drill windows write it, with a
// few lines a player's older files may hold.
const QString kHistText = QStringLiteral(
    "01/02/2024 - 10:00 - 85.7% - T - vb6.txt\r\n"
    "01/02/2024 - 10:30 - 60% - vb6_a.txt\r\n"
    "02/02/2024 - 09:15 - 100% - T - vb7.txt\r\n"
    "\r\n"
    "03/02/2024 - 11:00 - 72.5% - E - vb6.txt\r\n"
    "03/02/2024 - 11:20 - 40% - R - vb6.txt\r\n"
    "04/02/2024 - 08:00 - 90% - vb7_b.txt\r\n"
    "04/02/2024 - 08:05 - 75% - vb6_c.txt\n"
    "05/02/2024 - 12:00 - 50% - T - monvb6.txt\r\n"
    "05/02/2024 - 12:10 - 66.7% - T - VB6.TXT\r"
    "06/02/2024 - 14:00 - 33.3% - T - mes listes, été.txt\r\n"
    "06/02/2024 - 14:05 - 20% - T - été.txt\r\n"
    "07/02/2024 - 07:00 - 95% - vb6_b.txt");
const QByteArray kHist = encode1252(kHistText);


} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void linesOfARow_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QStringList>("parties");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("split list: whole, sample, revision and parts in file order")
            << "vb6.txt" << QStringList{"vb6_a.txt", "vb6_b.txt", "vb6_c.txt"}
            << QStringList{"01/02/2024 - 10:00 - 85.7% - T", "01/02/2024 - 10:30 - 60% - vb6_a",
                           "03/02/2024 - 11:00 - 72.5% - E", "03/02/2024 - 11:20 - 40% - R",
                           "04/02/2024 - 08:05 - 75% - vb6_c", "07/02/2024 - 07:00 - 95% - vb6_b"};
        QTest::newRow("the same list unsplit never shows part lines")
            << "vb6.txt" << QStringList{}
            << QStringList{"01/02/2024 - 10:00 - 85.7% - T", "03/02/2024 - 11:00 - 72.5% - E",
                           "03/02/2024 - 11:20 - 40% - R"};
        QTest::newRow("another split list")
            << "vb7.txt" << QStringList{"vb7_a.txt", "vb7_b.txt", "vb7_c.txt", "vb7_d.txt"}
            << QStringList{"02/02/2024 - 09:15 - 100% - T", "04/02/2024 - 08:00 - 90% - vb7_b"};
        QTest::newRow("a list named with a comma keeps its lines whole")
            << "mes listes, été.txt" << QStringList{}
            << QStringList{"06/02/2024 - 14:00 - 33.3% - T"};
        QTest::newRow("a name that ends another list's name takes only its own lines")
            << "été.txt" << QStringList{} << QStringList{"06/02/2024 - 14:05 - 20% - T"};
        QTest::newRow("case counts") << "VB6.TXT" << QStringList{} << QStringList{"05/02/2024 - 12:10 - 66.7% - T"};
        QTest::newRow("a list without history") << "3lc.txt" << QStringList{} << QStringList{};
        QTest::newRow("an empty personal list name gathers nothing") << "" << QStringList{} << QStringList{};
    }
    void linesOfARow() {
        QFETCH(QString, fichier);
        QFETCH(QStringList, parties);
        QFETCH(QStringList, expected);
        QCOMPARE(historyLines(kHist, fichier, parties), expected);
    }

    // A split row of the catalogue looks for its parts by their file names.
    void partsOfACatalogueRow() {
        const LigneCatalogue &vb6 = groupeCatalogue(u"bt")->lignes[3];
        const QStringList parts = fichiersParties(vb6.fichier.toString(), vb6.parties);
        QCOMPARE(parts, (QStringList{"vb6_a.txt", "vb6_b.txt", "vb6_c.txt"}));
        QCOMPARE(historyLines(kHist, vb6.fichier.toString(), parts).size(), 6);
        const LigneCatalogue &vb45 = groupeCatalogue(u"bt")->lignes[2];
        QVERIFY(fichiersParties(vb45.fichier.toString(), vb45.parties).isEmpty());
    }

    // A long history is gathered whole, and gathering works on the bytes
    // a file holds: undefined code-page bytes in a line survive.
    void longHistoryAndOddBytes() {
        QByteArray hist;
        for (int i = 0; i < 30005; ++i) hist += "01/01/2024 - 10:00 - 50% - T - 4lc.txt\r\n";
        hist += "01/01/2024 - 10:00 - 5\x81\x9D% - T - 4lc.txt\r\n";
        const QStringList lines = historyLines(hist, "4lc.txt", {});
        QCOMPARE(lines.size(), 30006);
        QCOMPARE(encode1252(lines.last()), QByteArray("01/01/2024 - 10:00 - 5\x81\x9D% - T"));
    }

    void readsTheUsersFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("anne"));
        QFile f(dir.filePath("anne/hist.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kHist);
        f.close();
        const RowHistory h = gatherHistory(dir.filePath("anne"), "vb7.txt", {"vb7_b.txt"});
        QVERIFY(h.error.isEmpty());
        QCOMPARE(h.lines, (QStringList{"02/02/2024 - 09:15 - 100% - T", "04/02/2024 - 08:00 - 90% - vb7_b"}));
    }

    // A user without hist.dat has no history yet: no line and nothing to
    // say. A file there that cannot be read is told.
    void unreadableHistorySaysSo_data() {
        QTest::addColumn<bool>("asFolder");
        QTest::addColumn<QString>("words"); // empty: no error
        QTest::newRow("missing: no history yet") << false << "";
        QTest::newRow("a folder in its place") << true << "illisible";
    }
    void unreadableHistorySaysSo() {
        QFETCH(bool, asFolder);
        QFETCH(QString, words);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("anne"));
        if (asFolder) QVERIFY(QDir(dir.filePath("anne")).mkdir("hist.dat"));
        const RowHistory h = gatherHistory(dir.filePath("anne"), "vb6.txt", {});
        QVERIFY(h.lines.isEmpty());
        if (words.isEmpty()) {
            QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
            return;
        }
        QVERIFY2(h.error.contains(words), qPrintable(h.error));
        QVERIFY2(h.error.contains("hist.dat"), qPrintable(h.error));
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
