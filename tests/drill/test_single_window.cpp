/*
 * Drives the single-solution window Form1 through key presses, mouse clicks and direct calls to
 * its click and timer handlers, then checks what the player would see: the current row
 * (casecourante), box colours, texts, score labels and the files written in the user folder. Each
 * test builds a window from a few list lines with open(), which hands them to openWindow from
 * DrillWindowTest under the name "essai.txt". Settings held in host_ and reglages_ (mode, list
 * type, sound) are set before open() in the tests that use them. Timer handlers such as
 * Timer3_Timer are called by hand, so each call stands for one tick and the time verdicts never
 * wait on a real clock.
 */
#include "common/clock.h"
#include "common/linefile.h"
#include "drill/single_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "support/drill_window_test.h"
#include "support/typing.h"

using namespace tv;
using namespace tv::drillcolors;

// The single-solution window as the player works it. Every test runs in a
// fresh data folder with the user "demo"; the draws are put in a known
// order by a random source that always picks the first candidate.
class TestSingleWindow : public DrillWindowTest {
    Q_OBJECT

    std::unique_ptr<Form1> open(const QStringList &lines) { return openWindow<Form1>(lines, "essai.txt"); }
    // The row showing a draw.
    static int rowOf(Form1 &w, const QString &draw) {
        // Only the 30 rows of a series are scanned; -1 means the draw is not shown in this series.
        for (int r = 0; r < 30; ++r)
            if (w.tirage[r]->text() == draw) return r;
        return -1;
    }
    // Builds n lines with two-digit numbers, e.g. i = 7 gives "T07;S07", so each draw has a
    // solution that is easy to type and to recognise.
    static QStringList rows(int n) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << QStringLiteral("T%1;S%1").arg(i, 2, 10, QChar('0'));
        return l;
    }

