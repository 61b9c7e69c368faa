// The multi-solution page correction: the verdict of a row, what each box
// shows, the drill's missed words, elimination, the revision lines, the
// counters and the markers and hints of every box.

#include "drill/correction_multi.h"
#include "drill/end_of_list.h"
#include "drill/pool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/revision_modes.h"

using namespace tv;

namespace {

Pool makePool(const QStringList &lines) {
    ListContent c;
    QString error;
    if (!parseList(lines, ListKind::Multi, "t", c, &error)) qFatal("%s", qPrintable(error));
    Pool p;
    p.load(std::move(c), ListKind::Multi);
    return p;
}

// Rows 0.. show pool draws 0..; `typedRows` gives the boxes of each row in
// column order.
MultiCorrectionInput inputFor(const Pool &pool, const QList<QStringList> &typedRows) {
    MultiCorrectionInput in;
    in.nbcol = pool.nbcol;
    in.typed = QStringList(10 * pool.nbcol);
    for (int r = 0; r < typedRows.size(); ++r)
        for (int c = 0; c < typedRows[r].size(); ++c) in.typed[r + 10 * c] = typedRows[r][c];
    for (int r = 0; r < 10; ++r) in.affiches.append(r < std::min(10, pool.nbtirages()) ? r : -1);
    in.toue = "T";
    in.tempsserie = 200;
    in.restant = 150;
    in.nbmots = pool.nbcol * std::min(10, pool.nbtirages());
    return in;
}

} // namespace

