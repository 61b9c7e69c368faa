#include "common/clock.h"
#include "common/linefile.h"
#include "drill/multi_window.h"
#include "drill/series.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "support/drill_window_test.h"
#include "support/typing.h"

using namespace tv;
using namespace tv::drillcolors;

namespace {
// n lines "D<i>" with nbcol solutions "W<i><c>" each.
QStringList grid(int nbcol, int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) {
        QString line = QStringLiteral("D%1").arg(i, 2, 10, QChar('0'));
        for (int c = 0; c < nbcol; ++c) line += QStringLiteral(";W%1%2").arg(i).arg(c);
        lines << line;
    }
    return lines;
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}
} // namespace

// The multi-solution window as the player works it. Box b holds row b mod 10
// of column b div 10 + 1. Every test runs in a fresh data folder with the
// user "demo"; a random source that always picks the first candidate shows
// the draws in the pool's order.
class TestMultiWindow : public DrillWindowTest {
    Q_OBJECT

    std::unique_ptr<Multi> open(const QStringList &lines, const QString &name = "essai.txt") {
        return openWindow<Multi>(lines, name);
    }
    // Fills the row's boxes with the words, column 1 first; the boxes
    // past the words are emptied.
    static void answer(Multi &w, int row, const QStringList &words) {
        for (int c = 0; c < w.nbcol(); ++c) w.solution[row + 10 * c]->setText(words.value(c));
    }
    static QString tiles(const Multi &w) {
        QStringList t;
        for (QPushButton *b : w.Command1) t << (b->text().isEmpty() ? QStringLiteral(".") : b->text());
        return t.join("");
    }

private slots:
    void initTestCase() { startCase(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }
    void cleanupTestCase() { endCase(); }

    // The grid's keys for every number of columns: from a box, a key, the
    // box that gets the focus (and the current colours).
    void keyMoves_data() {
        QTest::addColumn<int>("nbcol");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        for (int n = 2; n <= 5; ++n) {
            const int last = 10 * n - 1;
            const int lastCol = 10 * (n - 1);
            auto row = [&](const char *what, int from, Qt::Key key, int to) {
                QTest::addRow("%d columns: %s", n, what) << n << from << int(key) << to;
            };
            row("right to the next column", 3, Qt::Key_Right, 13);
            row("right from the last column to the next row", lastCol + 3, Qt::Key_Right, 4);
            row("right from the last box to the first", last, Qt::Key_Right, 0);
            row("enter as right", lastCol + 3, Qt::Key_Return, 4);
            row("enter from the last box", last, Qt::Key_Return, 0);
            row("left to the previous column", 13, Qt::Key_Left, 3);
            row("left from column 1 to the last column", 4, Qt::Key_Left, lastCol + 4);
            row("down to the next row", 3, Qt::Key_Down, 4);
            row("down from row 9 to the next column", 9, Qt::Key_Down, 10);
            row("down from the last box to the top of its column", last, Qt::Key_Down, lastCol);
            row("up to the previous row", 14, Qt::Key_Up, 13);
            row("up from row 0 to the previous column", 10, Qt::Key_Up, 9);
            row("up from the first box to row 9", 0, Qt::Key_Up, 9);
        }
    }
    void keyMoves() {
        QFETCH(int, nbcol);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        auto w = open(grid(nbcol, 12));
        QVERIFY(w);
        QCOMPARE(w->nbcol(), nbcol);
        w->moveFocus(w->solution[from]);
        QTest::keyClick(w->solution[from], Qt::Key(key));
        QCOMPARE(w->casecourante, to);
        QCOMPARE(w->focusWidget(), w->solution[to]);
        QCOMPARE(backColor(w->solution[to]), bgr(kAnswerCurrent));
        QCOMPARE(backColor(w->tirage[to % 10]), bgr(kDrawCurrent));
        QCOMPARE(backColor(w->solution[from]), bgr(kAnswerRest));
        if (from % 10 != to % 10) QCOMPARE(backColor(w->tirage[from % 10]), bgr(kDrawRest));
    }

    void enterWalksRowsLeftToRight() {
        auto w = open(grid(3, 12));
        QVERIFY(w);
        QList<int> walk{w->casecourante};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(w->solution[w->casecourante], Qt::Key_Return);
            walk << w->casecourante;
        }
        QCOMPARE(walk, (QList<int>{0, 10, 20, 1, 11, 21, 2, 12}));
    }

