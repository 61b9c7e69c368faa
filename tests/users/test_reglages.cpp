/*
 * Tests the Reglages record and the settings file functions, writeSettings and readSettings, each
 * case in a throwaway temporary folder. affecterechantillons is checked to derive the five sample
 * sizes from a series count, with one, zero and negative counts all giving the same sizes. Writing
 * is compared byte for byte as five CRLF lines. Reading is checked to round halves to even, pull
 * each value into its range, fill missing items with new-user values, read a missing file as
 * new-user values, and report an error for a folder standing in place of the file.
 */
#include "common/linefile.h"
#include "users/reglages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/data_folder.h"

using tv::Reglages;

class TestReglages : public QObject {
    Q_OBJECT

    static void put(const QString &path, const QByteArray &bytes) {
        QFile f(path);
        // QVERIFY in this void helper returns only from the helper, so a failed open still lets
        // the calling test go on and fail later.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void sampleSizes_data() {
        QTest::addColumn<int>("nbser");
        QTest::addColumn<QList<int>>("sizes");
        // From two series up, the sizes are the count times 30, 16, 10, 8 and 5 (5 series: 150,
        // 80, 50, 40, 25); one series, zero and negative counts all give 30, 20, 20, 10, 10.
        QTest::newRow("one") << 1 << QList<int>{30, 20, 20, 10, 10};
        QTest::newRow("zero") << 0 << QList<int>{30, 20, 20, 10, 10};
        QTest::newRow("negative") << -3 << QList<int>{30, 20, 20, 10, 10};
        QTest::newRow("two") << 2 << QList<int>{60, 32, 20, 16, 10};
        QTest::newRow("new user") << 5 << QList<int>{150, 80, 50, 40, 25};
        QTest::newRow("most") << 30 << QList<int>{900, 480, 300, 240, 150};
    }
    void sampleSizes() {
        QFETCH(int, nbser);
        QFETCH(QList<int>, sizes);
        Reglages r = Reglages::newUser();
        const int16_t n = int16_t(nbser);
        r.affecterechantillons(n);
        QCOMPARE((QList<int>{r.nbechuni, r.nbechduo, r.nbechtri, r.nbechqua, r.nbechqui}), sizes);
        // The count is compared afterwards, so if affecterechantillons clamps it, the change must
        // not reach the caller's variable.
        QCOMPARE(int(n), nbser);
        QCOMPARE(int(r.son), 1); // sits between the sizes and is left alone
        QCOMPARE(int(r.nbechantillon), 5);
    }

    void newUserFileIsSeventeenBytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.dat");
        QVERIFY(tv::writeSettings(path, Reglages::newUser()));
        // Each of the five values is followed by CRLF: 4 + 4 + 3 + 3 + 3 = 17 bytes.
        QCOMPARE(bytesOf(path), QByteArray("95\r\n80\r\n8\r\n5\r\n1\r\n"));
        Reglages r;
        QVERIFY(tv::readSettings(path, r));
        QCOMPARE((QList<int>{r.seuilch, r.seuilcb, r.tempsparmot, r.nbechantillon, r.son}),
                 (QList<int>{95, 80, 8, 5, 1}));
        QCOMPARE(int(r.nbechuni), 0); // derived sizes wait for affecterechantillons
    }

    void savesEdgeValues() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.dat");
        Reglages r;
        r.seuilch = 100;
        r.seuilcb = 5;
        r.tempsparmot = 15;
        r.nbechantillon = 30;
        r.son = 0;
        QVERIFY(tv::writeSettings(path, r));
        QCOMPARE(bytesOf(path), QByteArray("100\r\n5\r\n15\r\n30\r\n0\r\n"));
    }

    void readingBringsValuesIntoRange_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("in range, extra lines ignored")
            << QByteArray("90\r\n70\r\n10\r\n3\r\n0\r\n77\r\n") << QList<int>{90, 70, 10, 3, 0};
        // Halves round to even: 90.5 gives 90, 70.5 gives 70, 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("halves to even") << QByteArray("90.5\r\n70.5\r\n2.5\r\n3.5\r\n0\r\n")
                                         << QList<int>{90, 70, 2, 4, 0};
        // A series count of 5000 is pulled down to 30, the largest count in sampleSizes.
        QTest::newRow("too large sample would overflow")
            << QByteArray("95\r\n80\r\n8\r\n5000\r\n1\r\n") << QList<int>{95, 80, 8, 30, 1};
        // The lowest values after clamping: upper threshold 10, lower 5, seconds 2, series 1,
        // sound 0.
        QTest::newRow("below the ranges") << QByteArray("0\r\n-4\r\n1\r\n0\r\n-1\r\n")
                                          << QList<int>{10, 5, 2, 1, 0};
        // A lower threshold above the upper one is lowered to match it (90 becomes 50); a sound
        // value of 7 becomes 1.
        QTest::newRow("lower threshold above upper")
            << QByteArray("50\r\n90\r\n8\r\n5\r\n7\r\n") << QList<int>{50, 50, 8, 5, 1};
        // Unparsable and empty lines read as 0 and are then clamped like the row above; the valid
        // 5 and 1 pass through unchanged.
        QTest::newRow("garbage reads as 0") << QByteArray("abc\r\n\r\nx\r\n5\r\n1\r\n")
                                            << QList<int>{10, 5, 2, 5, 1};
        QTest::newRow("three items: new-user values after")
            << QByteArray("60\r\n50\r\n4\r\n") << QList<int>{60, 50, 4, 5, 1};
        QTest::newRow("empty file") << QByteArray() << QList<int>{95, 80, 8, 5, 1};
    }
    void readingBringsValuesIntoRange() {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, values);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.dat");
        put(path, file);
        Reglages r;
        QVERIFY(tv::readSettings(path, r));
        QCOMPARE((QList<int>{r.seuilch, r.seuilcb, r.tempsparmot, r.nbechantillon, r.son}), values);
        // Every row leaves the series count in range, so deriving the sizes always gives a
        // positive nbechuni.
        r.affecterechantillons(r.nbechantillon); // never overflows after a read
        QVERIFY(r.nbechuni > 0);
    }

    void missingOrUnreadableFile() {
        QTemporaryDir dir;
        Reglages r;
        QVERIFY(tv::readSettings(dir.filePath("settings.dat"), r)); // missing: new-user values
        QCOMPARE((QList<int>{r.seuilch, r.seuilcb, r.tempsparmot, r.nbechantillon, r.son}),
                 (QList<int>{95, 80, 8, 5, 1}));
        QVERIFY(QDir(dir.path()).mkdir("settings.dat"));
        QString error;
        r.seuilch = 42;
        // The error text is filled in and the record keeps the 42 set just before, so a failed
        // read changes no field.
        QVERIFY(!tv::readSettings(dir.filePath("settings.dat"), r, &error)); // a folder: error
        QVERIFY(!error.isEmpty());
        QCOMPARE(int(r.seuilch), 42);
        // writeSettings does not create a missing parent folder; it fails instead.
        QVERIFY(!tv::writeSettings(dir.filePath("nope/settings.dat"), r, &error));
    }
};

QTEST_GUILESS_MAIN(TestReglages)
#include "test_reglages.moc"
