// A whole session of a new player on the demo lists: start-up, a new user,
// a group, "Tout", answers typed, F12 until the end of the list, the
// history line, the row's result and the history window.

#include "common/linefile.h"
#include "drill/single_window.h"
#include "make_demo_rules.h"
#include "menu/history_window.h"
#include "menu/menu_window.h"
#include "menu/results.h"
#include "users/reglages.h"
#include "users/startup_window.h"

#include "lexique_fixture.h"
#include "support/data_folder.h"
#include "support/fixed_time.h"
#include "support/typing.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

using namespace tv;

class TestDemoSession : public QObject {
    Q_OBJECT

private slots:
    void newPlayerDrillsADemoListToTheEnd() {
        DataFolder folder;
        FixedTime time(QDate(2026, 12, 17), QTime(9, 5, 0));

        // The demo lists of a small word list, as `make run` writes them.
        QString dejaLa, erreur;
        QVERIFY(demo::ecrireDemo(".", demo::fichiersDemo(lexique({"AXE", "KIR", "ETE", "RIRA", "VERBE"})), &dejaLa,
                                 &erreur));
        QVERIFY2(dejaLa.isEmpty() && erreur.isEmpty(), qPrintable(erreur));
        QVERIFY(writeLines("users.dat", {}));
        QStringList list;
        QVERIFY(readLines("listes/3lc.txt", list));
        QCOMPARE(list, QStringList({"AEX;AXE", "IKR;KIR"}));
        QMap<QString, QString> answers;
        for (const QString &l : list) answers[l.section(';', 0, 0)] = l.section(';', 1);

        Reglages reglages;
        Form3 menu(reglages);
        Form2 start(menu);
        start.show();
        start.user->setEditText("lea"); // a new player
        start.Command1->click();        // "LANCER"
        QVERIFY(menu.isVisible());
        QVERIFY(QFile::exists("lea/hist.dat"));

        menu.Command1->click(); // "BASES TECHNIQUES": row 0 is the 3-letter list
        QCOMPARE(menu.Label4[0]->text(), QString("2"));
        menu.Command14[0]->click(); // "Tout"
        Form1 &w = menu.form1();
        w.play = [](const QString &) {};
        QVERIFY(w.isVisible());

        // First series: the first draw shown is missed, the second found.
        const QString missed = w.tirage[0]->text();
        typeText(w.solution[0], "ZZZ");
        typeText(w.solution[1], answers.value(w.tirage[1]->text()));
        QTest::keyClick(w.solution[1], Qt::Key_F12);
        QVERIFY(w.restart->isEnabled());
        QStringList failed;
        QVERIFY(readLines("lea/rev-3lc.txt", failed));
        QCOMPARE(failed, QStringList{missed + ";" + answers.value(missed)});

        // Then only the missed draw is left; found, it ends the list.
        QTest::keyClick(w.solution[0], Qt::Key_F8);
        QCOMPARE(w.tirage[0]->text(), missed);
        typeText(w.solution[0], answers.value(missed));
        QTest::keyClick(w.solution[0], Qt::Key_F12);
        QCOMPARE(w.motsleft->text(), QString("0"));
        QStringList history;
        QVERIFY(readLines("lea/hist.dat", history));
        QCOMPARE(history, QStringList{"17/12/2026 - 09:05 - 50% - T - 3lc.txt"});

        w.quitter->click(); // "Retour au sommaire"
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Label5[0]->text(), QString("17/12/2026 - 09:05"));
        QCOMPARE(menu.Label6[0]->text(), QString("50% - T"));
        QCOMPARE(menu.Label6[0]->palette().color(QPalette::WindowText), bgr(kScoreRouge));

        QTest::mouseClick(menu.Label6[0], Qt::LeftButton); // the row's history
        auto *d = menu.findChild<Dialog *>("Dialog");
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->Text1->toPlainText(), QString("17/12/2026 - 09:05 - 50% - T\n"));

    }
};

QTEST_MAIN(TestDemoSession)
#include "test_demo_session.moc"
