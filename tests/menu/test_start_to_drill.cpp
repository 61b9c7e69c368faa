/*
 * Drives the program as a player would, from the start-up window through one drill and back to the
 * menu, checking screen and disk at each step. The folder, clock and draws are fixed first, so the
 * history line and the menu row can be compared as exact text.
 */
#include "common/linefile.h"
#include "drill/single_window.h"
#include "menu/menu_window.h"
#include "users/reglages.h"
#include "users/startup_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "support/data_folder.h"
#include "support/fixed_time.h"
#include "support/typing.h"

using namespace tv;

// The whole path of a player: start-up, "LANCER", a group, "Tout", the
// answers typed, F12, "Retour au sommaire", and the row shows the result.
class TestStartToDrill : public QObject {
    Q_OBJECT

private slots:
    void fromStartUpToTheNewResult() {
        // Declared first so it is destroyed last, after the windows; every file lands in a fresh
        // temporary folder.
        DataFolder folder;
        FixedTime time(QDate(2024, 3, 14), QTime(20, 31, 5));

        QDir().mkpath("listes");
        QVERIFY(writeLines("users.dat", {"paul"}));
        const QMap<QString, QString> answers{{"ABC", "CAB"}, {"DEFG", "FEDG"}, {"HIJ", "JIH"}};
        QStringList list;
        // QMap iterates by key, so the lines are ABC;CAB, DEFG;FEDG, HIJ;JIH.
        for (auto it = answers.begin(); it != answers.end(); ++it) list << it.key() + ";" + it.value();
        QVERIFY(writeLines("listes/3lt.txt", list));

        Reglages reglages;
        Form3 menu(reglages);
        Form2 start(menu);
        start.show();
        // "anne" is not in users.dat, and the fresh folder holds no history for her.
        start.user->setEditText("anne");
        start.Command1->click();
        QVERIFY(menu.isVisible());
        QVERIFY(!start.isVisible());

        menu.Command1->click(); // "BASES TECHNIQUES"
        QCOMPARE(menu.Label1[1]->text(), QString("Mots 3L"));
        QCOMPARE(menu.Label4[1]->text(), QString("3"));
        QVERIFY(menu.Label6[1]->text().isEmpty());

        menu.Command14[1]->click(); // "Tout"
        Form1 &w = menu.form1();
        // The drill plays no sounds during the test.
        w.play = [](const QString &) {};
        QVERIFY(w.isVisible());
        QVERIFY(!menu.isVisible());
        // Each answer is looked up by the draw shown in its row, so the draw order does not
        // matter.
        for (int r = 0; r < 3; ++r) typeText(w.solution[r], answers.value(w.tirage[r]->text()));
        QTest::keyClick(w.solution[2], Qt::Key_F12);
        QStringList history;
        QVERIFY(readLines("anne/hist.dat", history));
        // The seconds of 20:31:05 are dropped; 100% because all three answers are right, T for
        // "Tout".
        QCOMPARE(history, QStringList{"14/03/2024 - 20:31 - 100% - T - 3lt.txt"});

        w.quitter->click(); // "Retour au sommaire"
        QVERIFY(menu.isVisible());
        QVERIFY(!w.isVisible());
        QCOMPARE(menu.Label5[1]->text(), QString("14/03/2024 - 20:31"));
        QCOMPARE(menu.Label6[1]->text(), QString("100% - T"));
        QCOMPARE(menu.Label6[1]->palette().color(QPalette::WindowText), QColor(0, 192, 0)); // green

    }
};

QTEST_MAIN(TestStartToDrill)
#include "test_start_to_drill.moc"
