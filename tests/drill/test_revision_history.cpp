// Revision files (name, lookup of whole lines, append once) and the end of
// a list: compaction of the pool, the percentage and the history line.

#include "common/clock.h"
#include "common/linefile.h"
#include "drill/end_of_list.h"
#include "drill/list_file.h"
#include "drill/pool.h"
#include "drill/revision.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {

// The whole file is read; an absent or unreadable file gives the "<missing>" marker, so a failed
// compare shows that clearly instead of empty bytes.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Succeeds only when the file opened and every byte was written; a short write counts as a
// failure.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestRevisionHistory : public QObject {
    Q_OBJECT

private slots:
    // Either path separator is accepted; the folder is replaced by the user's, and the part after
    // the last underscore is dropped, so "vb6_a" and "vb6_d" share "rev-vb6.txt" and "a_b_c" gives
    // "rev-a_b.txt"; a name with no underscore is kept.
    void revisionPath_data() {
        QTest::addColumn<QString>("fich");
        QTest::addColumn<QString>("path");
        QTest::newRow("whole list") << "listes\\vb6.txt" << "anne/rev-vb6.txt";
        QTest::newRow("part a shares it") << "listes\\vb6_a.txt" << "anne/rev-vb6.txt";
        QTest::newRow("part d") << "listes/vb6_d.txt" << "anne/rev-vb6.txt";
        QTest::newRow("underscore elsewhere") << "listes\\a_b_c.txt" << "anne/rev-a_b.txt";
        QTest::newRow("personal list") << "listes\\perso.txt" << "anne/rev-perso.txt";
        QTest::newRow("short name") << "listes\\a.txt" << "anne/rev-a.txt";
    }
    void revisionPath() {
        QFETCH(QString, fich);
        QFETCH(QString, path);
        QCOMPARE(tv::revisionPath("anne", fich), path);
    }

    // Per these rows, modes "T", "E" and the empty mode of a part write a revision, "R" does not,
    // and learning (app true) stops even mode "E".
    void writesRevision_data() {
        QTest::addColumn<QString>("toue");
        QTest::addColumn<bool>("app");
        QTest::addColumn<bool>("writes");
        QTest::newRow("T") << "T" << false << true;
        QTest::newRow("E") << "E" << false << true;
        QTest::newRow("part") << "" << false << true;
        QTest::newRow("R") << "R" << false << false;
        QTest::newRow("learning") << "E" << true << false;
    }
    void writesRevision() {
        QFETCH(QString, toue);
        QFETCH(bool, app);
        QFETCH(bool, writes);
        QCOMPARE(tv::writesRevision(toue, app), writes);
    }

    // Whole lines are compared: a line holding a comma is found.
    void absentrevision_data() {
        // Each row gives the file's content, the line searched for and whether it must be reported
        // absent.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("absent");
        QTest::newRow("present") << QByteArray("A;B\r\nC;D\r\n") << "C;D" << false;
        QTest::newRow("absent") << QByteArray("A;B\r\n") << "C;D" << true;
        QTest::newRow("other solution") << QByteArray("A;B\r\n") << "A;C" << true;
        QTest::newRow("line with a comma") << QByteArray("A;B,C\r\n") << "A;B,C" << false;
        QTest::newRow("part of a line with a comma") << QByteArray("A;B,C\r\n") << "C" << true;
        // With this content the empty line is reported as present, absent being false.
        QTest::newRow("blank line matches nothing") << QByteArray("\r\nA;B\r\n") << "" << false;
        // The comparison is case-sensitive, so "a;b" does not match "A;B".
        QTest::newRow("case counts") << QByteArray("A;B\r\n") << "a;b" << true;
        // A last line with no line end is still compared as a whole line.
        QTest::newRow("last line without end") << QByteArray("A;B\r\nC;D") << "C;D" << false;
    }
    void absentrevision() {
        QFETCH(QByteArray, content);
        QFETCH(QString, line);
        QFETCH(bool, absent);
        // Each row gets its own temporary folder, and ok must be true whenever the file could be
        // read.
        QTemporaryDir dir;
        const QString path = dir.filePath("rev-l.txt");
        QVERIFY(writeFile(path, content));
        bool ok = false;
        QCOMPARE(tv::absentrevision(path, line, &ok), absent);
        QVERIFY(ok);
    }

    void absentrevisionMissingOrUnreadable() {
        QTemporaryDir dir;
        bool ok = false;
        // A missing file counts as absent with ok true, so failures can be recorded before any
        // revision file exists.
        QVERIFY(tv::absentrevision(dir.filePath("none.txt"), "A;B", &ok));
        QVERIFY(ok);
        QString error;
        // A folder cannot be read as a file: the answer is false, ok is false and the error text
        // is filled.
        QVERIFY(!tv::absentrevision(dir.path(), "A;B", &ok, &error)); // a folder
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        // A link to itself is no missing file: its reason is given.
        const QString loop = dir.filePath("rev-loop.txt");
        // The link points to itself, so opening it fails instead of finding no file.
        QVERIFY(QFile::link(loop, loop));
        error.clear();
        QVERIFY(!tv::absentrevision(loop, "A;B", &ok, &error));
        QVERIFY(!ok);
        QVERIFY2(error.endsWith(QString::fromUtf8("trop de liens symboliques")), qPrintable(error));
    }

    // Each line is written once, whatever the number of series or drills.
    void appendOnce() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rev-l.txt");
        // The file starts with a line holding a comma and its last line has no line end.
        QVERIFY(writeFile(path, "A;B,C\r\nD;E")); // a comma, and no final line end
        QStringList written;
        // Of the five lines, "A;B,C" and "D;E" are already in the file and the second "F;G"
        // repeats the first, so only "F;G" and "D;F" are written, in the order given.
        QVERIFY(appendToRevision(path, {"A;B,C", "F;G", "F;G", "D;E", "D;F"}, &written));
        QCOMPARE(written, (QStringList{"F;G", "D;F"}));
        // Appending lines that are all present still succeeds, and written is emptied.
        QVERIFY(appendToRevision(path, {"F;G", "D;F"}, &written));
        QVERIFY(written.isEmpty());
        // A line end is added after "D;E" before the new lines, so each line ends with CRLF.
        QCOMPARE(fileBytes(path), QByteArray("A;B,C\r\nD;E\r\nF;G\r\nD;F\r\n"));
    }

    void appendCreatesAndReportsErrors() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rev-new.txt");
        // Appending to an absent file creates it with the one line.
        QVERIFY(appendToRevision(path, {"A;B"}));
        QCOMPARE(fileBytes(path), QByteArray("A;B\r\n"));
        QString error;
        // A path in a missing folder fails and gives an error text.
        QVERIFY(!appendToRevision(dir.filePath("no-folder/rev-l.txt"), {"A;B"}, nullptr, &error));
        QVERIFY(!error.isEmpty());
    }

    // Linear compaction that keeps the order; an empty draw is a draw.
    void bilan_data() {
        // Indexes refer to the four draws A, "", C, D; end is true only when no draw is left. In
        // "repeats and strays" index 1 counts once and 9 and -1 are ignored, so only the empty
        // draw goes.
        QTest::addColumn<QList<int>>("eliminated");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("end");
        QTest::newRow("none") << QList<int>{} << QStringList{"A", "", "C", "D"} << false;
        QTest::newRow("middle") << QList<int>{2} << QStringList{"A", "", "D"} << false;
        QTest::newRow("first and last, any order") << QList<int>{3, 0} << QStringList{"", "C"} << false;
        QTest::newRow("repeats and strays") << QList<int>{1, 1, 9, -1} << QStringList{"A", "C", "D"} << false;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3} << QStringList{} << true;
    }
    void bilan() {
        QFETCH(QList<int>, eliminated);
        QFETCH(QStringList, left);
        QFETCH(bool, end);
        // Each row runs for both kinds: a single line has one solution, a multi line two.
        for (ListKind kind : {ListKind::Single, ListKind::Multi}) {
            ListContent c;
            QStringList lines;
            for (const QString &t : QStringList{"A", "", "C", "D"})
                lines << (kind == ListKind::Multi ? t + ";" + t + "1;" + t + "2" : t + ";" + t + "1");
            QVERIFY(parseList(lines, kind, "l.txt", c, nullptr));
            Pool pool;
            pool.load(std::move(c), kind);
            // Success counts 0, 10, 20, 30 mark where each entry came from; in "middle" D moves to
            // index 2 and must keep 30.
            for (int i = 0; i < 4; ++i) pool.reussites[i] = i * 10;
            QCOMPARE(tv::bilan(pool, eliminated), end);
            QCOMPARE(pool.tirageList(), left);
            QCOMPARE(pool.entries.lines.size(), left.size());
            // For multi lists ends holds kMaxFields slots per entry and shrinks with the pool; for
            // single lists it stays empty.
            QCOMPARE(pool.entries.ends.size(), kind == ListKind::Multi ? left.size() * kMaxFields : 0);
            for (int i = 0; i < left.size(); ++i) {
                QCOMPARE(pool.sol(i, 1), left[i] + "1");
                if (kind == ListKind::Multi) QCOMPARE(pool.sol(i, 2), left[i] + "2");
                const int original = QStringList{"A", "", "C", "D"}.indexOf(left[i]);
                QCOMPARE(pool.reussites[i], original * 10);
            }
        }
    }

    void bilanOfAnEmptyPoolEndsTheList() {
        Pool pool;
        // A pool with no entries ends the list even when nothing is eliminated.
        QVERIFY(tv::bilan(pool, {}));
    }

    // Rows give the draw count and faults; the text is the share right to one decimal, rounded
    // half up, with ".0" dropped. 7 draws, 1 fault: 6/7 = 85.714 gives "85.7"; 2000 and 1 give
    // 99.95, which rounds to "100"; 10 and 1 give exactly 90, shown "90".
    void pourc_data() {
        QTest::addColumn<int>("den");
        QTest::addColumn<int>("fautes");
        QTest::addColumn<QString>("text");
        QTest::newRow("6/7") << 7 << 1 << "85.7";
        QTest::newRow("1/15") << 15 << 14 << "6.7";
        QTest::newRow("all right") << 30 << 0 << "100";
        QTest::newRow("none right") << 4 << 4 << "0";
        QTest::newRow("7/8") << 8 << 1 << "87.5";
        QTest::newRow("2/3") << 3 << 1 << "66.7";
        QTest::newRow("half a thousandth rounds up") << 2000 << 1 << "100";
        QTest::newRow("whole tenths drop the mark") << 10 << 1 << "90";
        QTest::newRow("1/3") << 3 << 2 << "33.3";
    }
    void pourc() {
        QFETCH(int, den);
        QFETCH(int, fautes);
        QFETCH(QString, text);
        QCOMPARE(pourcText(den, fautes), text);
    }

    // The line's date, time and decimal mark do not follow the locale.
    void historyLine_data() {
        // The list loses its folder, a part keeps its suffix and its empty mode drops that field,
        // and "rev-vb7.txt" is shown as "vb7.txt" with either separator.
        QTest::addColumn<QString>("fich");
        QTest::addColumn<QString>("toue");
        QTest::addColumn<QString>("line");
        QTest::newRow("whole list") << "listes\\vb7.txt" << "T" << "04/07/2018 - 09:05 - 85.7% - T - vb7.txt";
        QTest::newRow("sample") << "listes\\vb7.txt" << "E" << "04/07/2018 - 09:05 - 85.7% - E - vb7.txt";
        QTest::newRow("part") << "listes\\vb7_b.txt" << "" << "04/07/2018 - 09:05 - 85.7% - vb7_b.txt";
        QTest::newRow("revision") << "anne\\rev-vb7.txt" << "R" << "04/07/2018 - 09:05 - 85.7% - R - vb7.txt";
        QTest::newRow("revision, / path") << "anne/rev-vb7.txt" << "R" << "04/07/2018 - 09:05 - 85.7% - R - vb7.txt";
    }
    void historyLine() {
        QFETCH(QString, fich);
        QFETCH(QString, toue);
        QFETCH(QString, line);
        // The default locale is restored before any check, since a failing QVERIFY returns at once
        // and would leave English in force for later tests.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FixedClock clock;
        clock.date = QDate(2018, 7, 4);
        // At 9:05:59 the line shows 09:05: the seconds are dropped, not rounded up.
        clock.time = QTime(9, 5, 59);
        // 7 draws with 1 fault give 85.7%, as in pourc.
        const std::optional<QString> got = historyLineFor(7, 1, toue, fich, clock);
        QLocale::setDefault(saved);
        QVERIFY(got);
        QCOMPARE(*got, line);
        QCOMPARE(got->indexOf('%'), line.indexOf('%'));
        // The 21-character date and time prefix comes first, so the '%' cannot sit before index
        // 22.
        QVERIFY(got->indexOf('%') >= 22);
    }

    void noHistoryLineWithoutDraws() {
        FixedClock clock;
        // With no draws there is no percentage and no line is made.
        QVERIFY(!historyLineFor(0, 0, "R", "anne/rev-vb7.txt", clock));
    }

    void appendHistoryReportsFailure() {
        QTemporaryDir dir;
        const QString util = dir.filePath("anne");
        QString error;
        // Without the user folder appending fails with an error text and the folder is not
        // created.
        QVERIFY(!appendHistory(util, "x", &error)); // no user folder
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir().mkpath(util));
        QVERIFY(appendHistory(util, "01/01/2024 - 10:00 - 100% - T - a.txt"));
        QVERIFY(appendHistory(util, "01/01/2024 - 10:01 - 90% - a_b.txt"));
        // Each appended line is ended with CRLF and added after the earlier ones.
        QCOMPARE(fileBytes(historyPath(util)),
                 QByteArray("01/01/2024 - 10:00 - 100% - T - a.txt\r\n01/01/2024 - 10:01 - 90% - a_b.txt\r\n"));
    }

    void endSound() {
        // The end sound plays when the value is 1 and not when it is 0.
        QVERIFY(playsEndSound(1));
        QVERIFY(!playsEndSound(0));
    }
};

QTEST_GUILESS_MAIN(TestRevisionHistory)
#include "test_revision_history.moc"
