/*
 * Drives the menu window as a player would and checks what it shows and starts: group grids, list
 * counts, result columns and their colours, the message line, the personal list, sample refusals,
 * the drill windows it opens, and its hooks. initTestCase sends reported errors to recordError and
 * fixes the random source for the whole run. init rebuilds a data folder with the user's settings,
 * an empty history and a listes folder before each test, and clears the error record and the quit
 * count. Each test calls open() for a new Form3 sharing reglages_, clicks buttons by object name,
 * then reads back labels, visibility and the drill windows' fields.
 */
#include "common/clock.h"
#include "common/linefile.h"
#include "drill/multi_window.h"
#include "drill/single_window.h"
#include "menu/menu_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "support/data_folder.h"
#include "support/error_sink.h"
#include "support/message_line.h"

#include <sys/stat.h>

using namespace tv;

namespace {
// Builds n two-field list lines, the prefix and a three-digit index, then "S" and the same index:
// rows(2) gives "T000;S000" and "T001;S001". From 1000 on the index takes four digits.
QStringList rows(int n, const QString &prefix = "T") {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("%1%2;S%2").arg(prefix).arg(i, 3, 10, QChar('0'));
    return l;
}
// Lines of a word and two solutions, such as "D005;A005;B005" for i = 5, the shape the
// multi-solution lists (duos) take.
QStringList multiRows(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("D%1;A%1;B%1").arg(i, 3, 10, QChar('0'));
    return l;
}
// The text colour the label paints with, which the result tests compare with kRed, kGreen and
// kOrange.
QColor scoreColour(QLabel *l) { return l->palette().color(QPalette::WindowText); }
// The longest word of a text, in characters.
qsizetype longestWord(const QString &text) {
    qsizetype longest = 0;
    // Splits on runs of whitespace. A leading space gives an empty first piece of size 0, which
    // cannot raise the maximum: "ab  cde" gives 3.
    for (const QString &w : text.split(QRegularExpression("\\s+"))) longest = std::max(longest, w.size());
    return longest;
}
// The score colours as the player sees them (&HFF, &HC000 and &H80FF of
// the design, red, green and orange), written out rather than taken from
// the program's own constants.
const QColor kRed(255, 0, 0), kGreen(0, 192, 0), kOrange(255, 128, 0);
} // namespace

