#include "make_demo_rules.h"
#include "reference_tables.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "tools/lexique_fixture.h"

using namespace demo;

namespace {
// n words of the letters of `lettres`, each its own arrangement.
QStringList classe(const QString &lettres, int n) {
    QStringList out;
    QString w = lettres;
    std::sort(w.begin(), w.end());
    do out << w;
    while (out.size() < n && std::next_permutation(w.begin(), w.end()));
    return out;
}
} // namespace

// The reference tables: which draws are kept and in which order, which
// words are bold, and the two pictures carried in the program.
class TestMakeTables : public QObject {
    Q_OBJECT

private slots:
    void keptRankedAndInTwoRuns() {
        // Imperfect forms mark each other as conjugated: TRANAIS is one.
        const QStringList conj{"TRANAIS", "TRANAIT", "TRANIONS", "TRANIEZ", "TRANAIENT"};
        const Lexique lx = lexique(classe("BCDEFGH", 7)     // 7 words, none conjugated
                                   + classe("CDEFGHI", 6)   // 6 words
                                   + classe("DEFGHIJ", 9)   // too many anagrams to fit a line
                                   + classe("CDEFGHS", 8)   // with S: the second run
                                   + classe("AAINRST", 5) + conj // and TRANAIS, conjugated
                                   + classe("EFGHIJK", 5)); // too few anagrams
        const std::vector<LigneTableau> t = tableauReference(lx, 7, 3, 8);
        QStringList tirages;
        for (const LigneTableau &l : t) tirages << QString::fromStdString(l.tirage);
        // ranked by bold words: CDEFGHS 8, BCDEFGH 7, CDEFGHI 6, AAINRST 5; three kept
        QCOMPARE(tirages, (QStringList{"BCDEFGH", "CDEFGHI", "CDEFGHS"}));
        QCOMPARE(t[0].mots.size(), size_t(7));
        QVERIFY(t[0].mots[0].gras);

        const std::vector<LigneTableau> tous = tableauReference(lx, 7, 10, 8);
        QCOMPARE(tous.size(), size_t(4));
        const LigneTableau &sel = tous[2]; // AAINRST: first of the S run
        QCOMPARE(QString::fromStdString(sel.tirage), "AAINRST");
        QCOMPARE(sel.mots.size(), size_t(6));
        for (const MotTableau &m : sel.mots) QCOMPARE(m.gras, m.mot != "TRANAIS");
    }

    void picturesCarriedInTheProgram_data() {
        QTest::addColumn<int>("lettres");
        QTest::addColumn<QSize>("size");
        QTest::newRow("8 letters") << 8 << QSize(718, 358);
        QTest::newRow("7 letters") << 7 << QSize(723, 603);
    }
    void picturesCarriedInTheProgram() {
        QFETCH(int, lettres);
        QFETCH(QSize, size);
        const QImage image(tv::referenceTable(lettres));
        QCOMPARE(image.size(), size);
        // black text on a white ground
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
        QVERIFY(tv::referenceTable(6).isEmpty());
    }
};

QTEST_MAIN(TestMakeTables)
#include "test_make_tables.moc"
