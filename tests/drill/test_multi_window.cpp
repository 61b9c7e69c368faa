#include "common/clock.h"
#include "common/linefile.h"
#include "drill/multi_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "support/typing.h"

using namespace tv;

// Moving between the answer boxes of the multi-solution window: box b holds
// row b mod 10 of column b div 10 + 1.
class TestMultiWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString home_;
    FixedClock clock_;
    ScriptedRandom random_{{0.0}};
    Reglages reglages_ = Reglages::newUser();
    SimpleHost host_;

    std::unique_ptr<Multi> open(int nbcol) {
        QStringList lines;
        for (int i = 0; i < 12; ++i) {
            QString line = QStringLiteral("D%1").arg(i) + (i == 3 ? "XY" : "");
            for (int c = 0; c < nbcol; ++c) line += QStringLiteral(";W%1%2").arg(i).arg(c);
            lines << line;
        }
        QDir().mkpath("listes");
        if (!tv::writeLines("listes/m.txt", lines)) return nullptr;
        auto w = std::make_unique<Multi>(reglages_, host_);
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()) || !w->commencer("listes/m.txt")) return nullptr;
        return w;
    }

private slots:
    void initTestCase() {
        home_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        setClock(&clock_);
        setRandomSource(&random_);
    }
    void cleanupTestCase() {
        QDir::setCurrent(home_);
        setClock(nullptr);
        setRandomSource(nullptr);
    }

    void enterWalksRowsLeftToRight() {
        auto w = open(3);
        QVERIFY(w);
        QCOMPARE(w->nbcol(), 3);
        QList<int> walk{w->casecourante};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(w->solution[w->casecourante], Qt::Key_Return);
            walk << w->casecourante;
        }
        QCOMPARE(walk, (QList<int>{0, 10, 20, 1, 11, 21, 2, 12}));
        w->moveFocus(w->solution[29]);
        QTest::keyClick(w->solution[29], Qt::Key_Return);
        QCOMPARE(w->casecourante, 0);
    }

    void arrowKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("left wraps to the last column") << 4 << int(Qt::Key_Left) << 14;
        QTest::newRow("right from the last column") << 14 << int(Qt::Key_Right) << 5;
        QTest::newRow("down from the last box") << 19 << int(Qt::Key_Down) << 10;
        QTest::newRow("down to the next column") << 9 << int(Qt::Key_Down) << 10;
        QTest::newRow("up to the previous column") << 10 << int(Qt::Key_Up) << 9;
        QTest::newRow("up from the first box") << 0 << int(Qt::Key_Up) << 9;
    }
    void arrowKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        auto w = open(2);
        QVERIFY(w);
        w->moveFocus(w->solution[from]);
        QTest::keyClick(w->solution[from], Qt::Key(key));
        QCOMPARE(w->casecourante, to);
        QCOMPARE(w->focusWidget(), w->solution[to]);
        QCOMPARE(backColor(w->solution[to]), bgr(drillcolors::kAnswerCurrent));
        QCOMPARE(backColor(w->tirage[to % 10]), bgr(drillcolors::kDrawCurrent));
    }

    void typingIsLimitedByTheRowsDraw() {
        auto w = open(3);
        QVERIFY(w);
        const int row3 = 3;
        const QString draw = w->tirage[row3]->text();
        w->moveFocus(w->solution[20 + row3]);
        typeText(w->solution[20 + row3], QString(draw.size() + 2, 'a'));
        QCOMPARE(w->solution[20 + row3]->text(), QString(draw.size(), 'A'));
        w->moveFocus(w->recherche);
        typeText(w->recherche, "abcdefghijklmnop"); // the typing area has no limit
        QCOMPARE(w->recherche->text(), "ABCDEFGHIJKLMNOP");
        QTest::keyClick(w->recherche, Qt::Key_F12); // and corrects from there
        QVERIFY(!w->corriger->isEnabled());
    }
};

QTEST_MAIN(TestMultiWindow)
#include "test_multi_window.moc"