    // The tiles show the draw of the focused box's row, without its "+",
    // during a page and after its correction.
    void tilesShowTheFocusedRow() {
        QStringList lines = grid(2, 9);
        lines.insert(2, "AEINRST+S;SATINERS;TSARINES");
        auto w = open(lines);
        QVERIFY(w);
        QCOMPARE(tiles(*w), "D00......");
        w->moveFocus(w->solution[12]);
        QCOMPARE(tiles(*w), "AEINRSTS.");
        w->Command1_Click(1);
        w->Command1_Click(3); // a swap, then the next box lays the tiles out again
        QTest::keyClick(w->solution[12], Qt::Key_Down);
        QCOMPARE(tiles(*w), "D02......");
        QCOMPARE(w->Command1[1]->x(), tw(5085 + 840));
        QTest::keyClick(w->solution[13], Qt::Key_F12);
        w->moveFocus(w->solution[6]);
        QCOMPARE(tiles(*w), "D05......");
    }

    void typingIsLimitedByTheRowsDraw() {
        auto w = open(grid(3, 12));
        QVERIFY(w);
        const QString draw = w->tirage[3]->text();
        w->moveFocus(w->solution[23]);
        const int before = beepCount();
        typeText(w->solution[23], QString(draw.size() + 2, 'a'));
        QCOMPARE(w->solution[23]->text(), QString(draw.size(), 'A'));
        QCOMPARE(beepCount() - before, 2);
        w->moveFocus(w->recherche);
        typeText(w->recherche, "abcdefghijklmnop"); // the typing area has no limit
        QCOMPARE(w->recherche->text(), "ABCDEFGHIJKLMNOP");
        QTest::keyClick(w->recherche, Qt::Key_Return); // the box it fills applies its own
        QCOMPARE(w->solution[23]->text(), "ABC");
        QCOMPARE(w->casecourante, 4); // the next box: row 4, column 1
        QCOMPARE(w->focusWidget(), w->recherche);
    }

