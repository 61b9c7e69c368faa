/*
 * Checks the tv number, formatting, name and path helpers through Qt Test's data-driven pattern.
 * Each *_data slot fills a table of named rows, and QTest runs the matching slot once per row,
 * reading its columns with QFETCH. The paths slot is a plain slot with fixed checks.
 */
#include "common/numbers.h"
#include "common/paths.h"

#include <QTest>

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "95" << 95.0;
        QTest::newRow("decimal point") << "2.5" << 2.5;
        // Only "." counts as a decimal mark, so reading "2,5" stops at the comma and gives 2.
        QTest::newRow("comma is not a mark") << "2,5" << 2.0;
        // Blanks are skipped even between digits, so " 1 2 " reads as 12.
        QTest::newRow("blanks ignored") << " 1 2 " << 12.0;
        QTest::newRow("trailing text") << "15abc" << 15.0;
        QTest::newRow("none") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An "e" with no exponent digits after it is dropped, leaving 5.
        QTest::newRow("lone e") << "5e" << 5.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(tv::leadingNumber(text), value);
    }

    void roundToInt16_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("overflow");
        // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
        QTest::newRow("half down to even") << 2.5 << 2 << false;
        QTest::newRow("half up to even") << 3.5 << 4 << false;
        QTest::newRow("negative half") << -2.5 << -2 << false;
        QTest::newRow("below half") << 2.49 << 2 << false;
        QTest::newRow("max") << 32767.4 << 32767 << false;
        // 32767.5 would round to 32768, which is past the 16-bit range, so the result is clamped
        // to 32767 and the overflow flag is set.
        QTest::newRow("over") << 32767.5 << 32767 << true;
        QTest::newRow("min") << -32768.0 << -32768 << false;
        QTest::newRow("under") << -40000.0 << -32768 << true;
    }
    void roundToInt16() {
        QFETCH(double, value);
        QFETCH(int, result);
        QFETCH(bool, overflow);
        // The flag starts as the opposite of the expected value, so the second compare fails
        // unless roundToInt16 writes the flag itself.
        bool over = !overflow;
        QCOMPARE(int(tv::roundToInt16(value, &over)), result);
        QCOMPARE(over, overflow);
    }

    void formats_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("00 pads") << tv::format00(7) << "07";
        QTest::newRow("00 wide") << tv::format00(546) << "546";
        QTest::newRow("#0.0") << tv::formatFixed(85.714, 1) << "85.7";
        QTest::newRow("#0.0 zero") << tv::formatFixed(0.04, 1) << "0.0";
        // The half case 0.05 is expected to show as "0.1", not "0.0".
        QTest::newRow("#0.0 half") << tv::formatFixed(0.05, 1) << "0.1";
        QTest::newRow("#0.000") << tv::formatFixed(2.5, 3) << "2.500";
        // Values this large are expected in full fixed notation rather than in exponent form.
        QTest::newRow("#0.0 beyond whole numbers") << tv::formatFixed(1e20, 1) << "100000000000000000000.0";
        QTest::newRow("#0.0 beyond, negative") << tv::formatFixed(-1e20, 1) << "-100000000000000000000.0";
        // 6/7 × 100 is 85.714…, which shows as "85.7" with one decimal.
        QTest::newRow("ratio 6/7") << tv::formatRatio(6, 7, 100, 1) << "85.7";
        QTest::newRow("ratio 1/15") << tv::formatRatio(1, 15, 100, 1) << "6.7";
        QTest::newRow("ratio whole") << tv::formatRatio(7, 7, 100, 1) << "100.0";
        QTest::newRow("ratio 1/8") << tv::formatRatio(1, 8, 100, 1) << "12.5";
    }
    void formats() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void plainNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("name") << "Marie" << true;
        QTest::newRow("accents and blanks") << u"Zoé Dupont"_qs << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "..\\x" << false;
        // Names are recorded in Windows-1252 files (users.dat, hist.dat).
        QTest::newRow("the code page's own 0x80-0x9F characters") << u"Cœur€ ‰ Šš"_qs << true;
        QTest::newRow("a letter the code page lacks") << u"Łukasz"_qs << false;
        QTest::newRow("beyond 16 bits") << u"a😀"_qs << false;
        // Control characters are refused here: U+0085 in this row, U+0081 and U+007F in the next
        // two.
        QTest::newRow("C1 control the code page lacks") << u"a\u0085b"_qs << false;
        QTest::newRow("C1 control of an undefined byte") << u"a\u0081b"_qs << false;
        QTest::newRow("delete") << u"a\u007Fb"_qs << false;
        // A file name holds at most 255 bytes; "é" takes two of them.
        QTest::newRow("255 bytes") << QString(255, u'a') << true;
        QTest::newRow("256 bytes") << QString(256, u'a') << false;
        // 128 characters of two bytes each make 256 bytes, one more than the 255 limit.
        QTest::newRow("128 letters of two bytes") << QString(128, u'é') << false;
    }
    void plainNames() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(tv::isPlainName(name), plain);
    }

    void paths() {
        // Backslashes become forward slashes, and fileNameOf keeps the text after the separator,
        // whichever kind of separator it is.
        QCOMPARE(tv::dataPath("listes\\a.txt"), "listes/a.txt");
        QCOMPARE(tv::fileNameOf("listes\\a_b.txt"), "a_b.txt");
        QCOMPARE(tv::fileNameOf("u/rev-a.txt"), "rev-a.txt");
        QCOMPARE(tv::joinPath("u", "hist.dat"), "u/hist.dat");
    }
};

// Builds a main that runs every private slot without starting a GUI application.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