class TestCorrectionMulti : public QObject {
    Q_OBJECT

private slots:
    // One row judged: which boxes hold a solution, what each box shows,
    // the words missed, the verdict and the draw box's tooltip.
    void rowVerdict_data() {
        QTest::addColumn<QStringList>("solutions");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("found"); // one letter a judged box: y found, n not
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QString>("tooltip");
        const QStringList ab{"AB", "BA"};
        QTest::newRow("order is free") << ab << QStringList{"BA", "AB"} << "yy" << QStringList{"BA", "AB"}
                                       << QStringList{} << "";
        QTest::newRow("a word typed twice counts once")
            << ab << QStringList{"AB", "AB"} << "yy" << QStringList{"AB", "AB"} << QStringList{"BA"} << "";
        QTest::newRow("an empty box shows the missed word")
            << ab << QStringList{"AB", ""} << "yn" << QStringList{"AB", "BA"} << QStringList{"BA"}
            << "Vous aviez saisi : ";
        QTest::newRow("two wrong words, in column order")
            << ab << QStringList{"XY", "ZT"} << "nn" << QStringList{"AB", "BA"} << QStringList{"AB", "BA"}
            << "Vous aviez saisi : XY - ZT";
        QTest::newRow("the missed words fill the wrong boxes in order")
            << QStringList{"AIRE", "RAIE", "IRAE"} << QStringList{"", "XX", "AIRE"} << "nny"
            << QStringList{"RAIE", "IRAE", "AIRE"} << QStringList{"RAIE", "IRAE"} << "Vous aviez saisi :  - XX";
        QTest::newRow("case and blanks count") << ab << QStringList{"ab", "BA "} << "nn"
                                               << QStringList{"AB", "BA"} << ab
                                               << "Vous aviez saisi : ab - BA ";
        QTest::newRow("fewer solutions than boxes: the rest is not judged")
            << QStringList{"AB", "BA", "", "", ""} << QStringList{"BA", "AB", "ZZZ"} << "yy"
            << QStringList{"BA", "AB"} << QStringList{} << "";
        QTest::newRow("an empty field ends the solutions")
            << QStringList{"AB", "", "BA"} << QStringList{"AB", "QQ", "BA"} << "y" << QStringList{"AB"}
            << QStringList{} << "";
        QTest::newRow("no solution at all is right") << QStringList{""} << QStringList{"X", "Y"} << ""
                                                     << QStringList{} << QStringList{} << "";
        // A line that repeats a solution: typing each of its words once is
        // right, and a box left without a missed word keeps what was typed.
        QTest::newRow("repeated solution, both words typed")
            << QStringList{"ET", "ET", "TE"} << QStringList{"TE", "ZUT", "ET"} << "yny"
            << QStringList{"TE", "ZUT", "ET"} << QStringList{} << "Vous aviez saisi : ZUT";
        QTest::newRow("repeated solution, nothing typed")
            << QStringList{"ET", "ET", "TE"} << QStringList{"", "", ""} << "nnn"
            << QStringList{"ET", "ET", "TE"} << QStringList{"ET", "ET", "TE"} << "Vous aviez saisi :  -  - ";
    }
    void rowVerdict() {
        QFETCH(QStringList, solutions);
        QFETCH(QStringList, typed);
        QFETCH(QString, found);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, missed);
        QFETCH(QString, tooltip);
        const LineVerdict v = verifierligne(typed, solutions);
        QCOMPARE(v.n, int(found.size()));
        QString got;
        for (bool f : v.found) got += f ? 'y' : 'n';
        QCOMPARE(got, found);
        QCOMPARE(v.shown, shown);
        QCOMPARE(v.missed, missed);
        QCOMPARE(v.right, missed.isEmpty());
        QCOMPARE(v.drawTooltip, tooltip);
    }

    // The page applies the row verdicts to the grid: box b is row b mod 10,
    // column b div 10 + 1; a box past the draw's solutions keeps its text.
    void pageBoxes() {
        const Pool pool = makePool({"ABR;BAR;BRA", "AET;ETA;TEA;THE", "EST;SET;"});
        QCOMPARE(pool.nbcol, 3);
        MultiCorrectionInput in = inputFor(pool, {{"BRA", "BAR", "ZZZ"}, {"TEA", "", "X"}, {"", "", ""}});
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, MarkerTables{});
        QCOMPARE(c.boxes.size(), 30);
        QCOMPARE(c.rows.size(), 10);
        // row 0: right; its third box is not judged and keeps its text
        QVERIFY(c.rows[0].right);
        QCOMPARE(c.boxes[0].colour, pagecolours::found);
        QCOMPARE(c.boxes[10].colour, pagecolours::found);
        QVERIFY(!c.boxes[20].judged);
        QCOMPARE(c.boxes[20].text, "ZZZ");
        // row 1: TEA found, ETA and THE shown in the wrong boxes
        QVERIFY(!c.rows[1].right);
        QCOMPARE(c.boxes[1].text, "TEA");
        QCOMPARE(c.boxes[11].text, "ETA");
        QCOMPARE(c.boxes[21].text, "THE");
        QCOMPARE(c.boxes[21].colour, pagecolours::notFound);
        QCOMPARE(c.rows[1].drawTooltip, "Vous aviez saisi :  - X");
        // row 2 (a line ending in ";": its third field is empty)
        QCOMPARE(c.boxes[2].text, "SET");
        QVERIFY(!c.boxes[22].judged);
        // rows without a draw are not judged
        QVERIFY(!c.rows[3].judged);
        QVERIFY(!c.boxes[3].judged);
        QCOMPARE(c.score, "1/3");
        QCOMPARE(c.successes, QList<int>{0});
        QCOMPARE(c.revisionLines, (QStringList{"AET;ETA;TEA;THE", "EST;SET"}));
    }

    // A word missed twice in one page, or again in a later page, is one fault.
    void missedWordsCountedOnce() {
        Pool pool = makePool({"ABR;BAR;BRA", "ABR;BAR;BRA", "AET;ETA;TEA"});
        MissedWords missed;
        MultiCorrectionInput in = inputFor(pool, {{"BAR", ""}, {"", "BAR"}, {"ETA", "TEA"}});
        in.threshold = 9;
        MultiCorrection c = corrigerserie(in, pool, missed, MarkerTables{});
        QCOMPARE(c.newMissedWords, QStringList{"BRA"});
        QCOMPARE(c.nbfautes, 1);
        QCOMPARE(c.nbftotal, "1/6");
        applyCorrection(c, pool, missed);

        in = inputFor(pool, {{"", ""}, {"BRA", "BAR"}, {"TEA", "TEA"}});
        in.threshold = 9;
        in.nbmots = 12;
        c = corrigerserie(in, pool, missed, MarkerTables{});
        QCOMPARE(c.newMissedWords, (QStringList{"BAR", "ETA"})); // BRA again adds nothing
        QCOMPARE(c.nbftotal, "3/12");
        applyCorrection(c, pool, missed);
        QCOMPARE(missed.count(), 3);
        QCOMPARE(pool.reussites, (QList<int>{0, 1, 1}));

        // no limit on the number of words a drill can miss
        for (int i = 0; i < 3001; ++i) missed.insert(QString("W%1").arg(i));
        in.typed = QStringList(20);
        c = corrigerserie(in, pool, missed, MarkerTables{});
        QCOMPARE(c.newMissedWords, QStringList{"TEA"});
        QCOMPARE(c.nbfautes, 3005);
    }

    // A right row counts a success; the draw leaves the pool once its count
    // reaches the threshold or passes it, so every threshold lets a list end.
    void elimination_data() {
        QTest::addColumn<QString>("seuil");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("eliminated");
        QTest::newRow("N=1, first success") << "1" << 0 << true << true;
        QTest::newRow("N=2, first success") << "2" << 0 << true << false;
        QTest::newRow("N=2, second success") << "2" << 1 << true << true;
        QTest::newRow("N=0") << "0" << 0 << true << true;
        QTest::newRow("empty threshold") << "" << 0 << true << true;
        QTest::newRow("N=1.5, first success") << "1.5" << 0 << true << false;
        QTest::newRow("N=1.5, second success") << "1.5" << 1 << true << true;
        QTest::newRow("N lowered below the count") << "2" << 4 << true << true;
        QTest::newRow("a wrong row is not counted") << "1" << 3 << false << false;
    }
    void elimination() {
        QFETCH(QString, seuil);
        QFETCH(int, before);
        QFETCH(bool, right);
        QFETCH(bool, eliminated);
        Pool pool = makePool({"AB;AB;BA", "CD;CD;DC"});
        pool.reussites[1] = before;
        MultiCorrectionInput in = inputFor(pool, {{}, {"DC", right ? "CD" : "CC"}});
        in.threshold = seuil.isEmpty() ? 0 : seuil.toDouble();
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, MarkerTables{});
        QCOMPARE(c.successes, right ? QList<int>{1} : QList<int>{});
        QCOMPARE(c.eliminated, eliminated ? QList<int>{1} : QList<int>{});
        MissedWords missed;
        applyCorrection(c, pool, missed);
        QCOMPARE(pool.reussites[1], before + (right ? 1 : 0));
        QVERIFY(!bilan(pool, c.eliminated));
        QCOMPARE(pool.tirageList(), eliminated ? QStringList{"AB"} : (QStringList{"AB", "CD"}));
    }

    // A line starting with ";" is a draw with nothing to type against: its
    // row is judged and recorded once, then it leaves the pool.
    void emptyDrawIsJudgedOnceThenLeaves() {
        Pool pool = makePool({";ABC;CAB", "AB;AB;BA"});
        MultiCorrectionInput in = inputFor(pool, {{}, {"AB", ""}});
        in.threshold = 3;
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, MarkerTables{});
        QVERIFY(c.rows[0].judged && !c.rows[0].right);
        QCOMPARE(c.boxes[0].text, "ABC");
        QCOMPARE(c.boxes[10].text, "CAB");
        QCOMPARE(c.newMissedWords, (QStringList{"ABC", "CAB", "BA"}));
        QCOMPARE(c.revisionLines, (QStringList{";ABC;CAB", "AB;AB;BA"}));
        QCOMPARE(c.eliminated, QList<int>{0});
        MissedWords missed;
        applyCorrection(c, pool, missed);
        QVERIFY(!bilan(pool, c.eliminated));
        QCOMPARE(pool.tirageList(), QStringList{"AB"});

        // an empty draw whose line has no solution is right, and goes too
        Pool alone = makePool({";"});
        const MultiCorrection r = corrigerserie(inputFor(alone, {}), alone, MissedWords{}, MarkerTables{});
        QCOMPARE(r.score, "1/1");
        QVERIFY(bilan(alone, r.eliminated));
    }

    void revisionLinesByMode_data() { revisionModeRows(); }
    void revisionLinesByMode() {
        QFETCH(QString, toue);
        QFETCH(bool, app);
        QFETCH(bool, written);
        const Pool pool = makePool({"ABR;BAR;BRA", "AET;ETA;TEA;;", "AB;AB;BA"});
        MultiCorrectionInput in = inputFor(pool, {{"BAR", "BRA"}, {"TEA", "TEA"}, {"AB"}});
        in.toue = toue;
        in.app = app;
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, MarkerTables{});
        // the line holds the draw and its judged solutions
        QCOMPARE(c.revisionLines, written ? (QStringList{"AET;ETA;TEA", "AB;AB;BA"}) : QStringList{});
        QCOMPARE(c.nbfautes, 2); // counted in every mode
    }

    void counters_data() {
        QTest::addColumn<int>("poolSize");
        QTest::addColumn<int>("tempsserie");
        QTest::addColumn<int>("restant");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("tps");
        QTest::newRow("full page, countdown at zero") << 14 << 300 << 0 << "0/10" << "05:00";
        QTest::newRow("four draws") << 4 << 200 << 160 << "0/4" << "00:40";
        QTest::newRow("twelve minutes five left") << 1 << 750 << 725 << "0/1" << "00:25";
        QTest::newRow("empty pool") << 0 << 200 << 0 << "0/0" << "03:20";
    }
    void counters() {
        QFETCH(int, poolSize);
        QFETCH(int, tempsserie);
        QFETCH(int, restant);
        QFETCH(QString, score);
        QFETCH(QString, tps);
        QStringList lines;
        for (int i = 0; i < poolSize; ++i) lines << QString("D%1;A%1;B%1").arg(i);
        const Pool pool = makePool(lines);
        MultiCorrectionInput in = inputFor(pool, {});
        in.tempsserie = tempsserie;
        in.restant = restant;
        in.seriesfaites = 2;
        in.nbmots = 40;
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, MarkerTables{});
        QCOMPARE(c.score, score);
        QCOMPARE(c.tps, tps);
        QCOMPARE(c.nbseries, QString::fromUtf8("3 série(s) déjà réalisée(s)."));
        const int rows = std::min(10, poolSize);
        QCOMPARE(c.nbftotal, QString("%1/40").arg(2 * rows));
    }

    // Every box of the used columns is looked up by the word it shows after
    // the verdict; the hint rule compares every line of the hint file and
    // stops at its first empty line.
    void markersAndHints() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("listes/ods5.txt", "BRA\r\n");
        write("listes/inv.txt", "BRA\r\nZZZ\r\n");
        write("listes/vbi.txt", "TEA\r\n");
        write("infosouris.txt", "ETA\r\nun etat\r\nun etat\r\nmot d'indice\r\n\r\nTEA\r\nthe\r\n");
        MarkerLibrary library(dir.path());
        const Pool pool = makePool({"ABR;BAR;BRA", "AET;ETA;TEA;THE", "ABR;BAR;BRA"});
        // BRA shown twice (row 0 typed, row 2 missed); ZZZ typed past row 0's solutions
        const MultiCorrectionInput in = inputFor(pool, {{"BRA", "BAR", "ZZZ"}, {"", "", ""}, {"BAR"}});
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, library.tables(pageWords(in, pool)));
        MarkerFlags bra;
        bra.ods5 = bra.inv = true;
        MarkerFlags inv;
        inv.inv = true;
        MarkerFlags vbi;
        vbi.vbi = true;
        QCOMPARE(c.boxes[0].markers, bra);
        QCOMPARE(c.boxes[12].text, "BRA");
        QCOMPARE(c.boxes[12].markers, bra);
        QCOMPARE(c.boxes[20].markers, inv); // not judged, still marked by its text
        QCOMPARE(c.boxes[11].text, "TEA");
        QCOMPARE(c.boxes[11].markers, vbi);
        QCOMPARE(c.boxes[1].hint, std::optional<QString>("un etat"));
        QCOMPARE(c.boxes[11].hint, std::nullopt); // past the empty line
        QCOMPARE(c.boxes[3].markers, MarkerFlags{}); // an empty box finds nothing
        QCOMPARE(c.rows[1].drawTooltip, "Vous aviez saisi :  -  - "); // the draw box keeps what was typed

        // missing files: nothing marked, the page judged all the same
        QTemporaryDir bare;
        MarkerLibrary none(bare.path());
        const MultiCorrectionInput two = inputFor(pool, {{"BRA", "BAR"}});
        const MultiCorrection n = corrigerserie(two, pool, MissedWords{}, none.tables(pageWords(two, pool)));
        QCOMPARE(n.boxes[0].markers, MarkerFlags{});
        QVERIFY(!n.boxes[1].hint);
        QCOMPARE(n.score, "1/3");
    }

    // The page's own hint rule, on a hint file where the two windows' rules
    // disagree: every line is compared, a hint line too (BA is the hint of
    // XX and has a hint of its own), and the first empty line ends the
    // search (AB after it has none). The single-solution rule would give AB
    // its hint and BA none.
    void hintsByThePagesOwnRule() {
        MarkerFiles files;
        files.hints = "XX\r\nBA\r\nindice de BA\r\n\r\nAB\r\nindice de AB\r\n";
        const Pool pool = makePool({"AB;AB;BA"});
        const MultiCorrectionInput in = inputFor(pool, {{"AB", "BA"}});
        const MultiCorrection c = corrigerserie(in, pool, MissedWords{}, MarkerTables(files, pageWords(in, pool)));
        QCOMPARE(c.boxes[0].text, "AB");
        QCOMPARE(c.boxes[10].text, "BA");
        QCOMPARE(c.boxes[10].hint, std::optional<QString>("indice de BA"));
        QCOMPARE(c.boxes[0].hint, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestCorrectionMulti)
#include "test_correction_multi.moc"
