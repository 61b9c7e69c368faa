/*
 * Checks, through Qt Test's data-driven slots, how draw lists are parsed from lines and from raw
 * bytes, how picks are drawn without repetition, how a Pool samples a loaded list, and how
 * durations are shown as text. Each `_data` slot adds named rows and its twin slot reads them back
 * with QFETCH, so one check runs once per row. Randomness enters through ScriptedRandom, which
 * hands back the listed values in turn, and FixedClock, whose seconds are set by hand, so every
 * pick can be traced by arithmetic. SystemRandom appears only where the checks are statistical or
 * order-free. parseList over split lines is the reference that the byte parser is held to.
 */
#include "common/clock.h"
#include "common/linefile.h"
#include "drill/list_file.h"
#include "drill/pool.h"
#include "drill/series.h"

#include <QSet>

#include <random>
#include <QTest>

using namespace tv;

// Each slot builds its own ListContent, Pool, random source and clock, so no state carries from
// one test to the next.
class TestListPool : public QObject {
    Q_OBJECT

private slots:
    // For a Single list the draw is the text before the first ';' and the solution is everything
    // after it, kept as written: "ABC;D;E" splits into "ABC" and "D;E", and spaces around ';' stay
    // on both sides.
    void singleLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("draw");
        QTest::addColumn<QString>("solution");
        QTest::newRow("plain") << "AEINRST;SATINER" << "AEINRST" << "SATINER";
        QTest::newRow("second ; belongs to the solution") << "ABC;D;E" << "ABC" << "D;E";
        QTest::newRow("leading ;") << ";MOT" << "" << "MOT";
        QTest::newRow("nothing after ;") << "ABC;" << "ABC" << "";
        QTest::newRow("no trimming") << " A ; B " << " A " << " B ";
    }
    // A null error pointer is passed because success is expected; field with only the draw index
    // gives the solution of that draw.
    void singleLines() {
        QFETCH(QString, line);
        QFETCH(QString, draw);
        QFETCH(QString, solution);
        ListContent c;
        QVERIFY(parseList({line}, ListKind::Single, "l.txt", c, nullptr));
        QCOMPARE(c.tirageList(), QStringList{draw});
        QCOMPARE(c.field(0), solution);
        QCOMPARE(c.lines, QStringList{line}); // one string a draw: the line itself
    }

    // nbcol is the largest field count over all lines, never below 2: "AB;X;Y;" holds X, Y and an
    // empty field, so it gives 3, while "A;B" and "C;D" hold one field each and stay at 2.
    void multiLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("nbcol");
        QTest::addColumn<QStringList>("firstFields"); // fields 1..5 of the first line
        QTest::newRow("two fields") << QStringList{"AB;X;Y"} << 2 << QStringList{"X", "Y", "", "", ""};
        QTest::newRow("trailing ; adds an empty field")
            << QStringList{"AB;X;Y;"} << 3 << QStringList{"X", "Y", "", "", ""};
        QTest::newRow("one empty field") << QStringList{"AB;"} << 2 << QStringList{"", "", "", "", ""};
        QTest::newRow("one line of three sets the drill")
            << QStringList{"A;B;C", "D;E;F;G", "H;I;J"} << 3 << QStringList{"B", "C", "", "", ""};
        QTest::newRow("all single fields stay at two") << QStringList{"A;B", "C;D"} << 2
                                                         << QStringList{"B", "", "", "", ""};
        QTest::newRow("five fields") << QStringList{"A;1;2;3;4;5"} << 5 << QStringList{"1", "2", "3", "4", "5"};
    }
    // Fields that a line does not hold read as empty up to kMaxFields; with five listed per row,
    // the comparison passes only when kMaxFields is 5. Field 6 lies past every line and reads
    // empty too.
    void multiLines() {
        QFETCH(QStringList, lines);
        QFETCH(int, nbcol);
        QFETCH(QStringList, firstFields);
        ListContent c;
        QVERIFY(parseList(lines, ListKind::Multi, "l.txt", c, nullptr));
        QCOMPARE(c.nbcol, nbcol);
        QStringList fields;
        for (int f = 1; f <= kMaxFields; ++f) fields << c.field(0, f);
        QCOMPARE(fields, firstFields);
        QCOMPARE(c.lines, lines);
        QCOMPARE(c.field(0, 6), QString());
    }

    void badLinesStopTheLoad_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("where");
        QTest::newRow("no ;") << int(ListKind::Single) << QStringList{"A;B", "", "NOSEMICOLON"} << "ligne 3";
        QTest::newRow("six fields") << int(ListKind::Multi) << QStringList{"A;1;2;3;4;5;6"} << "ligne 1";
    }
    // The content is filled before the failing parse so the last check can show that a rejected
    // file leaves what was already there; the error must carry both the path given and the line.
    void badLinesStopTheLoad() {
        QFETCH(int, kind);
        QFETCH(QStringList, lines);
        QFETCH(QString, where);
        ListContent c;
        c.append("untouched", "x");
        QString error;
        QVERIFY(!parseList(lines, ListKind(kind), "listes/x.txt", c, &error));
        QVERIFY2(error.contains("listes/x.txt") && error.contains(where), qPrintable(error));
        QCOMPARE(c.tirageList(), QStringList{"untouched"});
    }

    // Blank lines anywhere add no draw, and lastDraw holds the draw of the last non-blank line,
    // "AB" here, not the longest one.
    void emptyLinesAreSkippedAndLastDrawSetsFonts() {
        ListContent c;
        QVERIFY(parseList({"", "ABCDEFGHI;X", "", "AB;Y", ""}, ListKind::Single, "l", c, nullptr));
        QCOMPARE(c.tirageList(), (QStringList{"ABCDEFGHI", "AB"}));
        QCOMPARE(c.lastDraw, "AB");
    }

    // A list file is parsed straight from its bytes; the result, and the
    // line named by an error, must be those of parsing its split lines.
    void bytesParseAsSplitLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tirages");
        QTest::addColumn<QString>("error"); // empty: the file loads
        // Columns of type int carry the ListKind, which the test casts back with ListKind(kind).
        const int S = int(ListKind::Single), M = int(ListKind::Multi);
        QTest::newRow("crlf") << S << QByteArray("AB;X\r\nCD;Y\r\n") << QStringList{"AB", "CD"} << "";
        QTest::newRow("no end on the last line") << S << QByteArray("AB;X\r\nCD;Y") << QStringList{"AB", "CD"} << "";
        QTest::newRow("lone lf and cr") << S << QByteArray("AB;X\nCD;Y\rEF;Z") << QStringList{"AB", "CD", "EF"} << "";
        QTest::newRow("empty lines counted, skipped")
            << S << QByteArray("\r\n\n\rAB;X\n\rNOSEMI\r\n") << QStringList{} << "ligne 6";
        QTest::newRow("cr lf cr") << S << QByteArray("A;1\r\n\rB") << QStringList{} << "ligne 3";
        QTest::newRow("accents decoded") << S << QByteArray("\xC9T\xC9;\x8C\x9C\r\n") << QStringList{u"ÉTÉ"_qs} << "";
        QTest::newRow("single keeps later ;") << S << QByteArray("A;B;C;D;E;F;G") << QStringList{"A"} << "";
        // Lines of 2, 5, 1 and 3 fields all load, and "D;;;" gives three empty fields; both
        // parsers must pad the shorter lines alike.
        QTest::newRow("multi fields and padding")
            << M << QByteArray("A;1;2\r\nB;3;4;5;6;7\r\nC;\r\nD;;;") << QStringList{"A", "B", "C", "D"} << "";
        QTest::newRow("multi six fields") << M << QByteArray("A;1\r\nB;1;2;3;4;5;6\r\n") << QStringList{} << "ligne 2";
        QTest::newRow("multi no ;") << M << QByteArray("A;1\nB") << QStringList{} << "ligne 2";
        // An empty file is no error and gives no draws.
        QTest::newRow("empty file") << S << QByteArray() << QStringList{} << "";
    }
    // The reference result is parseList over splitLines(bytes). parseListBytes must agree with it
    // on success, on the exact error text and, when the file loads, on every field of ListContent,
    // cuts and ends included. On failure only the errors are compared and the slot returns early.
    void bytesParseAsSplitLines() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tirages);
        QFETCH(QString, error);
        ListContent expected, got;
        QString expectedError, gotError;
        const bool ok = parseList(splitLines(bytes), ListKind(kind), "l.txt", expected, &expectedError);
        QCOMPARE(parseListBytes(bytes, ListKind(kind), "l.txt", got, &gotError), ok);
        QCOMPARE(ok, error.isEmpty());
        if (!ok) {
            QCOMPARE(gotError, expectedError);
            QVERIFY2(gotError.contains(error), qPrintable(gotError));
            return;
        }
        QCOMPARE(got.tirageList(), tirages);
        QCOMPARE(got.lines, expected.lines);
        QCOMPARE(got.cuts, expected.cuts);
        QCOMPARE(got.ends, expected.ends);
        QCOMPARE(got.nbcol, expected.nbcol);
        QCOMPARE(got.lastDraw, expected.lastDraw);
    }

    // The source gives 0.0, 0.5, 0.99 ... : picks follow the candidate list.
    void drawWithoutRepetition_data() {
        // One random value is used per pick: with top+1 candidates left, the place picked is
        // min(int(u * (top + 1)), top), as the reference loop further down writes out.
        QTest::addColumn<int>("removal");
        QTest::addColumn<QList<double>>("randoms");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("t");
        QTest::addColumn<QList<int>>("picks");
        // candidates 0 1 2 3 4: pick L(0)=0, last (4) moves in: 4 1 2 3; u=.5 -> r=2 -> 2; ...
        QTest::newRow("last into place") << int(PickRemoval::LastIntoPlace) << QList<double>{0.0, 0.5, 0.99}
                                         << 5 << 3 << QList<int>{0, 2, 3};
        // shift down: 1 2 3 4; u=.5 -> r=2 -> 3; then 1 2 4, u=.99 -> r=2 -> 4
        QTest::newRow("shift down") << int(PickRemoval::ShiftDown) << QList<double>{0.0, 0.5, 0.99} << 5 << 3
                                    << QList<int>{0, 3, 4};
        // One candidate: u = 0.7 gives int(0.7 * 1) = 0, so candidate 0 is picked.
        QTest::newRow("n = 1") << int(PickRemoval::LastIntoPlace) << QList<double>{0.7} << 1 << 1 << QList<int>{0};
        // No picks are asked for, so the result is empty and the seed is not checked.
        QTest::newRow("t = 0") << int(PickRemoval::LastIntoPlace) << QList<double>{0.7} << 5 << 0 << QList<int>{};
        // Asking for 5 of 2 candidates yields only two picks, 0 and then 1.
        QTest::newRow("t cut to n") << int(PickRemoval::ShiftDown) << QList<double>{0.0} << 2 << 5
                                    << QList<int>{0, 1};
        // u = 1.0 over 3 candidates gives int(3.0) = 3, one past the last place; the clamp to top
        // keeps the pick at 2.
        QTest::newRow("a source at 1.0 stays inside") << int(PickRemoval::LastIntoPlace) << QList<double>{1.0}
                                                      << 3 << 1 << QList<int>{2};
        // 1000 candidates: 999 moves into place 0, then 998 into place 499
        QTest::newRow("many candidates, last into place")
            << int(PickRemoval::LastIntoPlace) << QList<double>{0.0, 0.5, 0.99, 0.0, 0.502} << 1000 << 5
            << QList<int>{0, 499, 988, 999, 998};
        // the last candidate moves into a place that already received one
        QTest::newRow("many candidates, a moved candidate moves again")
            << int(PickRemoval::LastIntoPlace) << QList<double>{0.9985, 0.0, 0.0} << 1000 << 3
            << QList<int>{998, 0, 999};
        // 1000 candidates shifted down: place r holds the r-th index not picked yet
        QTest::newRow("many candidates, shift down")
            << int(PickRemoval::ShiftDown) << QList<double>{0.0, 0.5, 0.0, 0.5} << 1000 << 4
            << QList<int>{0, 500, 1, 501};
    }
    // In the 1000-candidate rows with last into place, u = 0.9985 gives int(998.5) = 998 and 999
    // moves to place 998; u = 0 then picks 0, and the candidate at the top place, 999, moves to
    // place 0, so the next u = 0 picks 999. With shift down, after 0 and 500 leave, place 498 of
    // 2..499, 501..999 holds 501, which u = 0.5 reaches through int(0.5 * 997).
    void drawWithoutRepetition() {
        QFETCH(int, removal);
        QFETCH(QList<double>, randoms);
        QFETCH(int, n);
        QFETCH(int, t);
        QFETCH(QList<int>, picks);
        ScriptedRandom random(randoms);
        FixedClock clock;
        clock.seconds = 3723.25;
        QCOMPARE(tv::drawWithoutRepetition(n, t, PickRemoval(removal), random, clock), picks);
        // With t = 0 nothing is drawn, so the seed is checked only when picks are made.
        if (t > 0) QCOMPARE(random.lastSeed, 3723.25); // seeded afresh from the clock
    }

    // Any sequence of picks follows the candidate list laid out whole.
    void drawFollowsTheWholeCandidateList_data() {
        // The rows cover both removal rules over a large draw, an odd-sized one, a nearly full one
        // and a full one.
        QTest::addColumn<int>("removal");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("t");
        for (auto [removal, name] : {std::pair{PickRemoval::LastIntoPlace, "last into place"},
                                     std::pair{PickRemoval::ShiftDown, "shift down"}}) {
            QTest::addRow("%s, 30 of 15000", name) << int(removal) << 15000 << 30;
            QTest::addRow("%s, 10 of 161", name) << int(removal) << 161 << 10;
            QTest::addRow("%s, 30 of 40", name) << int(removal) << 40 << 30;
            QTest::addRow("%s, 64 of 64", name) << int(removal) << 64 << 64;
        }
    }
    void drawFollowsTheWholeCandidateList() {
        QFETCH(int, removal);
        QFETCH(int, n);
        QFETCH(int, t);
        // A fixed seed per row makes the generated values, and so any failure, repeat between
        // runs.
        std::mt19937 rng(n * 31 + t);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        // Each of the fifty runs feeds fresh values to both the reference and the routine.
        for (int run = 0; run < 50; ++run) {
            QList<double> randoms;
            // a third of the picks fall among the last few places, where
            // candidates already moved are moved again
            for (int k = 0; k < t; ++k)
                randoms << (k % 3 == 1 ? 1.0 - uniform(rng) * 4.0 / (n - k) : uniform(rng));
            // The reference lays the candidates out whole with candidates[j] = j, then takes each
            // pick out of its place by the rule under test.
            QList<int> candidates(n), expected;
            for (int j = 0; j < n; ++j) candidates[j] = j;
            for (int k = 0, top = n - 1; k < t; ++k, --top) {
                // int(u * (top + 1)) reaches top + 1 when u is 1.0, so the min keeps the place
                // inside the list.
                const int r = std::min(int(randoms[k] * (top + 1)), top);
                expected << candidates[r];
                if (PickRemoval(removal) == PickRemoval::LastIntoPlace)
                    candidates[r] = candidates[top];
                else
                    candidates.remove(r);
            }
            // The same values are replayed to the routine. The clock is left as constructed,
            // because only the picks are compared here.
            ScriptedRandom random(randoms);
            FixedClock clock;
            QCOMPARE(tv::drawWithoutRepetition(n, t, PickRemoval(removal), random, clock), expected);
        }
    }

    // 2000 runs of both rules make 4000 draws of 4 from 10, so each candidate should come first
    // about 400 times, and a count outside 300..500 fails. A set size of 4 shows that no candidate
    // is picked twice in one draw.
    void drawIsUniformAndDistinct() {
        SystemRandom random;
        FixedClock clock;
        QList<int> counts(10, 0);
        for (int run = 0; run < 2000; ++run) {
            // The clock moves by 0.01 s each run, so no two runs read the same time.
            clock.seconds = run * 0.01;
            for (auto removal : {PickRemoval::LastIntoPlace, PickRemoval::ShiftDown}) {
                const QList<int> picks = tv::drawWithoutRepetition(10, 4, removal, random, clock);
                QCOMPARE(QSet<int>(picks.begin(), picks.end()).size(), 4);
                ++counts[picks[0]];
            }
        }
        for (int c : counts) QVERIFY2(c > 300 && c < 500, qPrintable(QString::number(c)));
    }

    // 200 lines "D<i>;S<i>" are sampled down to 150 and up to 300. The pool keeps min(size, 200)
    // draws, each with its own solution, and no draw appears twice.
    void sample() {
        QStringList lines;
        for (int i = 0; i < 200; ++i) lines << QStringLiteral("D%1;S%1").arg(i);
        for (int size : {150, 300}) {
            ListContent c;
            QVERIFY(parseList(lines, ListKind::Single, "l", c, nullptr));
            Pool pool;
            pool.load(std::move(c), ListKind::Single);
            // A success count set before sampling must be gone after it: sample leaves one zero
            // for each kept draw.
            pool.reussites[0] = 3;
            SystemRandom random;
            FixedClock clock;
            clock.seconds = 100.5;
            pool.sample(size, random, clock);
            const int expected = std::min(size, 200);
            QCOMPARE(pool.nbtirages(), expected);
            QSet<QString> seen;
            for (int i = 0; i < pool.nbtirages(); ++i) {
                QCOMPARE(pool.sol(i), QString(pool.tirage(i)).replace('D', 'S')); // pairs kept
                seen.insert(pool.tirage(i));
            }
            QCOMPARE(seen.size(), expected);
            QCOMPARE(pool.reussites, QList<int>(expected, 0));
            // A sample that kept the file's leading order would fail here. By chance that is all
            // but impossible, even at 300, where all 200 draws are kept.
            QVERIFY(pool.tirageList() != lines.mid(0, expected)); // drawn, not the file order
        }
    }

    // Three candidates with values 0.99 then 0.0: int(0.99 * 3) = 2 picks "C", then u = 0 picks
    // "A" from the two left, whichever removal rule the pool uses. sol(i, f) reads field f of
    // sampled draw i. Since A holds two fields, its field 3 is empty. nbcol stays 3 from B's line
    // even though B was not drawn.
    void multiSampleKeepsColumns() {
        ListContent c;
        QVERIFY(parseList({"A;1;2", "B;3;4;5", "C;6;7"}, ListKind::Multi, "l", c, nullptr));
        Pool pool;
        pool.load(std::move(c), ListKind::Multi);
        ScriptedRandom random({0.99, 0.0});
        FixedClock clock;
        pool.sample(2, random, clock);
        QCOMPARE(pool.tirageList(), (QStringList{"C", "A"}));
        QCOMPARE(pool.sol(0, 1), "6");
        QCOMPARE(pool.sol(1, 2), "2");
        QCOMPARE(pool.sol(1, 3), "");
        QCOMPARE(pool.nbcol, 3);
    }

    // The texts are built while the rows are added and are only compared in clockTexts.
    // countdownText gives m:ss with the minutes unpadded, so 749 is 12 min 29 s. totalClockText
    // gives h:mm:ss. CalcDuree pads the minutes to two digits and lets them grow past 99, so 32767
    // = 546 * 60 + 7 reads "546:07".
    void clockTexts_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("countdown first tick") << countdownText(239) << "3:59";
        QTest::newRow("countdown seconds padded") << countdownText(5) << "0:05";
        QTest::newRow("countdown nine seconds padded") << countdownText(189) << "3:09";
        QTest::newRow("countdown ten seconds not padded") << countdownText(190) << "3:10";
        QTest::newRow("countdown last ten seconds") << countdownText(10) << "0:10";
        QTest::newRow("countdown zero") << countdownText(0) << "0:00";
        QTest::newRow("countdown long page") << countdownText(749) << "12:29";
        QTest::newRow("total 59") << totalClockText(59) << "0:00:59";
        QTest::newRow("total hour") << totalClockText(3600) << "1:00:00";
        QTest::newRow("total mixed") << totalClockText(3909) << "1:05:09";
        QTest::newRow("total past ten hours") << totalClockText(36000) << "10:00:00";
        QTest::newRow("CalcDuree 0") << CalcDuree(0) << "00:00";
        QTest::newRow("CalcDuree 59") << CalcDuree(59) << "00:59";
        QTest::newRow("CalcDuree 60") << CalcDuree(60) << "01:00";
        QTest::newRow("CalcDuree 240") << CalcDuree(240) << "04:00";
        QTest::newRow("CalcDuree 3599") << CalcDuree(3599) << "59:59";
        QTest::newRow("CalcDuree 6000") << CalcDuree(6000) << "100:00";
        QTest::newRow("CalcDuree 32767") << CalcDuree(32767) << "546:07";
    }
    void clockTexts() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // The accepted rows fit pageTime as ten times the product of its arguments, 5 * 15 * 10 = 750,
    // while a first argument of 6 gives -1 where 5 is accepted; seriesTime(8) is 240.
    void timesOfASeries() {
        QCOMPARE(seriesTime(8), 240);
        QCOMPARE(pageTime(5, 15), 750);
        QCOMPARE(pageTime(2, 8), 160);
        QCOMPARE(pageTime(6, 8), -1);
    }
};

// Runs the slots under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestListPool)
#include "test_list_pool.moc"
