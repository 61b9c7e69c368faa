// The single-solution correction: verdict of each row, elimination in both
// criteria, the drill's failed lines, the revision lines and the counters.

#include "drill/correction_single.h"
#include "drill/end_of_list.h"
#include "drill/pool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/revision_modes.h"

using namespace tv;

namespace {

using Lines = QList<std::pair<QString, QString>>;

// Builds a pool in the single-solution kind from draw/solution pairs, which are appended to the
// list content in the order given.
Pool makePool(const Lines &lines) {
    ListContent c;
    for (const auto &[draw, sol] : lines) {
        c.append(draw, sol);
    }
    Pool p;
    // The content is moved into the pool, so the local list is not used again after loading.
    p.load(std::move(c), ListKind::Single);
    return p;
}

// Rows 0.. show pool draws 0.., the rest is empty.
SingleCorrectionInput inputFor(const Pool &pool, const QStringList &typed) {
    SingleCorrectionInput in;
    in.typed = typed;
    // Row k shows pool index k while k is below the pool size capped at 30, and gets -1 (nothing
    // shown) otherwise: a pool of 3 gives 0, 1, 2 and then 27 times -1, and a pool of 40 fills all
    // 30 rows with 0 to 29.
    for (int k = 0; k < 30; ++k) in.affiches.append(k < std::min(30, pool.nbtirages()) ? k : -1);
    // Every one of the 30 rows starts unjudged. The tests show kNotJudged is -1, 0 marks a row
    // failed in the series and 1 (kFoundInTime) a row found in time.
    in.etatligne = QList<int>(30, kNotJudged);
    // The default criterion eliminates a line after a single success. Tests that need another
    // criterion replace it, most of them through Critere::fromTexts.
    in.critere = Critere{Critere::Successes, 1};
    in.toue = "T";
    // The counters test shows that the displayed time is tempsserie minus restant as minutes and
    // seconds. With these defaults that is 240 - 100 = 140 s; tests that check the time set both
    // values themselves.
    in.tempsserie = 240;
    in.restant = 100;
    return in;
}

// A three-line list whose rows 0 to 2 show these draws in order. Row 1 is the one the elimination
// test answers, and row 2 the one the focus test keeps right but unfocused.
const Lines kThree{{"AEINRST", "SATINER"}, {"AEILNRT", "LATRINE"}, {"?ABC", "CABA"}};

} // namespace