private slots:
    // Qt calls these around the whole case and around each test; the base class prepares and
    // removes the data folder the tests work in.
    void initTestCase() { startCase(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }
    void cleanupTestCase() { endCase(); }

    // With 40 lines a series fills all 30 rows, so Up in row 0 wraps to row 29 and Down in row 29
    // wraps back to row 0; only the current draw takes kDrawCurrent, the one left goes back to
    // kDrawRest.
    void rowsWrapWithTheKeys() {
        std::unique_ptr<Form1> w(open(rows(40)));
        QVERIFY(w);
        QCOMPARE(w->focusWidget(), w->solution[0]);
        QTest::keyClick(w->solution[0], Qt::Key_Up);
        QCOMPARE(w->casecourante, 29);
        QCOMPARE(backColor(w->tirage[29]), bgr(kDrawCurrent));
        QCOMPARE(backColor(w->tirage[0]), bgr(kDrawRest));
        QTest::keyClick(w->solution[29], Qt::Key_Down);
        QCOMPARE(w->casecourante, 0);
        QTest::keyClick(w->solution[0], Qt::Key_Return); // Enter does what Down does
        QCOMPARE(w->casecourante, 1);
        QCOMPARE(w->focusWidget(), w->solution[1]);
    }

    // The draw AEINRST has 7 letters: a normal list stops the answer at that length, so the 8th
    // letter of "satinera" is dropped with one beep, while the "rallong" type takes all 8; letters
    // are shown in capitals.
    void lengthLimitAndCapitals_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("one letter too many") << "" << "satinera" << "SATINER" << 1;
        QTest::newRow("extension list has no limit") << "rallong" << "satinera" << "SATINERA" << 0;
        QTest::newRow("accents pass unchanged") << "" << u"é"_qs << u"é"_qs << 0;
    }
    void lengthLimitAndCapitals() {
        QFETCH(QString, typ);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        // The list type is set before the window is opened.
        host_.type = typ;
        std::unique_ptr<Form1> w(open({"AEINRST;SATINER"}));
        QVERIFY(w);
        const int before = beepCount();
        typeText(w->solution[0], typed);
        QCOMPARE(w->solution[0]->text(), shown);
        QCOMPARE(beepCount() - before, beeps);
    }

    // Enter in the typing area goes to the default button valider, which writes the capitalised
    // text into the current row, empties the area, keeps the focus there and moves the current row
    // down.
    void typingAreaAndValider() {
        std::unique_ptr<Form1> w(open(rows(3)));
        QVERIFY(w);
        w->moveFocus(w->recherche);
        QCOMPARE(w->defaultButton(), w->valider);
        typeText(w->recherche, "s00");
        QTest::keyClick(w->recherche, Qt::Key_Return);
        QCOMPARE(w->solution[0]->text(), "S00");
        QVERIFY(w->recherche->text().isEmpty());
        QCOMPARE(w->focusWidget(), w->recherche);
        QCOMPARE(w->casecourante, 1); // the next Enter fills the next row
        QCOMPARE(backColor(w->tirage[1]), bgr(kDrawCurrent));
        QCOMPARE(backColor(w->solution[1]), bgr(kAnswerCurrent));
        typeText(w->recherche, "s01");
        QTest::keyClick(w->recherche, Qt::Key_Return);
        QCOMPARE(w->solution[1]->text(), "S01");
        // on an empty row every typed letter goes again, with a beep
        w->casecourante = 5;
        const int before = beepCount();
        typeText(w->recherche, "a");
        QVERIFY(w->recherche->text().isEmpty());
        QCOMPARE(beepCount(), before + 1);
    }

    // F8 after a correction, from whichever row the player was in: the new
    // series starts in row 0, and the typing area fills it.
    void newSeriesFromAnyRow_data() {
        // A middle row and row 29, the last one, which would wrap if the row count were simply
        // moved on.
        QTest::addColumn<int>("from");
        QTest::newRow("row 11") << 11;
        QTest::newRow("the last row") << 29;
    }
    void newSeriesFromAnyRow() {
        QFETCH(int, from);
        std::unique_ptr<Form1> w(open(rows(40)));
        QVERIFY(w);
        // The click puts the focus in that row, F12 corrects the series and F8 opens a new one.
        QTest::mouseClick(w->solution[from], Qt::LeftButton);
        QTest::keyClick(w->solution[from], Qt::Key_F12);
        QTest::keyClick(w->solution[from], Qt::Key_F8);
        QCOMPARE(w->focusWidget(), w->solution[0]);
        QCOMPARE(w->casecourante, 0);
        QCOMPARE(backColor(w->tirage[0]), bgr(kDrawCurrent));
        QCOMPARE(backColor(w->tirage[from]), bgr(kDrawRest));
        QTest::mouseClick(w->recherche, Qt::LeftButton);
        typeText(w->recherche, "s00");
        QTest::keyClick(w->recherche, Qt::Key_Return);
        QCOMPARE(w->solution[0]->text(), "S00");
        // The answers of the series before are cleared, so the row the player was in is empty
        // again.
        QCOMPARE(w->solution[from]->text(), "");
        QCOMPARE(w->casecourante, 1);
    }

    // The random source decides which of the two draws is in row 0, so the focus goes to the
    // ABCDEF row and the tiles show its six letters.
    void tilesSwap() {
        std::unique_ptr<Form1> w(open({"ABCDEF;FEDCBA", "GH;HG"}));
        QVERIFY(w);
        w->moveFocus(w->solution[w->tirage[0]->text() == "ABCDEF" ? 0 : 1]);
        const int x2 = w->Command1[2]->x(), x5 = w->Command1[5]->x();
        // A first click selects a tile (lettre holds its index) and a second click swaps the two
        // tiles' x positions and clears the selection to -1.
        QTest::mouseClick(w->Command1[2], Qt::LeftButton);
        QCOMPARE(w->lettre, 2);
        QTest::mouseClick(w->Command1[5], Qt::LeftButton);
        QCOMPARE(w->Command1[2]->x(), x5);
        QCOMPARE(w->Command1[5]->x(), x2);
        QCOMPARE(w->lettre, -1);
        QCOMPARE(backColor(w->solution[w->casecourante]), bgr(kAnswerCurrent)); // marked again
        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
        // A six-letter draw leaves tile 8 empty, so after selecting tile 0 this click moves
        // nothing and tile 0 stays at its laid-out x.
        QTest::mouseClick(w->Command1[8], Qt::LeftButton); // an empty tile: nothing moves
        QCOMPARE(w->Command1[0]->x(), tw(6480));
        QCOMPARE(w->lettre, -1);
        w->moveFocus(w->solution[w->casecourante]);
        w->Command2_Click(); // the next row lays the tiles out again
        QCOMPARE(w->Command1[2]->x(), x2);
    }

    // Each Command3 click moves on to the next of five fonts in this order and shows its number,
    // 2, 3, 4, 5 and then 1 again; row 4 of the draws and row 29 of the answers are sampled to
    // show every row changes.
    void fontsInTurn() {
        std::unique_ptr<Form1> w(open({"AB;BA"}));
        QVERIFY(w);
        const QStringList fonts{"Arial", "Verdana", "Times New Roman", "Lucida Sans", "Georgia"};
        const QStringList numbers{"2", "3", "4", "5", "1"};
        for (int i = 0; i < 5; ++i) {
            w->Command3_Click();
            QCOMPARE(w->tirage[4]->font().family(), fonts[i]);
            QCOMPARE(w->solution[29]->font().family(), fonts[i]);
            QCOMPARE(w->police->text(), numbers[i]);
        }
    }

    // Command5 pauses: its text becomes "Reprendre", timers 1 and 2 stop, the typing area is
    // disabled and typed letters do not reach the answers, yet F12 still corrects and then
    // disables corriger.
    void pauseKeepsAnswersReadOnly() {
        std::unique_ptr<Form1> w(open(rows(3)));
        QVERIFY(w);
        w->Command5_Click();
        QCOMPARE(w->Command5->text(), "Reprendre");
        QVERIFY(!w->Timer1.isActive() && !w->Timer2.isActive());
        QVERIFY(!w->recherche->isEnabled());
        typeText(w->solution[0], "x");
        QVERIFY(w->solution[0]->text().isEmpty());
        QTest::keyClick(w->solution[0], Qt::Key_F12); // the correction still runs
        QVERIFY(!w->corriger->isEnabled());
        // Resuming after that correction starts Timer2 again, but Timer1 stays off because the
        // series was already closed.
        w->Command5_Click();
        QVERIFY(!w->Timer1.isActive()); // no series open: the countdown stays off
        QVERIFY(w->Timer2.isActive());
        QVERIFY(w->recherche->isEnabled());
        QVERIFY(!w->solution[0]->isReadOnly());
    }

    // Mode "R" enables Command4, which switches to time mode: the threshold is read in seconds and
    // set to 5.
    void timeModeVerdicts() {
        host_.mode = "R";
        std::unique_ptr<Form1> w(open({"AB;BA"}));
        QVERIFY(w);
        QVERIFY(w->Command4->isEnabled());
        w->moveFocus(w->recherche); // pressing the button takes the focus
        w->Command4_Click();
        QCOMPARE(w->Label6->text(), "secondes.");
        QCOMPARE(w->seuiltxt->text(), "5");
        struct Visit {
            QString typed;
            int seconds;
            QString voyant;
            int etat;
        };
        // Each visit enters row 0, gives v.seconds ticks, types and leaves; the verdict comes on
        // leaving. Per these rows, "BA" after 4 ticks is OK and state 1, 5 ticks reach the
        // threshold and give NON, a wrong word gives NON, and once a visit gave NON a later "BA"
        // after 1 tick still gives NON.
        const QList<Visit> visits{{"BA", 4, "OK", 1}, {"BA", 5, "NON", 0}, {"BA", 1, "NON", 0}, {"AB", 1, "NON", 0}};
        for (const Visit &v : visits) {
            w->moveFocus(w->solution[0]);
            QVERIFY(w->Timer3.isActive());
            for (int s = 0; s < v.seconds; ++s) w->Timer3_Timer();
            w->solution[0]->setText(v.typed);
            w->moveFocus(w->recherche);
            QCOMPARE(w->voyant->text(), v.voyant);
            QCOMPARE(w->etatligne[0], v.etat);
        }
        // A second click leaves time mode: the labels go back to eliminating a word after a number
        // of successes, with threshold 1.
        w->Command4_Click();
        QCOMPARE(w->Label5->text(), QString::fromUtf8("Eliminer un mot après"));
        QCOMPARE(w->Label6->text(), QString::fromUtf8("réussites."));
        QCOMPARE(w->seuiltxt->text(), "1");
    }

    // Only the last visit of a box counts: the box clock starts again at
    // every row entered, it does not carry the seconds of the row left.
    void boxClockStartsAgainInEachRow() {
        host_.mode = "R";
        std::unique_ptr<Form1> w(open({"T00;S00", "T01;S01", "T02;S02"}));
        QVERIFY(w);
        w->Command4_Click();
        QCOMPARE(w->seuiltxt->text(), "5");
        w->moveFocus(w->solution[0]);
        // Row 0 gets 3 ticks and is left empty, which gives NON; row 1 then gets 3 ticks of its
        // own, so its right answer is OK at 3 < 5, where carrying row 0's seconds would have made
        // 6 and failed.
        for (int s = 0; s < 3; ++s) w->Timer3_Timer();
        w->moveFocus(w->solution[1]); // row 0 left empty
        QCOMPARE(w->voyant->text(), "NON");
        for (int s = 0; s < 3; ++s) w->Timer3_Timer();
        // affiches maps a row to its entry in the pool, so this types the expected solution
        // whatever the draw order.
        w->solution[1]->setText(w->pool.sol(w->affiches[1]));
        w->moveFocus(w->solution[2]);
        QCOMPARE(w->voyant->text(), "OK");
        QCOMPARE(w->etatligne.mid(0, 2), (QList<int>{0, 1}));
    }

    // F12 judges row 0, the row holding the focus, with 1 tick below the threshold of 5, so it is
    // OK and that draw leaves the pool at the correction, leaving T01.
    void timeModeJudgesTheRowTheFocusIsIn() {
        host_.mode = "R";
        std::unique_ptr<Form1> w(open({"T00;S00", "T01;S01"}));
        QVERIFY(w);
        w->Command4_Click();
        w->solution[0]->setText("S00");
        w->Timer3_Timer();
        QTest::keyClick(w->solution[0], Qt::Key_F12); // row 0 has the focus, row 1 is the last shown
        QCOMPARE(w->voyant->text(), "OK");
        QCOMPARE(w->pool.tirageList(), QStringList{"T01"}); // row 0 found in time and eliminated
    }

    // The focus that a new series puts into row 0 leaves the box of the
    // series before: that judges nothing, and every row can be found in time.
    void newSeriesJudgesNoRowInTimeMode() {
        host_.mode = "R";
        std::unique_ptr<Form1> w(open({"T00;S00", "T01;S01", "T02;S02"}));
        QVERIFY(w);
        w->Command4_Click();
        w->moveFocus(w->solution[2]);
        // F12 then F8 from row 2 leaves corriger enabled for the new series, and moving the focus
        // into row 0 leaves the states of rows 0 to 2 at -1, i.e. not judged.
        QTest::keyClick(w->solution[2], Qt::Key_F12);
        QTest::keyClick(w->solution[2], Qt::Key_F8);
        QVERIFY(w->corriger->isEnabled());
        QCOMPARE(w->focusWidget(), w->solution[0]);
        QCOMPARE(w->etatligne.mid(0, 3), (QList<int>{-1, -1, -1}));
        // No tick is given, so every right answer is within the 5 seconds, the score is 3/3 and
        // all three draws leave the pool.
        for (int r = 0; r < 3; ++r) {
            w->moveFocus(w->solution[r]);
            w->solution[r]->setText(w->pool.sol(w->affiches[r]));
        }
        QTest::keyClick(w->solution[2], Qt::Key_F12);
        QCOMPARE(w->score->text(), "3/3");
        QCOMPARE(w->pool.nbtirages(), 0);
    }

    // The hint file is read in pairs, word line then hint line: an empty
    // hint line does not end the search for the words after it.
    void hintPastAnEmptyHintLine() {
        std::unique_ptr<Form1> w(open({"AEILNRT;LATRINE"}));
        QVERIFY(w);
        // The hint file holds pairs: "ABC" with an empty hint, then "LATRINE" with its hint, which
        // must still be found after the empty hint line.
        QVERIFY(tv::writeLines("infosouris.txt", {"ABC", "", "LATRINE", "lieu d'aisances"}));
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        // After the correction both boxes of the row are drawn without a frame.
        QVERIFY(!w->tirage[0]->hasFrame()); // drawn flat
        QVERIFY(!w->solution[0]->hasFrame());
        QCOMPARE(w->tirage[0]->toolTip(), "lieu d'aisances");
        QCOMPARE(w->solution[0]->toolTip(), "lieu d'aisances"); // an empty answer keeps the hint
    }

    // Draw order comes from the random source, so rows are found by their draw; the revision file
    // is created empty so the failures can be appended to it.
    void correctionShowsVerdictsAndKeepsFailures() {
        std::unique_ptr<Form1> w(open({"T00;S00", "T01;S01", "T02;S02"}));
        QVERIFY(w);
        QVERIFY(tv::touchFile("demo/rev-essai.txt"));
        const int r0 = rowOf(*w, "T00"), r1 = rowOf(*w, "T01"), r2 = rowOf(*w, "T02");
        // Row r0 gets the right answer, r1 a wrong one and r2 stays empty, giving 1 right out of
        // 3.
        w->solution[r0]->setText("S00");
        w->solution[r1]->setText("XYZ");
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->score->text(), "1/3");
        QVERIFY(w->score->isVisible());
        // Colours pass through bgr: a right answer gets 0x80FF80, a wrong one 0x8080FF with
        // strike-out and its draw in the tooltip.
        QCOMPARE(backColor(w->solution[r0]), bgr(0x80FF80));
        QCOMPARE(backColor(w->solution[r1]), bgr(0x8080FF));
        QVERIFY(w->solution[r1]->font().strikeOut());
        QCOMPARE(w->solution[r1]->toolTip(), "Tirage: T01");
        QCOMPARE(w->solution[r2]->text(), "T02"); // an empty answer shows the draw
        QVERIFY(!w->solution[r2]->font().strikeOut());
        QCOMPARE(w->tirage[r2]->text(), "S02");   // and the draw box the expected word
        QCOMPARE(backColor(w->tirage[r2]), bgr(0x80FF80));
        // Two lines failed, so the failure total is 2 and both are written to the revision file;
        // only the size is compared here since their order is not fixed.
        QCOMPARE(w->nbftot->text(), "2");
        QCOMPARE(w->tps->text(), "00:00");
        QCOMPARE(w->nbseries->text(), QString::fromUtf8("1 série(s) déjà réalisée(s)."));
        QCOMPARE(bytesOf("demo/rev-essai.txt").size(), QByteArray("T01;S01\r\nT02;S02\r\n").size());
        // The right draw left the pool and the two failures stay for the next series.
        QCOMPARE(w->pool.tirageList(), (QStringList{"T01", "T02"}));

        // the same failures again: counted and written once
        QTest::keyClick(w->solution[0], Qt::Key_F8);
        // F8 enables corriger again; the empty answers fail both lines a second time.
        QVERIFY(w->corriger->isEnabled());
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        // The total stays at 2 and the revision file is unchanged, with either order of the two
        // lines accepted.
        QCOMPARE(w->nbftot->text(), "2");
        const QByteArray rev = bytesOf("demo/rev-essai.txt");
        QVERIFY(rev == "T01;S01\r\nT02;S02\r\n" || rev == "T02;S02\r\nT01;S01\r\n");

        // a new drill starts with no failed line
        QVERIFY(w->commencer("listes\\essai.txt"));
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->nbftot->text(), "3");
    }

    void endOfListWritesTheHistory_data() {
        QTest::addColumn<int>("son");          // the settings record's value
        QTest::addColumn<int>("optionsBox");   // -1: the options window is closed
        QTest::addColumn<bool>("sound");
        QTest::newRow("son on") << 1 << -1 << true;
        QTest::newRow("son off") << 0 << -1 << false;
        QTest::newRow("options box unticked wins") << 1 << 0 << false;
        QTest::newRow("options box ticked wins") << 0 << 1 << true;
    }
    void endOfListWritesTheHistory() {
        QFETCH(int, son);
        QFETCH(int, optionsBox);
        QFETCH(bool, sound);
        // A SonSwitch whose sonCoche answers with the ticked field, set from the optionsBox
        // column.
        struct Box : SonSwitch {
            bool ticked = false;
            bool sonCoche() const override { return ticked; }
        } box;
        box.ticked = optionsBox == 1;
        reglages_.son = int16_t(son);
        std::unique_ptr<Form1> w(open({"T00;S00", "T01;S01"}));
        QVERIFY(w);
        // The switch is only given to the window when the options window counts as open, so with
        // -1 the settings record decides alone.
        if (optionsBox >= 0) w->setSonSwitch(&box);
        QVERIFY(tv::touchFile("demo/rev-essai.txt"));
        // First series: T00 is answered right and leaves the pool, T01 stays empty and fails;
        // after F8 it is answered right, so the pool empties and the list ends.
        w->solution[0]->setText("S00");
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QTest::keyClick(w->solution[0], Qt::Key_F8);
        w->solution[0]->setText("S01");
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->pool.nbtirages(), 0);
        // The history line counts 2 draws with 1 fault, 1/2 right, hence 50%; the list had mode
        // "T".
        QCOMPARE(bytesOf("demo/hist.dat"), QByteArray("14/07/2018 - 20:31 - 50% - T - essai.txt\r\n"));
        QStringList tiles;
        // At the end of the list the tiles spell "BRAVO!" across the buttons.
        for (QPushButton *b : w->Command1) tiles << b->text();
        QCOMPARE(tiles.join(""), "BRAVO!");
        QCOMPARE(backColor(w->Command1[8]), bgr(0x8080FF));
        QCOMPARE(backColor(w->tempstot), bgr(0x0000FF));
        QVERIFY(!w->restart->isEnabled() && !w->corriger->isEnabled());
        QVERIFY(!w->Timer2.isActive());
        QCOMPARE(w->motsleft->text(), "0");
        // APP05.WAV plays only when the sound switch in force is on, as the four rows show.
        QCOMPARE(played_, sound ? QStringList{"APP05.WAV"} : QStringList{});
        QVERIFY(g_errors.isEmpty());
    }

    // A line whose draw is empty: its box takes no letter, it fails once,
    // is recorded, and the list still ends.
    void emptyDrawDoesNotKeepTheDrillGoing() {
        std::unique_ptr<Form1> w(open({"ABC;CAB", ";XYZ"}));
        QVERIFY(w);
        QVERIFY(tv::touchFile("demo/rev-essai.txt"));
        // With two rows, the other row is 1 - abc.
        const int abc = rowOf(*w, "ABC");
        typeText(w->solution[abc], "cab");
        // Letters typed into the row whose draw is empty are refused, so the box stays empty.
        typeText(w->solution[1 - abc], "xyz");
        QCOMPARE(w->solution[1 - abc]->text(), "");
        QTest::keyClick(w->solution[abc], Qt::Key_F12);
        QCOMPARE(w->score->text(), "1/2");
        QCOMPARE(w->nbftot->text(), "1");
        QCOMPARE(w->pool.nbtirages(), 0);
        QCOMPARE(w->Command1[0]->text(), "B"); // "BRAVO!"
        QVERIFY(!w->restart->isEnabled());
        QCOMPARE(bytesOf("demo/hist.dat"), QByteArray("14/07/2018 - 20:31 - 50% - T - essai.txt\r\n"));
        QCOMPARE(bytesOf("demo/rev-essai.txt"), QByteArray(";XYZ\r\n"));
    }

    void unwritableHistoryIsShownNotCelebrated() {
        std::unique_ptr<Form1> w(open({"T00;S00"}));
        QVERIFY(w);
        // Removing the user folder makes the history write fail at the end of the list.
        QDir("demo").removeRecursively(); // the user's folder is gone
        reglages_.son = 1;
        w->solution[0]->setText("S00");
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        // The failure is reported once and the end is not shown: no "BRAVO!" tiles and no sound
        // even with son set to 1.
        QCOMPARE(g_errors.size(), 1);
        QVERIFY(w->Command1[0]->text() != "B");
        QVERIFY(played_.isEmpty());
        QVERIFY(!w->restart->isEnabled());
    }

    void returnAndClose() {
        std::unique_ptr<Form1> w(open(rows(3)));
        QVERIFY(w);
        // close() returns false, so the window stays; only quitter leaves it.
        QVERIFY(!w->close()); // the close box is refused
        QVERIFY(w->isVisible());
        // One Timer2 tick runs before quitting, and quitting then sets chrono back to 0.
        w->Timer2_Timer();
        // Quitting hides the window, counts one return in the host, stops all three timers and
        // resets the series and failure counts shown.
        w->quitter_Click();
        QVERIFY(!w->isVisible());
        QCOMPARE(host_.returns, 1);
        QVERIFY(!w->Timer1.isActive() && !w->Timer2.isActive() && !w->Timer3.isActive());
        QCOMPARE(w->chrono, 0);
        QCOMPARE(w->nbseries->text(), QString::fromUtf8("0 série déjà réalisée."));
        QCOMPARE(w->nbftot->text(), "0");
        QVERIFY(w->corriger->isEnabled()); // the abandoned series is never corrected
    }
};

QTEST_MAIN(TestSingleWindow)
#include "test_single_window.moc"
