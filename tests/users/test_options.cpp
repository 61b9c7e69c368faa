/*
 * Checks the options window's decisions as free functions fed with box texts, without a window:
 * the threshold checks run when a box changes, the checks on seconds per word and on the series
 * count, the time shown for 30 words, the sample captions and the decision taken on OK. A status
 * held as an optional is compared through value_or(kKept), so a row can tell "keep the status
 * line" apart from an empty message that clears it. The OK rows start from a new user's Reglages
 * and compare the stored fields of the record it returns.
 */
#include "users/options.h"

#include <QTest>

using namespace tv;

namespace {
const QString kUpperFirst = QStringLiteral("Le 1er % doit être supérieur à celui d'en dessous !");
const QString kLowerSecond = QStringLiteral("Le 2ème % doit être inférieur à celui d'au dessus !");
// No real message equals this text, so it can only come from an empty optional.
const QString kKept = QStringLiteral("<kept>"); // the status line keeps its text
} // namespace

// The options window's decisions: the checks at every change of a box, the
// time of 30 words, the sample captions and "OK".
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // Lower bounds are 5 for the lower box and 10 for the upper, 100 for both. When a range and
    // the order both fail, the order message wins: lower 101 against 95 gives kLowerSecond. An
    // emptied lower box says nothing, an emptied upper box gives the order message, and "abc" is
    // treated as under the minimum.
    void thresholdChecks_data() {
        QTest::addColumn<int>("box"); // 0 upper, 1 lower: the box that changed
        QTest::addColumn<QString>("haut");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("status");
        QTest::newRow("lower 8 under 95") << 1 << "95" << "8" << "";
        QTest::newRow("lower 99 over 95") << 1 << "95" << "99" << kLowerSecond;
        QTest::newRow("lower 4") << 1 << "95" << "4" << "Pas moins de 5% !";
        QTest::newRow("lower emptied") << 1 << "95" << "" << "";
        QTest::newRow("lower 150 under 200") << 1 << "200" << "150" << "Pas plus de 100% !";
        QTest::newRow("lower 101: the order message comes last") << 1 << "95" << "101" << kLowerSecond;
        QTest::newRow("equal thresholds") << 1 << "80" << "80" << "";
        QTest::newRow("upper 4 over 80: the order message comes last") << 0 << "4" << "80" << kUpperFirst;
        QTest::newRow("upper 4 over 2") << 0 << "4" << "2" << "Pas moins de 10% !";
        QTest::newRow("upper 10, the lowest allowed") << 0 << "10" << "5" << "";
        QTest::newRow("upper 9") << 0 << "9" << "5" << "Pas moins de 10% !";
        QTest::newRow("upper 101") << 0 << "101" << "80" << "Pas plus de 100% !";
        QTest::newRow("upper emptied") << 0 << "" << "80" << kUpperFirst;
        QTest::newRow("both empty") << 0 << "" << "" << "";
        QTest::newRow("blanks and decimals") << 0 << " 9 5.5" << "80" << "";
        QTest::newRow("no number") << 0 << "abc" << "" << "Pas moins de 10% !";
    }
    void thresholdChecks() {
        QFETCH(int, box);
        QFETCH(QString, haut);
        QFETCH(QString, bas);
        QFETCH(QString, status);
        // box selects which of the two checks runs; the other box's text only serves the order
        // test.
        QCOMPARE(box == 0 ? checkUpperThreshold(haut, bas) : checkLowerThreshold(haut, bas), status);
    }

    // Seconds run from 2 to 15 and the series messages cite 30 and 900 words. An emptied box
    // leaves the status line and asks for no refresh; 15.5, 1.5 and 30.5 raise no message and
    // still refresh.
    void rangeBoxChecks_data() {
        QTest::addColumn<bool>("series"); // false: seconds per word
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("refresh");
        QTest::newRow("seconds 8") << false << "8" << "" << true;
        QTest::newRow("seconds emptied") << false << "" << kKept << false;
        QTest::newRow("seconds 20") << false << "20" << "Pas plus de 15 secondes par mot !" << false;
        QTest::newRow("seconds 1") << false << "1" << "Pas moins de 2 secondes par mot !" << false;
        QTest::newRow("seconds 15.5: no message") << false << "15.5" << "" << true;
        QTest::newRow("seconds 1.5: no message") << false << "1.5" << "" << true;
        QTest::newRow("series 5") << true << "5" << "" << true;
        QTest::newRow("series emptied") << true << "" << kKept << false;
        QTest::newRow("series 31") << true << "31" << "Pas plus de 900 mots par échantillon !" << false;
        QTest::newRow("series 0") << true << "0" << "Pas moins de 30 mots par échantillon !" << false;
        QTest::newRow("series 30.5: no message") << true << "30.5" << "" << true;
    }
    void rangeBoxChecks() {
        QFETCH(bool, series);
        QFETCH(QString, text);
        QFETCH(QString, status);
        QFETCH(bool, refresh);
        const LiveCheck c = series ? checkSeries(text) : checkSecondsPerWord(text);
        QCOMPARE(c.status.value_or(kKept), status);
        QCOMPARE(c.refresh, refresh);
    }

    // The text is seconds per word, shown as mm:ss for 30 words: 8 gives 240 s, 04:00; 7.5 gives
    // 225 s, 03:45; 1.99 gives 59.7 s, rounded to 60, 01:00.
    void timeFor30Words_data() {
        QTest::addColumn<QString>("temps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("8") << "8" << "04:00";
        QTest::newRow("15") << "15" << "07:30";
        QTest::newRow("2") << "2" << "01:00";
        QTest::newRow("7.5") << "7.5" << "03:45";
        QTest::newRow("1.99 rounds to 60 s") << "1.99" << "01:00";
    }
    void timeFor30Words() {
        QFETCH(QString, temps);
        QFETCH(QString, shown);
        QCOMPARE(tv::timeFor30Words(temps), shown);
    }

    // The first caption is 30 words per series and sets nbechuni: series 2 gives 60, 5 gives 150;
    // 2.5 is taken as 2.
    void sampleCaptions_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("nbechuni");
        QTest::newRow("1") << "1"
                           << QStringList{"30", "40 (20 duos)", "60 (20 trios)", "40 (10 quatuors)", "50 (10 quintets)"}
                           << 30;
        QTest::newRow("2") << "2"
                           << QStringList{"60", "64 (32 duos)", "60 (20 trios)", "64 (16 quatuors)", "50 (10 quintets)"}
                           << 60;
        QTest::newRow("5") << "5"
                           << QStringList{"150", "160 (80 duos)", "150 (50 trios)", "160 (40 quatuors)",
                                          "125 (25 quintets)"}
                           << 150;
        QTest::newRow("2.5 rounds to 2") << "2.5"
                                         << QStringList{"60", "64 (32 duos)", "60 (20 trios)", "64 (16 quatuors)",
                                                        "50 (10 quintets)"}
                                         << 60;
    }
    void sampleCaptions() {
        QFETCH(QString, series);
        QFETCH(QStringList, captions);
        QFETCH(int, nbechuni);
        // A new user's stored series count is 5; only the derived sizes follow the typed text.
        Reglages r = Reglages::newUser();
        QCOMPARE(afficherechantillons(r, series), captions);
        // the record's sample sizes follow at once; the stored setting does not
        QCOMPARE(int(r.nbechuni), nbechuni);
        QCOMPARE(int(r.nbechantillon), 5);
    }

    // Accepted values are rounded to the nearest integer, halves to even: 90.5 gives 90, 2.5 gives
    // 2 and 3.5 gives 4. A refused row keeps the status line except when the lower threshold is
    // above the upper one; 9.6 and 100.2 are refused although rounding would bring them in range.
    void ok_data() {
        QTest::addColumn<QStringList>("boxes"); // upper, lower, seconds, series
        QTest::addColumn<bool>("son");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("stored"); // seuilch, seuilcb, tempsparmot, nbechantillon, son
        const QList<int> none;
        QTest::newRow("new-user values, sound off")
            << QStringList{"95", "80", "8", "5"} << false << true << kKept << QList<int>{95, 80, 8, 5, 0};
        QTest::newRow("equal thresholds") << QStringList{"80", "80", "8", "5"} << true << true << kKept
                                          << QList<int>{80, 80, 8, 5, 1};
        QTest::newRow("edges") << QStringList{"100", "5", "15", "30"} << true << true << kKept
                               << QList<int>{100, 5, 15, 30, 1};
        QTest::newRow("10.4 passes as 10") << QStringList{"10.4", "5", "2", "1"} << true << true << kKept
                                           << QList<int>{10, 5, 2, 1, 1};
        QTest::newRow("halves to even") << QStringList{"90.5", "80.5", "2.5", "3.5"} << true << true << kKept
                                        << QList<int>{90, 80, 2, 4, 1};
        QTest::newRow("lower above upper") << QStringList{"95", "99", "8", "5"} << true << false << kLowerSecond
                                           << none;
        QTest::newRow("upper 9.6") << QStringList{"9.6", "5", "8", "5"} << true << false << kKept << none;
        QTest::newRow("upper 100.2") << QStringList{"100.2", "80", "8", "5"} << true << false << kKept << none;
        QTest::newRow("lower 4") << QStringList{"95", "4", "8", "5"} << true << false << kKept << none;
        QTest::newRow("seconds 1.5") << QStringList{"95", "80", "1.5", "5"} << true << false << kKept << none;
        QTest::newRow("seconds 15.5") << QStringList{"95", "80", "15.5", "5"} << true << false << kKept << none;
        QTest::newRow("seconds empty") << QStringList{"95", "80", "", "5"} << true << false << kKept << none;
        QTest::newRow("series 0.5") << QStringList{"95", "80", "8", "0.5"} << true << false << kKept << none;
        QTest::newRow("series 30.5") << QStringList{"95", "80", "8", "30.5"} << true << false << kKept << none;
    }
    void ok() {
        QFETCH(QStringList, boxes);
        QFETCH(bool, son);
        QFETCH(bool, accepted);
        QFETCH(QString, status);
        QFETCH(QList<int>, stored);
        Reglages current = Reglages::newUser();
        // With 3 series, nbechuni becomes 90; the accepted record keeps that 90 even when the
        // stored series count differs.
        current.affecterechantillons(3);
        const OkDecision d = decideOk({boxes[0], boxes[1], boxes[2], boxes[3]}, son, current);
        QCOMPARE(d.accepted, accepted);
        QCOMPARE(d.status.value_or(kKept), status);
        // A refused OK yields no record to check.
        if (!accepted) return;
        const Reglages &r = d.reglages;
        QCOMPARE((QList<int>{r.seuilch, r.seuilcb, r.tempsparmot, r.nbechantillon, r.son}), stored);
        QCOMPARE(int(r.nbechuni), 90); // the derived sizes are the record's own
    }
};

// No application object is created; the options decisions need no widgets.
QTEST_APPLESS_MAIN(TestOptions)
#include "test_options.moc"