// The menu as the player works it, in a fresh data folder with the user
// "anne" (settings 95/80/8/5/1, an empty history).
class TestMenuWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> folder_;
    // Handed to each Form3 the test builds; loading shows that the menu writes the values it reads
    // from settings.dat into this object.
    Reglages reglages_;
    // Owned here and replaced by each open(); cleanup destroys it before the data folder.
    std::unique_ptr<Form3> menu_;
    // Counts calls of the menu's terminer hook, which open() sets.
    int quits_ = 0;
    // Installed by initTestCase; as a member it outlives every test, so the pointer given to
    // setRandomSource stays good until cleanupTestCase clears it.
    ScriptedRandom random_{{0.0}};

    // Builds a fresh menu each call. util is set before afficher, so the title, welcome and
    // settings that afficher produces belong to the given user. An empty user ends as "h" (see
    // emptyUserAndUnreadableSettings).
    Form3 &open(const QString &user = "anne") {
        menu_ = std::make_unique<Form3>(reglages_);
        menu_->terminer = [this] { ++quits_; };
        menu_->util = user;
        menu_->afficher();
        return *menu_;
    }
    // Buttons are found by object name, indexed ones as "Command7(3)". A missing name fails the
    // test with that name, and the click is skipped.
    void click(const QString &name) {
        auto *b = menu_->findChild<QPushButton *>(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
    // Visible relative to the parent, so the check holds while the menu window itself is never
    // shown, as in most tests here.
    static bool shown(QWidget *w) { return w->isVisibleTo(w->parentWidget()); }

private slots:
    // Errors the program reports go to recordError, and the tests read them back from g_errors.
    void initTestCase() {
        setErrorSink(recordError);
        setRandomSource(&random_);
    }
    // Runs before each test, so every test starts with settings 95/80/8/5/1 and a history file of
    // zero bytes.
    void init() {
        folder_ = std::make_unique<DataFolder>();
        QDir().mkpath("anne");
        QDir().mkpath("listes");
        QVERIFY(writeLines("anne/settings.dat", {"95", "80", "8", "5", "1"}));
        QVERIFY(writeBytes("anne/hist.dat", {}));
        // A fresh Reglages, so values a previous test loaded cannot leak into this one's checks.
        reglages_ = Reglages();
        // Cleared so counts such as g_errors.size() == 1 see only this test's errors.
        g_errors.clear();
        quits_ = 0;
    }
    // The menu goes first, then the data folder it worked in.
    void cleanup() {
        menu_.reset();
        folder_.reset();
    }
    // Unhooks the sink and the random source before the test object, and random_ with it, goes
    // away.
    void cleanupTestCase() {
        setErrorSink(nullptr);
        setRandomSource(nullptr);
    }

    // Settings other than the defaults, so the check below proves they were read from the file.
    void loading() {
        QVERIFY(writeLines("anne/settings.dat", {"100", "5", "15", "30", "0"}));
        Form3 &m = open();
        QCOMPARE(m.windowTitle(), QString("Tiravox 2.4 - Menu - anne"));
        QCOMPARE(m.Label11->text(),
                 QString::fromUtf8("Bienvenue anne. Les infos utiles s'afficheront ici. Bon entraînement !"));
        // The five file lines land in order in seuilch, seuilcb, tempsparmot, nbechantillon and
        // son: 100, 5, 15, 30 and 0.
        QCOMPARE((QList<int>{reglages_.seuilch, reglages_.seuilcb, reglages_.tempsparmot, reglages_.nbechantillon,
                             reglages_.son}),
                 (QList<int>{100, 5, 15, 30, 0}));
        // With no group open, each of the eight rows has no name, and none of its buttons shows.
        for (int r = 0; r < 8; ++r) {
            QVERIFY(m.Label1[r]->text().isEmpty());
            for (QWidget *w : std::initializer_list<QWidget *>{m.Command6[r], m.Command14[r], m.Command22[r],
                                                               m.coma[r], m.comd[r]})
                QVERIFY(!shown(w));
        }
        for (QWidget *w : m.Command7 + m.Command15 + m.Command11) QVERIFY(!shown(w));
        for (QLabel *l : m.Image2 + m.Image3) QVERIFY(!shown(l));
        QVERIFY(!shown(m.Text2));
        QVERIFY(m.Label12->text().isEmpty() && m.Label13->text().isEmpty());
        // Only Command1, the unchecked learning box app and Command13 are up before a group is
        // chosen.
        QVERIFY(shown(m.Command1) && shown(m.app) && !m.app->isChecked() && shown(m.Command13));
        QVERIFY(m.groupe.isEmpty());
    }

    // A folder at the settings path makes the file unreadable; mkpath also makes the user folder
    // h.
    void emptyUserAndUnreadableSettings() {
        QDir().mkpath("h/settings.dat"); // a folder where the file should be
        Form3 &m = open("");
        QCOMPARE(m.util, QString("h"));
        QCOMPARE(m.windowTitle(), QString("Tiravox 2.4 - Menu - h"));
        // Exactly one error, naming settings.dat, and the defaults load in place of the file.
        QCOMPARE(g_errors.size(), 1);
        QVERIFY(g_errors[0].contains("settings.dat"));
        QCOMPARE(int(reglages_.seuilch), 95); // the new-user values
        QCOMPARE(int(reglages_.tempsparmot), 8);
    }

    // Opening a group: titles, counts, part buttons under a half-height
    // "Tout", marks on their rows, "Tot=", the bar and the focus.
    void groupDisplay_data() {
        // Object name of the bar button that opens the group.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("files"); // written with 3 lines each, in row order
        QTest::addColumn<QStringList>("parts"); // by row
        QTest::addColumn<QString>("marks");     // by row: V verb, L letter, - none
        // The expected "Tot=" text; empty where the group shows none.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("focus");
        // The "bt" group has six rows, split into parts on rows 3 ("abc") and 5 ("ab"), and no
        // total or focus change.
        QTest::newRow("bt") << "Command1" << QStringList{"3lc.txt", "3lt.txt", "vb45.txt", "vb6.txt", "4lc.txt", "5lc.txt"}
                            << QStringList{"", "", "", "abc", "", "ab"} << "L-VVLL" << "" << "";
        // Eight rows of three lines each give Tot=24 (8 × 3). The trios below give Tot=12 (4 × 3).
        QTest::newRow("8") << "Command7(3)"
                           << QStringList{"8up.txt", "8v6.txt", "8v0.txt", "8v5.txt", "8v1.txt", "8v4.txt", "8v2.txt", "8v3.txt"}
                           << QStringList{"ab", "ab", "ab", "abc", "abc", "abcd", "abcd", "abcd"} << "--------"
                           << "Tot=24" << "Command7(3)";
        QTest::newRow("trios") << "Command7(7)"
                               << QStringList{"7l_trios_purs.txt", "7l_trios_impurs.txt", "8l_trios_purs.txt",
                                              "8l_trios_impurs.txt"}
                               << QStringList{"", "", "", ""} << "----" << "Tot=12" << "Command7(7)";
        // QStringList(8) is eight empty strings: no row of this group has parts.
        QTest::newRow("78lcb") << "Command9"
                               << QStringList{"7vu.txt", "8vu.txt", "78v13.txt", "78v145.txt", "78vup.txt", "78tout.txt",
                                              "ch78rev.txt", "78ods5-6-7.txt"}
                               << QStringList(8) << "LLLLLLLL" << "Tot=24" << "Command9";
    }
    // One data row per group; each listed file is written with three lines, the middle one blank.
    void groupDisplay() {
        QFETCH(QString, button);
        QFETCH(QStringList, files);
        QFETCH(QStringList, parts);
        QFETCH(QString, marks);
        QFETCH(QString, total);
        QFETCH(QString, focus);
        // The count shown is "3" for these files, so the blank middle line is counted.
        for (const QString &f : files) QVERIFY(writeLines("listes/" + f, {"A;A", "", "C;C"}));
        Form3 &m = open();
        // Shown and activated so that focus can be read; an inactive window reports no focus
        // moves.
        m.show();
        QApplication::setActiveWindow(&m);
        QVERIFY(QTest::qWaitForWindowActive(&m));
        // Remembered for groups that must leave the focus where it was.
        QWidget *before = m.focusWidget();
        click(button);
        int verbs = 0, letters = 0;
        for (int r = 0; r < 8; ++r) {
            // Rows past the group's files must be hidden and have an empty name.
            const bool row = r < files.size();
            QCOMPARE(shown(m.Command14[r]), row);
            QCOMPARE(shown(m.Command6[r]), row);
            QCOMPARE(m.Label4[r]->text(), row ? QString("3") : QString());
            QCOMPARE(m.Label1[r]->text().isEmpty(), !row);
            const QString p = row ? parts[r] : QString();
            // "Tout" is full height tw(495) on a row without parts and tw(255) when part buttons
            // share the row.
            QCOMPARE(m.Command14[r]->height(), tw(p.isEmpty() ? 495 : 255));
            // Each part button a to d shows just when the row's parts hold its letter, at y
            // tw(3015 + 720 × r): row 3 sits at tw(5175).
            for (QChar x : QStringView(u"abcd")) {
                QPushButton *b = m.partButtons(x)[r];
                QCOMPARE(shown(b), p.contains(x));
                if (p.contains(x)) {
                    QCOMPARE(b->y(), tw(3015 + 720 * r));
                    QCOMPARE(b->height(), tw(240));
                }
            }
            // Marks take Image2 (V) and Image3 (L) in row order at y tw(2760 + 720 × r). For
            // "L-VVLL", Image3[0] goes to row 0, Image2[0] and Image2[1] to rows 2 and 3, and
            // Image3[1] and Image3[2] to rows 4 and 5.
            const QChar mark = row ? marks[r] : u'-';
            if (mark == u'V') QCOMPARE(m.Image2[verbs++]->y(), tw(2760 + 720 * r));
            if (mark == u'L') QCOMPARE(m.Image3[letters++]->y(), tw(2760 + 720 * r));
        }
        // The shown marks must equal the rows marked, so no mark is left visible from a layout
        // before.
        int verbsShown = 0, lettersShown = 0;
        for (QLabel *l : m.Image2) verbsShown += shown(l);
        for (QLabel *l : m.Image3) lettersShown += shown(l);
        QCOMPARE(verbsShown, verbs);
        QCOMPARE(lettersShown, letters);
        QCOMPARE(m.Label12->text(), total);
        if (focus.isEmpty())
            QCOMPARE(m.focusWidget(), before);
        else
            QCOMPARE(m.focusWidget()->objectName(), focus);
    }

    // Bars that open no rows, and a group without parts after a split one.
    void barsAndGroupsWithoutRows() {
        QVERIFY(writeLines("listes/vb6.txt", {"A;A"}));
        Form3 &m = open();
        click("Command1"); // "bt", a split row
        click("Command3"); // "SCRABBLES UNIQUES": the bar over an empty grid
        QCOMPARE(m.groupe, QString("bt"));
        // The "SCRABBLES UNIQUES" bar shows Command7(0) to (4) only, while groupe stays "bt" and
        // the grid is emptied.
        for (int i = 0; i < 10; ++i) QCOMPARE(shown(m.Command7[i]), i < 5);
        for (int r = 0; r < 8; ++r) {
            QVERIFY(!shown(m.Command14[r]) && !shown(m.coma[r]));
            QVERIFY(m.Label4[r]->text().isEmpty());
        }
        // The lc78 bar offers only Command8 and Command9 and hides the other bar buttons.
        click("Command7(4)"); // "lc78": the two weight buttons only
        QCOMPARE(m.groupe, QString("lc78"));
        QVERIFY(shown(m.Command8) && shown(m.Command9) && shown(m.Command7[4]) && !shown(m.Command7[0]));
        QVERIFY(m.Label12->text().isEmpty());
        click("Command1");
        // After "bt" with its split rows, every "Tout" returns to full height, and no part a
        // button stays.
        click("Command15(0)"); // "formdif" after a split group: full-height "Tout", no part button
        for (int r = 0; r < 8; ++r) {
            QCOMPARE(m.Command14[r]->height(), tw(495));
            QVERIFY(!shown(m.coma[r]));
        }
        QVERIFY(m.Label12->text().isEmpty());
    }

    // Four lines are counted as 4. A folder shows no count. Two lines without a final line end
    // count as 2. A missing file shows nothing. None of these reports an error.
    void unreadableListsLeaveTheirCountEmpty() {
        QVERIFY(writeLines("listes/3lc.txt", rows(4)));
        QDir().mkpath("listes/3lt.txt"); // a folder: cannot be read as a list
        QVERIFY(writeBytes("listes/vb45.txt", "AB;BA\r\nCD;DC")); // no last line end
        Form3 &m = open();
        click("Command1");
        QCOMPARE(m.Label4[0]->text(), QString("4"));
        QCOMPARE(m.Label4[1]->text(), QString());
        QCOMPARE(m.Label4[2]->text(), QString("2"));
        QCOMPARE(m.Label4[3]->text(), QString()); // missing
        QVERIFY(g_errors.isEmpty());
    }

    // History lines read as date, time, score, letter and list file; the last two lines are part
    // results of 5lc.
    void resultColumns() {
        QVERIFY(writeLines("anne/hist.dat", {"01/02/2020 - 10:00 - 97.5% - T - 3lc.txt",
                                             "02/02/2020 - 10:00 - 86.3% - E - 3lt.txt",
                                             "03/02/2020 - 10:00 - 61% - T - vb45.txt",
                                             "04/02/2020 - 10:00 - 100% - R - vb45.txt",
                                             "05/02/2020 - 10:00 - 80% - 5lc_a.txt",
                                             "06/02/2020 - 10:00 - 90% - 5lc_b.txt"}));
        Form3 &m = open();
        click("Command1");
        // The date and time go to Label5, and the score with its letter to Label6.
        QCOMPARE(m.Label5[0]->text(), QString("01/02/2020 - 10:00"));
        QCOMPARE(m.Label6[0]->text(), QString("97.5% - T"));
        // With thresholds 95 and 80, 97.5 is green, 86.3 orange and 61 red.
        QCOMPARE(scoreColour(m.Label6[0]), kGreen);
        QCOMPARE(scoreColour(m.Label6[1]), kOrange);
        // The later "R" entry at 100% for vb45 does not replace the "T" result shown on that row.
        QCOMPARE(m.Label6[2]->text(), QString("61% - T"));
        QCOMPARE(scoreColour(m.Label6[2]), kRed);
        QCOMPARE(m.Label5[5]->text(), QString("06/02/2020 - 10:00"));
        // The part results 80% and 90% show together on the 5lc row as "85% - Ts".
        QCOMPARE(m.Label6[5]->text(), QString("85% - Ts"));
        // The vb6 row has no history entry and stays empty.
        QVERIFY(m.Label6[3]->text().isEmpty());

        // New thresholds, then maj (as the options' "OK" does): colours follow.
        reglages_.seuilch = 60;
        reglages_.seuilcb = 50;
        m.maj();
        // With seuilch at 60, the 61% result turns green.
        QCOMPARE(scoreColour(m.Label6[2]), kGreen);
    }

    // A user folder without hist.dat (its making cut short): no result
    // yet and nothing to say; the first result recorded shows.
    void missingHistory() {
        // No history file, yet open and the group must stay silent.
        QFile::remove("anne/hist.dat");
        Form3 &m = open();
        click("Command1");
        QVERIFY2(m.Label13->text().isEmpty(), qPrintable(m.Label13->text()));
        for (QLabel *l : m.Label6) QVERIFY(l->text().isEmpty());
        // Appending makes the file anew; maj must pick up this first result.
        QVERIFY(appendLine("anne/hist.dat", "01/02/2020 - 10:00 - 97.5% - T - 3lc.txt"));
        m.maj(); // as the return from the drill does
        QCOMPARE(m.Label6[0]->text(), QString("97.5% - T"));
        QVERIFY(m.Label13->text().isEmpty());
        QVERIFY(g_errors.isEmpty());
    }

    // A hist.dat that cannot be read is told in the message line; the
    // message goes once the file reads, and only that message.
    void historyMessageGoesOnceTheFileReads() {
        // 150 lines, so the later "Echantillon" meets a sample of 5 series × 30 = 150 and is
        // refused.
        QVERIFY(writeLines("listes/3lc.txt", rows(150)));
        QFile::remove("anne/hist.dat");
        // A folder in the file's place cannot be read as history, which brings the message.
        QVERIFY(QDir().mkpath("anne/hist.dat")); // a folder in the file's place
        Form3 &m = open();
        click("Command1");
        QVERIFY2(m.Label13->text().contains("hist.dat"), qPrintable(m.Label13->text()));
        // The folder goes and a real file takes its place, so the next maj reads it.
        QVERIFY(QDir().rmdir("anne/hist.dat"));
        QVERIFY(writeLines("anne/hist.dat", {"01/02/2020 - 10:00 - 61% - T - 3lc.txt"}));
        m.maj();
        QVERIFY2(m.Label13->text().isEmpty(), qPrintable(m.Label13->text()));
        QCOMPARE(m.Label6[0]->text(), QString("61% - T"));

        m.Command6[0]->click(); // a sample as large as the list: its own message
        const QString refused = m.Label13->text();
        QVERIFY(!refused.isEmpty());
        // maj clears only the history message, so the refusal text must survive it.
        m.maj();
        QCOMPARE(m.Label13->text(), refused);
    }

    // The hist.dat message of a user of a very long name, shortened on the
    // line, still goes once the file reads.
    void historyMessageOfALongUserNameGoes() {
        // A 255-character name of the widest letter makes the longest message line.
        const QString user(255, u'W');
        QVERIFY(QDir().mkpath(user + "/hist.dat")); // a folder in the file's place
        QVERIFY(writeLines(user + "/settings.dat", {"95", "80", "8", "5", "1"}));
        Form3 &m = open(user);
        click("Command1");
        // The message keeps the name's tail, "WWW/hist.dat", in sight; showsMessageWhole judges
        // the label's fit.
        QVERIFY2(m.Label13->text().contains("WWW/hist.dat"), qPrintable(m.Label13->text()));
        QVERIFY2(showsMessageWhole(m.Label13), qPrintable(m.Label13->text()));
        QVERIFY(QDir().rmdir(user + "/hist.dat"));
        // An empty file is enough to make the history readable again.
        QVERIFY(writeBytes(user + "/hist.dat", {}));
        m.maj();
        QVERIFY2(m.Label13->text().isEmpty(), qPrintable(m.Label13->text()));
    }

    // A refusal shown over the hist.dat message is not that message: it
    // stays when the file reads again, and later refreshes leave it too.
    void refusalOverTheHistoryMessageStays() {
        QVERIFY(writeLines("listes/3lc.txt", rows(150)));
        QFile::remove("anne/hist.dat");
        QVERIFY(QDir().mkpath("anne/hist.dat"));
        Form3 &m = open();
        click("Command1");
        QVERIFY2(m.Label13->text().contains("hist.dat"), qPrintable(m.Label13->text()));

        // The refusal replaces the history message on the line.
        m.Command6[0]->click(); // 150 lines against a sample of 150
        const QString refused = QString::fromUtf8("La taille de l'échantillon dépasse la taille de la base !");
        QCOMPARE(m.Label13->text(), refused);

        QVERIFY(QDir().rmdir("anne/hist.dat"));
        QVERIFY(writeLines("anne/hist.dat", {"01/02/2020 - 10:00 - 61% - T - 3lc.txt"}));
        // Once the history reads, the refusal stays, while the result column fills.
        m.maj();
        QCOMPARE(m.Label13->text(), refused);
        QCOMPARE(m.Label6[0]->text(), QString("61% - T"));
        m.maj();
        QCOMPARE(m.Label13->text(), refused);
    }

    // Types a personal-list name into Text2, confirms it, and checks the count, persomulti, the
    // name stored for row 7 and whether a message shows.
    void personalList_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("message");
        // Three lines with one empty count as 3 and keep the list single-solution.
        QTest::newRow("three lines, one empty") << "perso.txt" << QByteArray("AB;BA\r\n\r\nCD;DC\r\n") << "3" << false
                                                << true << false;
        // One line of two solutions gives a count of 1 and persomulti true. With a blank line
        // after it, the count is 2 and persomulti false.
        QTest::newRow("two solutions") << "perso.txt" << QByteArray("ABC;CAB;BAC\r\n") << "1" << true << true << false;
        QTest::newRow("blank last line") << "perso.txt" << QByteArray("ABC;CAB;BAC\r\n\r\n") << "2" << false << true
                                         << false;
        // A missing file is still stored, but shows no count and gives a message.
        QTest::newRow("missing file") << "absent.txt" << QByteArray() << "" << false << true << true;
        // A name reaching out of listes, or with a letter hist.dat cannot hold, is refused and not
        // stored.
        QTest::newRow("name leaving listes") << "../anne/hist.dat" << QByteArray() << "" << false << false << true;
        QTest::newRow("a letter hist.dat cannot hold") << QString::fromUtf8("Śista.txt") << QByteArray("AB;BA\r\n")
                                                       << "" << false << false << true;
    }
    void personalList() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, count);
        QFETCH(bool, multi);
        QFETCH(bool, stored);
        QFETCH(bool, message);
        if (!bytes.isEmpty()) QVERIFY(writeBytes("listes/" + name, bytes));
        // The history result for the design name perso.txt, which row 7 shows before any name is
        // typed.
        QVERIFY(writeLines("anne/hist.dat", {"01/02/2020 - 10:00 - 50% - T - perso.txt"}));
        Form3 &m = open();
        // Command15(2) opens the group whose row 7 is the personal list, with Text2 and its OK
        // button Command16.
        click("Command15(2)");
        QVERIFY(shown(m.Text2) && shown(m.Command16));
        QCOMPARE(m.Label6[7]->text(), QString("50% - T")); // the design name, perso.txt
        m.Text2->setText(name);
        QTest::keyClick(m.Text2, Qt::Key_Return); // Enter presses "OK"
        QCOMPARE(m.Label4[7]->text(), count);
        QCOMPARE(m.persomulti, multi);
        // A refused name leaves the stored entry at perso.txt.
        QCOMPARE(m.fichiers["autres"][7], stored ? name : QString("perso.txt"));
        QCOMPARE(!m.Label13->text().isEmpty(), message);
        // A newly stored name must not keep perso.txt's result.
        if (stored && name != "perso.txt") QVERIFY(m.Label6[7]->text().isEmpty());
    }

    // persomulti, once set by OK on the two-solution perso.txt, must survive leaving and reopening
    // the group.
    void personalListKeepsItsKindAcrossGroups() {
        QVERIFY(writeLines("listes/perso.txt", {"ABC;CAB;BAC"}));
        QVERIFY(writeLines("listes/invar.txt", rows(3)));
        Form3 &m = open();
        click("Command15(2)");
        // OK with the name as it stands, perso.txt, which holds one two-solution line.
        m.Command16->click();
        QVERIFY(m.persomulti);
        click("Command1");
        click("Command15(2)");
        QVERIFY(m.persomulti);
        m.Text2->setText("autre.txt"); // typed, not confirmed: the row still drills perso.txt
        m.Command14[7]->click();
        // The personal row drills in the multi-solution window, on the file last confirmed.
        QVERIFY(m.multi().isVisible());
        QCOMPARE(m.multi().fich, QString("listes/perso.txt"));
        m.multi().quitter->click();
        m.Command14[0]->click(); // every row of the group in the multi-solution window
        QVERIFY(m.multi().isVisible());
        QCOMPARE(m.multi().fich, QString("listes/invar.txt"));
    }

    // "Tout" on the vb6 row.
    void startWholeListAndReturn() {
        QVERIFY(writeLines("listes/vb6.txt", rows(5)));
        Form3 &m = open();
        click("Command1");
        m.Command14[3]->click();
        // Whole-list drill: toue "T", no typ, and the row's title as nombase.
        QCOMPARE(m.toue, QString("T"));
        QCOMPARE(m.typ, QString());
        QCOMPARE(m.nombase, QString("Verbes 6L"));
        // Starting makes an empty revision file named rev- plus the list name in the user folder.
        QVERIFY(QFileInfo("anne/rev-vb6.txt").isFile());
        QCOMPARE(QFileInfo("anne/rev-vb6.txt").size(), 0);
        Form1 &w = m.form1();
        QVERIFY(w.isVisible());
        // The menu hides while the drill window is up and comes back when it quits.
        QVERIFY(!m.isVisible());
        QCOMPARE(w.fich, QString("listes/vb6.txt"));
        QCOMPARE(w.Label7->text(), QString("Verbes 6L"));
        // All five lines are drawn: a whole list is not sampled.
        QCOMPARE(w.pool.nbtirages(), 5);
        w.quitter->click();
        QVERIFY(!w.isVisible());
        QVERIFY(m.isVisible());
        QVERIFY(g_errors.isEmpty());
    }

    // Part, revision, "rallong" and sampled duo starts, each closed before the next.
    void startsOfEveryKind() {
        QVERIFY(writeLines("listes/vb6_b.txt", rows(2)));
        QVERIFY(writeLines("listes/7l_duos_purs.txt", multiRows(81)));
        QVERIFY(writeLines("listes/rallonge_av_7a8L.txt", rows(2)));
        QVERIFY(writeLines("anne/rev-vb6.txt", {"T000;S000"}));
        Form3 &m = open();
        click("Command1");
        // A part start leaves toue empty, drills the part's own file and keeps the row's title.
        m.comb[3]->click(); // part b of "Verbes 6L"
        QCOMPARE(m.toue, QString());
        QCOMPARE(m.form1().fich, QString("listes/vb6_b.txt"));
        QCOMPARE(m.form1().Label7->text(), QString("Verbes 6L"));
        m.form1().quitter->click();

        // Command22 drills the revision file, which holds one line, with toue "R".
        m.Command22[3]->click(); // the revision file itself
        QCOMPARE(m.toue, QString("R"));
        QCOMPARE(m.form1().fich, QString("anne/rev-vb6.txt"));
        QCOMPARE(m.form1().pool.nbtirages(), 1);
        m.form1().quitter->click();

        click("Command15(1)");
        m.Command14[0]->click();
        QCOMPARE(m.typ, QString("rallong"));
        m.form1().quitter->click();

        click("Command7(5)");
        // 81 lines exceed the duo sample of 5 series × 16 = 80, so the start goes ahead in the
        // multi window.
        m.Command6[0]->click(); // 81 duos against a sample of 80
        QCOMPARE(m.toue, QString("E"));
        QVERIFY(m.multi().isVisible());
        QCOMPARE(m.multi().pool.nbtirages(), int(reglages_.nbechduo));
        QCOMPARE(int(reglages_.nbechduo), 80);
        m.multi().quitter->click();
        QVERIFY(g_errors.isEmpty());
    }

    // A refused sample sets toue and nombase, but makes no revision file and starts no drill.
    void refusedSample() {
        QVERIFY(writeLines("listes/3lc.txt", rows(150)));
        Form3 &m = open();
        click("Command1");
        m.Command6[0]->click();
        QCOMPARE(m.Label13->text(), QString::fromUtf8("La taille de l'échantillon dépasse la taille de la base !"));
        QCOMPARE(m.toue, QString("E"));
        QCOMPARE(m.nombase, QString::fromUtf8("LChère 3L"));
        QVERIFY(!QFile::exists("anne/rev-3lc.txt"));
        // form1Loaded is checked first, so the check does not build a Form1 that was never made.
        QVERIFY(!m.form1Loaded() || !m.form1().isVisible());
        QVERIFY(m.isVisible());
    }

    // "Echantillon" weighs a list against the sample size of its row's kind,
    // by solutions a draw: with two series a sample, 60, 32, 20, 16 and 10
    // draws. A list of just that many lines is refused; one line more starts.
    void sampleSizeByKind_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("solutions"); // by line of the list
        QTest::addColumn<int>("size");
        // Row 6 of the duo group holds one solution a line, so it is weighed as a uni list: 2 × 30
        // = 60.
        QTest::newRow("uni, in a group of duos") << "Command7(5)" << 6 << "7l_duos_sanstirage.txt" << 1 << 60;
        QTest::newRow("duo") << "Command7(5)" << 0 << "7l_duos_purs.txt" << 2 << 32;
        QTest::newRow("trio") << "Command7(7)" << 0 << "7l_trios_purs.txt" << 3 << 20;
        QTest::newRow("quatuor") << "Command7(8)" << 0 << "7l_quatuors_purs.txt" << 4 << 16;
        QTest::newRow("quintet") << "Command7(8)" << 4 << "7l_quintets_purs.txt" << 5 << 10;
    }
    void sampleSizeByKind() {
        QFETCH(QString, group);
        QFETCH(int, row);
        QFETCH(QString, file);
        QFETCH(int, solutions);
        QFETCH(int, size);
        auto list = [solutions](int n) {
            QStringList l;
            for (int i = 0; i < n; ++i) {
                QString line = QStringLiteral("D%1").arg(i, 3, 10, QChar('0'));
                for (int s = 0; s < solutions; ++s) line += QStringLiteral(";%1%2").arg(QChar('A' + s)).arg(i);
                l << line;
            }
            return l;
        };
        // The fourth setting, 2, gives the two series the sizes rest on.
        QVERIFY(writeLines("anne/settings.dat", {"95", "80", "8", "2", "1"}));
        QVERIFY(writeLines("listes/" + file, list(size)));
        Form3 &m = open();
        click(group);
        QCOMPARE(m.Label4[row]->text(), QString::number(size));
        m.Command6[row]->click();
        QCOMPARE(m.Label13->text(), QString::fromUtf8("La taille de l'échantillon dépasse la taille de la base !"));
        QVERIFY(m.isVisible());
        QVERIFY(!m.form1().isVisible() && !m.multi().isVisible());
        // A refused sample makes no revision file.
        QVERIFY(!QFile::exists("anne/rev-" + file));

        QVERIFY(writeLines("listes/" + file, list(size + 1)));
        click(group); // the count is read anew
        QCOMPARE(m.Label4[row]->text(), QString::number(size + 1));
        m.Command6[row]->click();
        QVERIFY2(m.Label13->text().isEmpty(), qPrintable(m.Label13->text()));
        QVERIFY(!m.isVisible());
        // One solution a line drills in Form1, more in the multi window.
        DrillWindow &w = solutions == 1 ? static_cast<DrillWindow &>(m.form1()) : m.multi();
        QVERIFY(w.isVisible());
        QCOMPARE(m.toue, QString("E"));
        QCOMPARE(w.fich, "listes/" + file);
        // The sample draws exactly size lines of the size + 1: 60 of 61 for the uni row.
        QCOMPARE(w.pool.nbtirages(), size);
        QVERIFY(g_errors.isEmpty());
    }

    // A list that cannot be drilled: one message, nothing started, no file made.
    void listThatCannotBeStarted_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("inMessage");
        // A missing file's error names the list and the reason.
        QTest::newRow("missing") << QByteArray() << "3lc.txt : fichier ou dossier introuvable";
        QTest::newRow("not a list") << QByteArray("ABC;CAB\r\nno separator\r\n") << "3lc.txt";
    }
    void listThatCannotBeStarted() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, inMessage);
        if (!bytes.isEmpty()) QVERIFY(writeBytes("listes/3lc.txt", bytes));
        Form3 &m = open();
        click("Command1");
        m.Command14[0]->click();
        QCOMPARE(g_errors.size(), 1);
        QVERIFY2(g_errors[0].contains(inMessage), qPrintable(g_errors[0]));
        QVERIFY(m.isVisible());
        QVERIFY(!m.form1().isVisible());
        // A file that exists but is no list still gets its revision file; a missing one does not.
        QCOMPARE(QFile::exists("anne/rev-3lc.txt"), !bytes.isEmpty());
    }

    // "Echantillon" on a list that could not be counted when its group
    // opened says what "Tout" says: the list cannot be read, and why. It is
    // no empty list, too small for a sample.
    void sampleOfAListThatCannotBeRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe" << QString::fromUtf8("c'est un tube nommé, pas un fichier");
        QTest::newRow("device") << "device" << QString::fromUtf8("c'est un périphérique, pas un fichier");
        QTest::newRow("missing") << "missing" << QString::fromUtf8("fichier ou dossier introuvable");
    }
    void sampleOfAListThatCannotBeRead() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // A named pipe in the list's place; the symlink below puts a device there instead.
        if (kind == "pipe") QCOMPARE(mkfifo("listes/3lt.txt", 0600), 0);
        if (kind == "device") QVERIFY(QFile::link("/dev/zero", "listes/3lt.txt"));
        Form3 &m = open();
        click("Command1");
        QVERIFY(m.Label4[1]->text().isEmpty()); // "Mots 3L", not counted
        m.Command14[1]->click();                 // "Tout"
        m.Command6[1]->click();                  // "Echantillon"
        // "Tout" and "Echantillon" each report once, in the same words, and the message line stays
        // empty rather than showing a sample refusal.
        QCOMPARE(g_errors.size(), 2);
        QCOMPARE(g_errors[1], g_errors[0]);
        QCOMPARE(g_errors[1], QString::fromUtf8("Cette liste ne peut pas être lue.\nlistes/3lt.txt : ") + reason);
        QVERIFY2(m.Label13->text().isEmpty(), qPrintable(m.Label13->text()));
        QVERIFY(!QFile::exists("anne/rev-3lt.txt"));
        QVERIFY(m.isVisible());
        QVERIFY(!m.form1Loaded() || !m.form1().isVisible());
    }

    // The personal list's name holds its revision file's too, "rev-" and
    // the name: 251 bytes at most, counted in bytes ("é" takes two). Its
    // "OK" and its start buttons ask the same.
    void personalListNameLength_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // 247 + 4 = 251 bytes passes and 248 + 4 = 252 fails; with "rev-", 251 makes 255.
        QTest::newRow("251 bytes") << QString(247, u'a') + ".txt" << true;
        QTest::newRow("252 bytes") << QString(248, u'a') + ".txt" << false;
        // 123 two-byte letters and "a.txt" make 246 + 5 = 251 bytes. 124 of them and ".txt" make
        // 252, both in 128 characters.
        QTest::newRow("251 bytes in 128 characters") << QString(123, u'\u00e9') + "a.txt" << true;
        QTest::newRow("252 bytes in 128 characters") << QString(124, u'\u00e9') + ".txt" << false;
    }
    void personalListNameLength() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // Only an accepted name gets a list, so it can be drilled at once.
        if (accepted) QVERIFY(writeLines("listes/" + name, rows(3)));
        Form3 &m = open();
        click("Command15(2)");
        m.Text2->setText(name);
        m.Command16->click(); // "OK"
        if (accepted) {
            QVERIFY2(m.Label13->text().isEmpty(), qPrintable(m.Label13->text()));
            QCOMPARE(m.fichiers["autres"][7], name);
            QCOMPARE(m.Label4[7]->text(), QString("3"));
            m.Command14[7]->click();
            QVERIFY(m.form1().isVisible());
            QCOMPARE(m.form1().fich, "listes/" + name);
            QVERIFY(QFileInfo("anne/rev-" + name).isFile());
            QVERIFY(g_errors.isEmpty());
            return;
        }
        const QString refused = m.Label13->text();
        QVERIFY2(refused.contains(QString::fromUtf8("trop long pour un nom de fichier (251 octets au plus")),
                 qPrintable(refused));
        QCOMPARE(m.fichiers["autres"][7], QString("perso.txt"));
        // The group opened again takes the name as typed: "Tout" refuses it
        // as "OK" did.
        setCaption(m.Label13, QString());
        click("Command15(2)");
        m.Command14[7]->click();
        QCOMPARE(m.Label13->text(), refused);
        QVERIFY(!m.form1Loaded() || !m.form1().isVisible());
        QVERIFY(QDir("anne").entryList(QDir::Files).contains("hist.dat"));
        // Two files and no more: the refused name made no revision file.
        QCOMPARE(QDir("anne").entryList(QDir::Files).size(), 2); // settings.dat and hist.dat, nothing made
    }

    // A message that quotes a very long name stays whole, its reason in
    // sight: the name is shortened in its middle, not the message cut.
    // Names of "W", the widest letter, are the hardest case.
    void longNamesInMessages_data() {
        // Which way the long name reaches a message; reason is the text that must stay in sight.
        QTest::addColumn<QString>("walk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a personal-list name too long") << "refused"
                                                       << QString::fromUtf8("trop long pour un nom de fichier");
        QTest::newRow("a personal list missing") << "missing"
                                                 << QString::fromUtf8("fichier ou dossier introuvable");
        QTest::newRow("its start, in a message box") << "start"
                                                     << QString::fromUtf8("fichier ou dossier introuvable");
        QTest::newRow("the welcome of a long user name") << "welcome"
                                                         << QString::fromUtf8("Bon entraînement !");
    }
    void longNamesInMessages() {
        QFETCH(QString, walk);
        QFETCH(QString, reason);
        // A user of 255 Ws; the welcome must begin with the name yet still end in its closing
        // words.
        if (walk == "welcome") {
            const QString user(255, u'W');
            QVERIFY(QDir().mkpath(user));
            QVERIFY(writeLines(user + "/settings.dat", {"95", "80", "8", "5", "1"}));
            QVERIFY(writeBytes(user + "/hist.dat", {}));
            Form3 &m = open(user);
            QVERIFY2(m.Label11->text().contains(reason), qPrintable(m.Label11->text()));
            QVERIFY2(m.Label11->text().startsWith("Bienvenue WWW"), qPrintable(m.Label11->text()));
            QVERIFY2(showsMessageWhole(m.Label11), qPrintable(m.Label11->text()));
            return;
        }
        Form3 &m = open();
        click("Command15(2)");
        // 248 Ws and ".txt" make 252 bytes and are refused. 247 make 251, accepted by length, but
        // the file is missing.
        m.Text2->setText(QString(walk == "refused" ? 248 : 247, u'W') + ".txt");
        m.Command16->click();
        if (walk == "start") {
            m.Command14[7]->click();
            QCOMPARE(g_errors.size(), 1);
            const QString &shown = g_errors[0];
            QVERIFY2(shown.contains(reason) && shown.contains("listes/WWW") && shown.contains("WWW.txt"),
                     qPrintable(shown));
            // No run of characters without a space may exceed kLongestMessageWord, so the box can
            // break the line.
            QVERIFY2(longestWord(shown) <= kLongestMessageWord, qPrintable(shown));
            return;
        }
        const QString shown = m.Label13->text();
        QVERIFY2(shown.contains(reason) && shown.contains("WWW.txt"), qPrintable(shown));
        QVERIFY2(showsMessageWhole(m.Label13), qPrintable(shown));
    }

    // A non-empty folder holds the revision file's name, so that file cannot be made there.
    void revisionFileThatCannotBeMade() {
        QVERIFY(writeLines("listes/3lc.txt", rows(3)));
        QDir().mkpath("anne/rev-3lc.txt/x"); // a folder holds the name
        Form3 &m = open();
        click("Command1");
        m.Command14[0]->click();
        QCOMPARE(g_errors.size(), 1);
        // One error naming the revision file, and the menu stays up with no drill shown.
        QVERIFY(g_errors[0].contains("rev-3lc.txt"));
        QVERIFY(m.isVisible());
        QVERIFY(!m.form1().isVisible());
    }

    void learningBoxUnlocksTheThreshold() {
        // form1() is taken before the clicks, so the window whose field is checked already exists.
        Form3 &m = open();
        Form1 &w = m.form1();
        // A click near the left edge at mid-height toggles the box; each toggle turns seuiltxt on
        // or off with it.
        QTest::mouseClick(m.app, Qt::LeftButton, {}, QPoint(5, m.app->height() / 2));
        QVERIFY(m.app->isChecked());
        QVERIFY(w.seuiltxt->isEnabled());
        QTest::mouseClick(m.app, Qt::LeftButton, {}, QPoint(5, m.app->height() / 2));
        QVERIFY(!w.seuiltxt->isEnabled());
    }

    void hooksAndTheEnd() {
        Form3 &m = open();
        click("Command1");
        // With no options hook set, clicking must do nothing and must not fail.
        m.Command12->click(); // no options window yet: nothing happens
        // -1 tells apart a hook never called from one called with index 0.
        int options = 0, about = 0, pictures = -1, history = -1;
        QList<int> hovered;
        m.options = [&] { ++options; };
        m.aPropos = [&] { ++about; };
        m.imagesReference = [&](int i) { pictures = i; };
        m.historique = [&](int r) { history = r; };
        m.survol = [&](QWidget *, int r) { hovered << r; };
        m.Command12->click();
        m.Command13->click();
        // The bar button with index 1 calls imagesReference with 1, and a click on Label6[4] calls
        // historique with 4.
        m.Command11[1]->click();
        QTest::mouseClick(m.Label6[4], Qt::LeftButton);
        // Hovering reports the row index, 2 for a "Tout" and 5 for a row name.
        QTest::mouseMove(m.Command14[2], QPoint(3, 3));
        QTest::mouseMove(m.Label1[5], QPoint(2, 2));
        QCOMPARE(options, 1);
        QCOMPARE(about, 1);
        QCOMPARE(pictures, 1);
        QCOMPARE(history, 4);
        // Only the last two hovers are compared, since other moves may be reported first.
        QCOMPARE(hovered.mid(hovered.size() - 2), (QList<int>{2, 5}));
        // Command10 calls terminer, and closing the window calls it again, for a count of 2.
        m.Command10->click();
        QCOMPARE(quits_, 1);
        m.close();
        QCOMPARE(quits_, 2);
    }
};

// Makes the QApplication the widgets need and runs every private slot, each data-driven one once
// per data row.
QTEST_MAIN(TestMenuWindow)
#include "test_menu_window.moc"