    // F8 after a correction, from whichever box the player was in: the new
    // page starts in box 0, marked as the current box, and the next word
    // "Valider" drops from the typing area lands there.
    void newPageFromAnyBox_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("from");
        const QStringList three{"AIMNOS;MAISON;MOINAS", "AIRST;TRAIS;TARIS", "EILNS;LINES;NIELS"};
        QTest::newRow("three rows, box 11") << three << 11;
        QTest::newRow("a full page, its last box") << (three + grid(2, 9)) << 19;
        QTest::newRow("five columns, the last box") << (QStringList{"AIMNOS;MAISON;MOINAS;;;X"} + grid(5, 9)) << 49;
        QTest::newRow("the first box") << three << 0;
    }
    void newPageFromAnyBox() {
        QFETCH(QStringList, lines);
        QFETCH(int, from);
        auto w = open(lines);
        QVERIFY(w);
        QTest::mouseClick(w->solution[from], Qt::LeftButton);
        QCOMPARE(w->casecourante, from);
        QTest::keyClick(w->solution[from], Qt::Key_F12);
        QTest::keyClick(w->solution[from], Qt::Key_F8);
        QVERIFY(w->corriger->isEnabled());
        QCOMPARE(w->focusWidget(), w->solution[0]);
        QCOMPARE(w->casecourante, 0);
        QCOMPARE(backColor(w->solution[0]), bgr(kAnswerCurrent));
        QCOMPARE(backColor(w->tirage[0]), bgr(kDrawCurrent));
        if (from != 0) QCOMPARE(backColor(w->solution[from]), bgr(kAnswerRest));
        if (from % 10 != 0) QCOMPARE(backColor(w->tirage[from % 10]), bgr(kDrawRest));

        QTest::mouseClick(w->recherche, Qt::LeftButton);
        QCOMPARE(backColor(w->solution[0]), bgr(kAnswerCurrent));
        const int beeps = beepCount();
        typeText(w->recherche, "maison");
        QTest::keyClick(w->recherche, Qt::Key_Return);
        QCOMPARE(w->solution[0]->text(), "MAISON");
        QCOMPARE(beepCount(), beeps);
        if (from != 0) QCOMPARE(w->solution[from]->text(), "");
        QCOMPARE(w->casecourante, 10);
        QCOMPARE(w->focusWidget(), w->recherche);
    }

    // F12 and F8 act from the typing area, each once.
    void keysFromTheTypingArea() {
        auto w = open(grid(2, 12));
        QVERIFY(w);
        w->moveFocus(w->recherche);
        QTest::keyClick(w->recherche, Qt::Key_F12);
        QVERIFY(!w->corriger->isEnabled());
        QCOMPARE(w->seriesfaites, 1);
        QTest::keyClick(w->recherche, Qt::Key_F12);
        QCOMPARE(w->seriesfaites, 1);
        QTest::keyClick(w->recherche, Qt::Key_F8);
        QVERIFY(w->corriger->isEnabled());
        QCOMPARE(w->nbmots, 40);
    }

    // A page corrected: verdict colours, missed words in place of the wrong
    // answers, what was typed in the draw's tooltip, markers and hints of
    // every box, the failed rows in the revision file, the counters.
    void pageCorrection() {
        QDir().mkpath("listes");
        writeFile("listes/ods5.txt", "BAR\r\n");
        writeFile("listes/inv.txt", "BRA\r\n");
        writeFile("infosouris.txt", "ETA\r\nun etat\r\n");
        auto w = open({"ABR;BAR;BRA", "AET;ETA;TEA;THE", "EST;SET;TES"});
        QVERIFY(w);
        QVERIFY(tv::touchFile("demo/rev-essai.txt"));
        answer(*w, 0, {"BRA", "BAR", "XYZ"});
        answer(*w, 1, {"TEA", "", "HET"});
        answer(*w, 2, {"SET", "SET"});
        for (int i = 0; i < 7; ++i) w->Timer1_Timer();
        QTest::keyClick(w->solution[0], Qt::Key_F12);

        QCOMPARE(backColor(w->temps), bgr(0x0000FF));
        for (QLineEdit *t : w->tirage) QCOMPARE(backColor(t), bgr(0xFFFF80));
        QCOMPARE(backColor(w->solution[0]), bgr(0x80FF80));
        QCOMPARE(w->solution[20]->text(), "XYZ"); // row 0 has two solutions: box 3 untouched
        QCOMPARE(w->solution[1]->text(), "TEA");
        QCOMPARE(w->solution[11]->text(), "ETA");
        QCOMPARE(backColor(w->solution[11]), bgr(0xFFFF80));
        QCOMPARE(w->solution[21]->text(), "THE");
        QCOMPARE(w->tirage[1]->toolTip(), "Vous aviez saisi :  - HET");
        QCOMPARE(w->tirage[0]->toolTip(), "");
        QCOMPARE(backColor(w->solution[12]), bgr(0x80FF80)); // SET typed twice: both green
        QCOMPARE(w->solution[12]->text(), "SET");
        QCOMPARE(w->score->text(), "1/3");
        QCOMPARE(w->nbftotal->text(), "3/9"); // ETA, THE, TES of 9 answers
        QCOMPARE(w->tps->text(), "00:07");
        QVERIFY(w->score->isVisible() && w->tps->isVisible());
        QCOMPARE(w->nbseries->text(), QString::fromUtf8("1 série(s) déjà réalisée(s)."));
        QCOMPARE(bytesOf("demo/rev-essai.txt"), QByteArray("AET;ETA;TEA;THE\r\nEST;SET;TES\r\n"));
        QCOMPARE(w->pool.tirageList(), (QStringList{"AET", "EST"}));
        // markers and hints by the word each box shows
        QVERIFY(w->images[DrillWindow::Ods5][10]->isVisibleTo(w.get()));  // BAR
        QVERIFY(w->images[DrillWindow::Inv][0]->isVisibleTo(w.get()));   // BRA
        QVERIFY(!w->images[DrillWindow::Ods5][0]->isVisibleTo(w.get()));
        QCOMPARE(w->solution[11]->toolTip(), "un etat");
        QVERIFY(!w->solution[11]->hasFrame());
        QVERIFY(w->solution[1]->hasFrame());
        QVERIFY(g_errors.isEmpty());

        // the next page clears it all
        QTest::keyClick(w->solution[0], Qt::Key_F8);
        QVERIFY(!w->images[DrillWindow::Ods5][10]->isVisibleTo(w.get()));
        QVERIFY(w->solution[11]->hasFrame());
        QCOMPARE(w->solution[11]->toolTip(), "");
        QCOMPARE(w->tirage[1]->toolTip(), "");
        QCOMPARE(backColor(w->temps), vbColor(kSysWindow));
        // failed again: the revision file keeps each line once, the words count once
        QCOMPARE(w->temps->text(), countdownText(w->tempsserie - 7)); // the last page's text until a tick
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->tps->text(), "00:00"); // the time used is the countdown's own count
        QCOMPARE(w->nbftotal->text(), "5/15"); // TEA and SET are new
        QCOMPARE(bytesOf("demo/rev-essai.txt"), QByteArray("AET;ETA;TEA;THE\r\nEST;SET;TES\r\n"));
    }

    // A sample ("E") takes as many draws as the settings give the list's
    // kind of rows: duos, trios, quatuors and quintets each their own size.
    void sampleSizeOfEachKindOfRow_data() {
        QTest::addColumn<int>("nbcol");
        QTest::addColumn<int>("size");
        QTest::newRow("duos") << 2 << 7;
        QTest::newRow("trios") << 3 << 6;
        QTest::newRow("quatuors") << 4 << 5;
        QTest::newRow("quintets") << 5 << 4;
    }
    void sampleSizeOfEachKindOfRow() {
        QFETCH(int, nbcol);
        QFETCH(int, size);
        reglages_.nbechuni = 8;
        reglages_.nbechduo = 7;
        reglages_.nbechtri = 6;
        reglages_.nbechqua = 5;
        reglages_.nbechqui = 4;
        host_.mode = "E";
        auto w = open(grid(nbcol, 12));
        QVERIFY(w);
        QCOMPARE(w->nbcol(), nbcol);
        QCOMPARE(w->pool.nbtirages(), size);
        QCOMPARE(w->motsleft->text(), QString::number(size));
    }

    // Once a page is corrected, the player may walk through its boxes (keys,
    // clicks) to read them: every box keeps its verdict
    // colour as the player sees it, green for a word found and light cyan for
    // a missed word in place of a wrong answer; the boxes of empty rows keep
    // the rest colour, and no box or draw is marked as the current one.
    void correctedPageKeepsItsColours() {
        auto w = open({"AB;AB;BA", "CD;CD;DC", "EF;EF;FE"});
        QVERIFY(w);
        answer(*w, 0, {"BA", "AB"});
        answer(*w, 1, {"CD", "XY"});
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        const QColor green(0x80, 0xFF, 0x80), cyan(0x80, 0xFF, 0xFF), rest(0xFF, 0xC0, 0x80);
        QList<QColor> expected(20, rest);
        expected[0] = expected[10] = expected[1] = green;
        expected[11] = expected[2] = expected[12] = cyan;
        auto coloursKept = [&](const char *after) {
            for (int b = 0; b < 20; ++b)
                if (backColor(w->solution[b]) != expected[b])
                    return QString("%1: box %2 is %3").arg(after).arg(b).arg(backColor(w->solution[b]).name());
            for (QLineEdit *t : w->tirage)
                if (backColor(t) != cyan) return QString("%1: %2 is %3").arg(after, t->objectName(), backColor(t).name());
            return QString();
        };
        QCOMPARE(coloursKept("the correction"), QString());
        for (int b = 0; b < 20; ++b) QTest::keyClick(w->focusWidget(), Qt::Key_Down);
        QCOMPARE(w->casecourante, 10); // the last box goes to the top of its column
        QCOMPARE(coloursKept("Down through every box"), QString());
        for (int b : {11, 2, 12, 19}) QTest::mouseClick(w->solution[b], Qt::LeftButton);
        QCOMPARE(coloursKept("clicks"), QString());
        QTest::keyClick(w->solution[19], Qt::Key_Right);
        QTest::keyClick(w->solution[0], Qt::Key_Left);
        QCOMPARE(coloursKept("Right and Left"), QString());
    }

    // A list line that starts with ";" has an empty draw: its boxes take no
    // letter, the correction shows its words whole (the length limit holds
    // only what the player types) and the draw then leaves the pool.
    void emptyDrawShowsItsWordsAndLeaves() {
        auto w = open({";ABC;CAB", "AB;AB;BA"});
        QVERIFY(w);
        typeText(w->solution[0], "abc");
        QCOMPARE(w->solution[0]->text(), "");
        answer(*w, 1, {"BA", "AB"});
        const int before = beepCount();
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(beepCount(), before);
        QCOMPARE(w->solution[0]->text(), "ABC");
        QCOMPARE(w->solution[10]->text(), "CAB");
        QCOMPARE(w->nbftotal->text(), "2/4");
        QVERIFY(w->pool.tirageList().isEmpty());
        QCOMPARE(tiles(*w), "BRAVO!...");
        QCOMPARE(bytesOf("demo/hist.dat"), QByteArray("14/07/2018 - 20:31 - 50% - T - essai.txt\r\n"));
    }

    // A trio list drilled to the end, with no dictionary list, hint file,
    // marker picture or sound in the data folder.
    void trioListToBravo() {
        reglages_.son = 1;
        QStringList lines;
        for (int i = 0; i < 12; ++i) lines << QStringLiteral("T%1;A%1;B%1;C%1").arg(i, 2, 10, QChar('0'));
        auto w = open(lines, "trios.txt");
        QVERIFY(w);
        auto words = [](int i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
            return QStringList{"C" + n, "A" + n, "B" + n};
        };
        for (int r = 0; r < 10; ++r) answer(*w, r, words(r));
        answer(*w, 2, {"A02"});
        answer(*w, 5, {"B05", "B05", ""});
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->score->text(), "8/10");
        QCOMPARE(w->nbftotal->text(), "4/30");
        QCOMPARE(w->pool.tirageList(), (QStringList{"T02", "T05", "T10", "T11"}));
        QVERIFY(!QFile::exists("demo/hist.dat"));

        QTest::keyClick(w->solution[0], Qt::Key_F8);
        QCOMPARE(w->motsleft->text(), "4");
        const QColor quitter = backColor(w->quitter);
        for (int r = 0; r < 4; ++r) answer(*w, r, words(w->tirage[r]->text().mid(1).toInt()));
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->score->text(), "4/4");
        QCOMPARE(w->nbftotal->text(), "4/42");
        QCOMPARE(tiles(*w), "BRAVO!...");
        QCOMPARE(backColor(w->Command1[0]), bgr(0x8080FF));
        QCOMPARE(backColor(w->tempstot), bgr(0x0000FF));
        QCOMPARE(w->motsleft->text(), "0");
        QVERIFY(!w->restart->isEnabled() && !w->corriger->isEnabled());
        QVERIFY(!w->Timer1.isActive() && !w->Timer2.isActive());
        QCOMPARE(played_, QStringList{"APP05.WAV"});
        QCOMPARE(bytesOf("demo/hist.dat"), QByteArray("14/07/2018 - 20:31 - 90.5% - T - trios.txt\r\n"));
        QCOMPARE(bytesOf("demo/rev-trios.txt"), QByteArray("T02;A02;B02;C02\r\nT05;A05;B05;C05\r\n"));
        QCOMPARE(backColor(w->quitter), quitter); // left as it was
        QVERIFY(g_errors.isEmpty());

        // a new drill of the same list starts with no missed word
        QVERIFY(w->commencer("listes\\trios.txt"));
        QCOMPARE(w->nbmots, 30);
        for (int r = 0; r < 10; ++r) answer(*w, r, words(r));
        answer(*w, 2, {"A02"});
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(w->nbftotal->text(), "2/30");
    }

    // Lists at the edges of the format each drill to "BRAVO!", every row
    // answered with its judged solutions in reverse order.
    void oddListsDrillToTheEnd_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("nbcol");
        QTest::addColumn<QString>("pourc");
        QTest::newRow("one to five fields") << QStringList{"A;X", "B;X;Y", "C;X;Y;Z", "D;W;X;Y;Z", "E;V;W;X;Y;Z"}
                                            << 5 << "100";
        QTest::newRow("empty fields in the middle") << QStringList{"ABC;X;;Y", "DEF;;Z", "GHI;P;Q"} << 3 << "100";
        QTest::newRow("one field a line") << QStringList{"AB;BA", "CD;DC"} << 2 << "100";
        QTest::newRow("draw longer than the tiles") << QStringList{"ABCDEFGHIJK;KJIHGFEDCBA;BACDEFGHIJK"} << 2
                                                    << "100";
        QTest::newRow("a pool of one draw") << QStringList{"AB;AB;BA"} << 2 << "100";
        QTest::newRow("an empty draw") << QStringList{";ABC;CAB", "AB;AB;BA"} << 2 << "50";
    }
    void oddListsDrillToTheEnd() {
        QFETCH(QStringList, lines);
        QFETCH(int, nbcol);
        QFETCH(QString, pourc);
        auto w = open(lines);
        QVERIFY(w);
        QCOMPARE(w->nbcol(), nbcol);
        for (int page = 0; page < 5 && w->corriger->isEnabled(); ++page) {
            for (int r = 0; r < 10 && w->affiches[r] >= 0; ++r) {
                QStringList words;
                for (int c = 1; c <= 5 && !w->pool.sol(w->affiches[r], c).isEmpty(); ++c)
                    words.prepend(w->pool.sol(w->affiches[r], c));
                for (int c = 0; c < words.size(); ++c) typeText(w->solution[r + 10 * c], words[c]);
            }
            QTest::keyClick(w->solution[0], Qt::Key_F12);
            if (w->restart->isEnabled()) QTest::keyClick(w->solution[0], Qt::Key_F8);
        }
        QCOMPARE(tiles(*w), "BRAVO!...");
        QCOMPARE(bytesOf("demo/hist.dat"),
                 QByteArray("14/07/2018 - 20:31 - ") + pourc.toLatin1() + "% - T - essai.txt\r\n");
    }

    // A file that cannot be written is shown once; the page is judged all
    // the same and nothing that was not recorded is celebrated.
    void unwritableFiles_data() {
        QTest::addColumn<bool>("right");
        QTest::newRow("revision file") << false;
        QTest::newRow("hist.dat") << true;
    }
    void unwritableFiles() {
        QFETCH(bool, right);
        reglages_.son = 1;
        auto w = open({"AB;AB;BA"});
        QVERIFY(w);
        QDir("demo").removeRecursively(); // the user's folder is gone
        answer(*w, 0, {"BA", right ? "AB" : "XY"});
        QTest::keyClick(w->solution[0], Qt::Key_F12);
        QCOMPARE(g_errors.size(), 1);
        QCOMPARE(w->score->text(), right ? "1/1" : "0/1");
        QCOMPARE(w->solution[10]->text(), "AB");
        QVERIFY(tiles(*w) != "BRAVO!...");
        QVERIFY(played_.isEmpty());
        QCOMPARE(w->restart->isEnabled(), !right);
    }

    // "Retour au sommaire" in the middle of a page: nothing of it is ever
    // corrected; the counters go back to their start.
    void returnAbandonsThePage() {
        reglages_.tempsparmot = 15;
        auto w = open(grid(3, 12));
        QVERIFY(w);
        QVERIFY(!w->Command4->isEnabled()); // the criterion never changes here
        QVERIFY(!w->close());
        w->Timer2_Timer();
        w->Timer1_Timer();
        w->quitter_Click();
        QVERIFY(!w->isVisible());
        QCOMPARE(host_.returns, 1);
        QVERIFY(!w->Timer1.isActive() && !w->Timer2.isActive() && !w->Timer3.isActive());
        QCOMPARE(w->restant, 450);
        QCOMPARE(w->chrono, 0);
        QCOMPARE(w->nbftotal->text(), "0");
        QCOMPARE(w->nbseries->text(), QString::fromUtf8("0 série déjà réalisée."));
        QVERIFY(w->corriger->isEnabled());
        QCOMPARE(w->score->isVisibleTo(w.get()), false);
        QCOMPARE(w->voyant->text(), "");
        QCOMPARE(w->Label6->text(), QString::fromUtf8("réussites."));
    }
};

QTEST_MAIN(TestMultiWindow)
#include "test_multi_window.moc"