// Each slot builds its own pool and input, so no test depends on the state another one leaves.
class TestCorrectionSingle : public QObject {
    Q_OBJECT

private slots:
    // The rows show that the comparison is exact: a trailing blank or lower case is wrong. With
    // typ "rallong" a wrong answer is not struck through; its box shows the draw and the typed
    // word moves to the tooltip.
    void rowVerdict_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("answerText");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QString>("answerTooltip");
        QTest::addColumn<QString>("drawText");
        QTest::newRow("right") << "SATINER" << "" << true << "SATINER" << false << "" << "AEINRST";
        QTest::newRow("wrong word struck through") << "TSARINE" << "" << false << "TSARINE" << true
                                                   << "Tirage: AEINRST" << "SATINER";
        QTest::newRow("trailing blank is wrong") << "SATINER " << "" << false << "SATINER " << true
                                                 << "Tirage: AEINRST" << "SATINER";
        QTest::newRow("lower case is wrong") << "satiner" << "" << false << "satiner" << true
                                             << "Tirage: AEINRST" << "SATINER";
        QTest::newRow("empty shows the draw") << "" << "" << false << "AEINRST" << false << ""
                                              << "SATINER";
        QTest::newRow("rallong keeps what was typed in the tooltip")
            << "TSARINE" << "rallong" << false << "AEINRST" << false << "Vous aviez saisi: TSARINE"
            << "SATINER";
        QTest::newRow("rallong empty") << "" << "rallong" << false << "AEINRST" << false << ""
                                       << "SATINER";
    }
    // One line, shown on row 0 only, so the score is either 1/1 or 0/1 and at most one failed line
    // is produced.
    void rowVerdict() {
        QFETCH(QString, typed);
        QFETCH(QString, typ);
        QFETCH(bool, right);
        QFETCH(QString, answerText);
        QFETCH(bool, strikeOut);
        QFETCH(QString, answerTooltip);
        QFETCH(QString, drawText);
        const Pool pool = makePool({{"AEINRST", "SATINER"}});
        SingleCorrectionInput in = inputFor(pool, {typed});
        in.typ = typ;
        // An empty set of failed lines and empty marker tables: no earlier failure counts and no
        // marker applies.
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        const RowCorrection &r = c.rows[0];
        QVERIFY(r.judged);
        QCOMPARE(r.right, right);
        QCOMPARE(r.answerColour, right ? colours::right : colours::wrong);
        QCOMPARE(r.answerText, answerText);
        QCOMPARE(r.strikeOut, strikeOut);
        QCOMPARE(r.answerTooltip, answerTooltip);
        QCOMPARE(r.drawText, drawText);
        // A failed row's draw box turns green with the expected word; a right one keeps its colour.
        QCOMPARE(r.setDrawColour, !right);
        if (!right) QCOMPARE(r.drawColour, colours::right);
        QCOMPARE(c.score, right ? QString("1/1") : QString("0/1"));
        // A failed line is recorded as the draw and the expected word joined by ';'.
        QCOMPARE(c.newFailedLines, right ? QStringList{} : QStringList{"AEINRST;SATINER"});
        // Row 1 has affiches -1, so it is left unjudged.
        QVERIFY(!c.rows[1].judged);
    }

    // Elimination of one right (or wrong) row, by successes and by time.
    void elimination_data() {
        // label6 and seuil are the two texts from which the criterion is rebuilt: the kind from
        // the label, the threshold from the number.
        QTest::addColumn<QString>("label6");
        QTest::addColumn<QString>("seuil");
        QTest::addColumn<int>("before");   // success count before the series
        QTest::addColumn<bool>("answerRight");
        QTest::addColumn<int>("etat");     // time-mode state of the row
        QTest::addColumn<bool>("counted"); // a success is counted
        QTest::addColumn<bool>("eliminated");
        // In successes mode a right row adds one to the line's count and is eliminated once the
        // count reaches N. For N=2, a count of 1 before the series becomes 2 and the line leaves;
        // a count of 0 becomes 1 and it stays.
        QTest::newRow("r, N=1, first success") << "réussites." << "1" << 0 << true << -1 << true << true;
        QTest::newRow("r, N=2, first success") << "réussites." << "2" << 0 << true << -1 << true << false;
        QTest::newRow("r, N=2, second success") << "réussites." << "2" << 1 << true << -1 << true << true;
        // An empty threshold and a threshold of 0 both eliminate on the first success.
        QTest::newRow("r, empty threshold") << "réussites." << "" << 0 << true << -1 << true << true;
        QTest::newRow("r, N=0") << "réussites." << "0" << 0 << true << -1 << true << true;
        // A count already above N still eliminates, so the test is "at least N", not "exactly N".
        QTest::newRow("r, count beyond a lowered N") << "réussites." << "2" << 5 << true << -1 << true << true;
        QTest::newRow("r, wrong answer") << "réussites." << "1" << 3 << false << -1 << false << false;
        QTest::newRow("r, time state ignored") << "réussites." << "9" << 0 << true << 1 << true << false;
        // In time mode no success is counted. Only a row whose state is already 1 (found in time)
        // is eliminated; states 0 and -1 keep the line.
        QTest::newRow("s, found in time") << "secondes." << "5" << 0 << true << 1 << false << true;
        QTest::newRow("s, failed in the series") << "secondes." << "5" << 0 << true << 0 << false << false;
        QTest::newRow("s, never judged") << "secondes." << "5" << 0 << true << -1 << false << false;
    }
    void elimination() {
        QFETCH(QString, label6);
        QFETCH(QString, seuil);
        QFETCH(int, before);
        QFETCH(bool, answerRight);
        QFETCH(int, etat);
        QFETCH(bool, counted);
        QFETCH(bool, eliminated);
        Pool pool = makePool(kThree);
        // The success count the line carries into this series.
        pool.reussites[1] = before;
        SingleCorrectionInput in = inputFor(pool, {"", answerRight ? "LATRINE" : "X", ""});
        in.critere = Critere::fromTexts(label6, seuil);
        in.etatligne[1] = etat;
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        QCOMPARE(c.successes.contains(1), counted);
        QCOMPARE(c.eliminated, eliminated ? QList<int>{1} : QList<int>{});
        FailedLines failed;
        applyCorrection(c, pool, failed);
        // applyCorrection writes the counted success back to the pool, adding exactly one or
        // nothing.
        QCOMPARE(pool.reussites[1], before + (counted ? 1 : 0));
        QVERIFY(!bilan(pool, c.eliminated));
        // An eliminated line leaves the pool, taking it from 3 draws to 2. A kept line leaves it
        // at 3.
        QCOMPARE(pool.nbtirages(), eliminated ? 2 : 3);
        QCOMPARE(pool.tirageList().contains("AEILNRT"), !eliminated);
    }

    // In time mode the correction judges the row whose answer box has the
    // focus, as leaving it would, and no other.
    void focusedRowJudged_data() {
        // Threshold 5 s: a right answer typed in under 5 s is OK and sets state 1, while 5 s or
        // more gives NON and state 0. A row already failed (0) stays failed and the voyant text
        // stays empty. Row 5 shows no draw, so it is not judged.
        QTest::addColumn<int>("focused");
        QTest::addColumn<QString>("typedInFocused");
        QTest::addColumn<int>("tempsligne");
        QTest::addColumn<int>("etatBefore");
        QTest::addColumn<QString>("voyant");
        QTest::addColumn<int>("etatAfter");
        QTest::newRow("right after 4 s of 5") << 0 << "SATINER" << 4 << -1 << "OK" << 1;
        QTest::newRow("right after 5 s of 5") << 0 << "SATINER" << 5 << -1 << "NON" << 0;
        QTest::newRow("right after 6 s") << 0 << "SATINER" << 6 << -1 << "NON" << 0;
        QTest::newRow("wrong in time") << 0 << "SATINE" << 1 << -1 << "NON" << 0;
        QTest::newRow("failed earlier stays failed") << 0 << "SATINER" << 1 << 0 << "" << 0;
        QTest::newRow("a middle row, not the last one") << 1 << "LATRINE" << 2 << -1 << "OK" << 1;
        QTest::newRow("an empty row is not judged") << 5 << "" << 0 << -1 << "" << -1;
    }
    // Row 2 always holds the right word CABA but never has the focus. It must stay unjudged, which
    // shows that only the focused row is judged in time mode.
    void focusedRowJudged() {
        QFETCH(int, focused);
        QFETCH(QString, typedInFocused);
        QFETCH(int, tempsligne);
        QFETCH(int, etatBefore);
        QFETCH(QString, voyant);
        QFETCH(int, etatAfter);
        const Pool pool = makePool(kThree);
        // Thirty empty strings, one per row, so any row can be given the focus.
        QStringList typed(30);
        typed[focused] = typedInFocused;
        typed[2] = "CABA"; // the last shown row, right but not focused
        SingleCorrectionInput in = inputFor(pool, typed);
        in.critere = Critere::fromTexts("secondes.", "5");
        in.focusedRow = focused;
        in.tempsligne = tempsligne;
        in.etatligne[focused] = etatBefore;
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        QCOMPARE(voyantText(c.voyant), voyant);
        QCOMPARE(c.etatligne[focused], etatAfter);
        QCOMPARE(c.etatligne[2], kNotJudged); // the last shown row is not judged for it
        // In time mode a row is eliminated only when it ends found in time.
        QCOMPARE(c.eliminated.contains(focused), etatAfter == kFoundInTime);
        QVERIFY(c.successes.isEmpty());
    }

    // With no answer box focused, no row is judged for time. A row found in time before the
    // correction is still eliminated, and the score still counts all three right answers as 3/3.
    void noFocusedAnswerBoxJudgesNothing() {
        const Pool pool = makePool(kThree);
        SingleCorrectionInput in = inputFor(pool, {"SATINER", "LATRINE", "CABA"});
        in.critere = Critere::fromTexts("secondes.", "5");
        in.focusedRow = -1;
        in.etatligne[0] = kFoundInTime; // left in time before the correction
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        QCOMPARE(c.voyant, Voyant::Unchanged);
        // Row 0 keeps its earlier state 1, and rows 1 and 2 stay at -1.
        QCOMPARE(c.etatligne.mid(0, 3), (QList<int>{1, -1, -1}));
        QCOMPARE(c.eliminated, QList<int>{0});
        QCOMPARE(c.score, QString("3/3"));
    }

    // A line failed in several series of one drill counts once; a new drill
    // (cleared set) counts it again.
    void failedLineCountedOnce() {
        // The same draw and solution sit on rows 0 and 1, so one list line fails twice in one
        // series.
        Pool pool = makePool({{"AEINRST", "SATINER"}, {"AEINRST", "SATINER"}, {"EIMNORT", "MENTOIR"}});
        FailedLines failed;
        SingleCorrectionInput in = inputFor(pool, {"X", "", "MENTOIR"});
        // A threshold of 9 keeps the right MENTOIR row in the pool after its success, so all three
        // lines are still shown in the later series.
        in.critere.threshold = 9;
        SingleCorrection c = corrigerserie(in, pool, failed, MarkerTables{});
        // The same line on two rows of the list is one failed line.
        QCOMPARE(c.newFailedLines, QStringList{"AEINRST;SATINER"});
        QCOMPARE(c.nbftot, QString("1"));
        // Revision lines are written once per wrong row, duplicates included, unlike the failed
        // lines.
        QCOMPARE(c.revisionLines, (QStringList{"AEINRST;SATINER", "AEINRST;SATINER"}));
        applyCorrection(c, pool, failed);

        // Carries the series count on: the correction reports seriesfaites plus one, here 1 + 1 =
        // 2.
        in.seriesfaites = c.seriesfaites;
        in.typed = {"", "", ""};
        c = corrigerserie(in, pool, failed, MarkerTables{});
        // All three rows are wrong now, but AEINRST;SATINER is already in the drill's set, so only
        // MENTOIR is new.
        QCOMPARE(c.newFailedLines, QStringList{"EIMNORT;MENTOIR"});
        QCOMPARE(c.nbfautes, 2);
        QCOMPARE(c.nbseries, QString("2 série(s) déjà réalisée(s)."));
        applyCorrection(c, pool, failed);
        // The set holds the two distinct lines after both corrections.
        QCOMPARE(failed.count(), 2);

        failed.clear(); // the next drill starts empty
        // After the clear, the same series reports both lines as new again.
        c = corrigerserie(in, pool, failed, MarkerTables{});
        QCOMPARE(c.nbfautes, 2);
        QCOMPARE(c.newFailedLines.size(), 2);
    }

    // The data rows come from the support header, which supplies the toue, app and written
    // columns.
    void revisionLinesByMode_data() { revisionModeRows(); }
    void revisionLinesByMode() {
        QFETCH(QString, toue);
        QFETCH(bool, app);
        QFETCH(bool, written);
        const Pool pool = makePool(kThree);
        // Row 0 is right, row 1 lacks a letter and row 2 is empty. The two wrong rows give their
        // draw;solution lines in row order.
        SingleCorrectionInput in = inputFor(pool, {"SATINER", "LATRIN", ""});
        in.toue = toue;
        in.app = app;
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        QCOMPARE(c.revisionLines, written ? (QStringList{"AEILNRT;LATRINE", "?ABC;CABA"}) : QStringList{});
        QCOMPARE(c.nbfautes, 2); // counted in every mode
    }

    // The expected time is tempsserie minus restant as mm:ss, e.g. 240 - 0 = 240 s gives 04:00 and
    // 750 - 725 = 25 s gives 00:25. The score denominator is the pool size capped at 30, and an
    // empty pool gives 0/0.
    void counters_data() {
        QTest::addColumn<int>("poolSize");
        QTest::addColumn<int>("tempsserie");
        QTest::addColumn<int>("restant");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("tps");
        QTest::newRow("full series, countdown at zero") << 40 << 240 << 0 << "0/30" << "04:00";
        QTest::newRow("seven draws") << 7 << 240 << 200 << "0/7" << "00:40";
        QTest::newRow("long countdown") << 1 << 750 << 725 << "0/1" << "00:25";
        QTest::newRow("empty pool") << 0 << 240 << 0 << "0/0" << "04:00";
    }
    void counters() {
        QFETCH(int, poolSize);
        QFETCH(int, tempsserie);
        QFETCH(int, restant);
        QFETCH(QString, score);
        QFETCH(QString, tps);
        Lines lines;
        // Generated pairs D0;S0, D1;S1 and so on. Nothing is typed, so every shown row is wrong
        // and the score's numerator is 0.
        for (int i = 0; i < poolSize; ++i) lines.append({QString("D%1").arg(i), QString("S%1").arg(i)});
        const Pool pool = makePool(lines);
        SingleCorrectionInput in = inputFor(pool, {});
        in.tempsserie = tempsserie;
        in.restant = restant;
        in.seriesfaites = 4;
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        QCOMPARE(c.score, score);
        QCOMPARE(c.tps, tps);
        QCOMPARE(c.nbseries, QString("5 série(s) déjà réalisée(s)."));
        // Every shown row fails, so the failed-line count equals the rows shown: a pool of 40
        // gives 30.
        QCOMPARE(c.nbftot, QString::number(std::min(30, poolSize)));
        int judged = 0;
        for (const RowCorrection &r : c.rows) judged += r.judged;
        QCOMPARE(judged, std::min(30, poolSize));
    }

    // A list line whose draw is empty cannot be answered (its answer box
    // takes no letter): judged and recorded like any other at the first
    // correction that shows it, it then leaves the pool, so the list ends.
    void emptyDrawLeavesOnceJudged_data() {
        // The failed line of the empty draw is ";XYZ", the empty draw before the separator. With
        // an empty solution no failed line is recorded.
        QTest::addColumn<QString>("label6");
        QTest::addColumn<QString>("seuil");
        QTest::addColumn<QString>("solution"); // of the empty draw
        QTest::addColumn<QStringList>("failedLines");
        QTest::newRow("successes") << "réussites." << "1" << "XYZ" << QStringList{";XYZ"};
        QTest::newRow("successes, threshold 3") << "réussites." << "3" << "XYZ" << QStringList{";XYZ"};
        QTest::newRow("time") << "secondes." << "5" << "XYZ" << QStringList{";XYZ"};
        // Even with threshold 3, the empty-draw line is eliminated after this one correction.
        QTest::newRow("empty solution, right at once") << "réussites." << "1" << "" << QStringList{};
        QTest::newRow("empty solution, threshold 3") << "réussites." << "3" << "" << QStringList{};
    }
    void emptyDrawLeavesOnceJudged() {
        QFETCH(QString, label6);
        QFETCH(QString, seuil);
        QFETCH(QString, solution);
        QFETCH(QStringList, failedLines);
        Pool pool = makePool({{"ABC", "CAB"}, {"", solution}, {"DEF", "FED"}});
        SingleCorrectionInput in = inputFor(pool, {"CAB", "", ""});
        // Hiding row 2 shows that only lines judged in this series can leave the pool.
        in.affiches[2] = -1; // DEF is not shown in this series
        in.critere = Critere::fromTexts(label6, seuil);
        const SingleCorrection c = corrigerserie(in, pool, FailedLines{}, MarkerTables{});
        QCOMPARE(c.newFailedLines, failedLines);
        QCOMPARE(c.revisionLines, failedLines);
        QCOMPARE(c.eliminated.count(1), 1);
        FailedLines failed;
        applyCorrection(c, pool, failed);
        QVERIFY(!bilan(pool, c.eliminated));
        QVERIFY(!pool.tirageList().contains(""));
        QVERIFY(pool.tirageList().contains("DEF")); // a draw not shown stays
    }

    // Markers and hints go with the expected word, and the wrong-row tooltip
    // replaces the hint on the answer box only.
    void markersAndHints() {
        // Builds a temporary data folder with two marker word lists and a hint file. The library
        // reads them from the folder's path.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Files are written byte for byte with CRLF line ends, one word per line.
        write("listes/ods5.txt", "SATINER\r\n");
        write("listes/inv.txt", "SATINER\r\nCABA\r\n");
        // The hint file alternates a word line with its hint line.
        write("infosouris.txt", "LATRINE\r\nlieu d'aisances\r\nCABA\r\nune lettre de trop\r\n");
        MarkerLibrary library(dir.path());
        const Pool pool = makePool(kThree);
        // The tables are built from the expected words, not from the typed text, so the wrong
        // "LATRIN" still gets LATRINE's hint.
        const MarkerTables tables = library.tables({pool.sol(0), pool.sol(1), pool.sol(2)}); // the expected words
        const SingleCorrection c =
            corrigerserie(inputFor(pool, {"SATINER", "LATRIN", ""}), pool, FailedLines{}, tables);
        MarkerFlags satiner;
        satiner.ods5 = satiner.inv = true;
        MarkerFlags caba;
        caba.inv = true;
        QCOMPARE(c.rows[0].markers, satiner);
        QCOMPARE(c.rows[1].markers, MarkerFlags{});
        QCOMPARE(c.rows[2].markers, caba);
        // The right row 0 is not flat, while the wrong row 1 and the empty row 2 are.
        QVERIFY(!c.rows[0].flat);
        QVERIFY(c.rows[1].flat);
        // On the wrong row the draw box keeps the hint, while the answer box's tooltip shows the
        // draw instead.
        QCOMPARE(c.rows[1].drawTooltip, QString("lieu d'aisances"));
        QCOMPARE(c.rows[1].answerTooltip, QString("Tirage: AEILNRT"));
        QVERIFY(c.rows[2].flat); // empty answer: the hint stays on both boxes
        QCOMPARE(c.rows[2].answerTooltip, QString("une lettre de trop"));
        QCOMPARE(c.rows[2].drawTooltip, QString("une lettre de trop"));
    }
};

// Runs the tests with a core application only, with no widget application.
QTEST_GUILESS_MAIN(TestCorrectionSingle)
#include "test_correction_single.moc"
