// The menu with its small windows and help lines: a click on a row's
// score, the about and reference-table buttons, and the pointer moving
// over the menu's controls.

#include "common/cp1252.h"
#include "common/linefile.h"
#include "menu/about_window.h"
#include "menu/catalogue.h"
#include "menu/history_window.h"
#include "menu/menu_window.h"
#include "users/options_window.h"
#include "users/reglages.h"
#include "drill/single_window.h"

#include <QCheckBox>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "support/data_folder.h"
#include "support/error_sink.h"

using namespace tv;

namespace {
const QString kSample = QStringLiteral("La taille de l'échantillon dépasse la taille de la base !");
const QString kKeep = QStringLiteral("-"); // the line keeps its text
} // namespace

class TestMenuDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> folder_;
    Reglages reglages_;
    std::unique_ptr<Form3> menu_;

    Form3 &open() {
        menu_ = std::make_unique<Form3>(reglages_);
        menu_->terminer = [] {};
        menu_->util = "anne";
        menu_->afficher();
        return *menu_;
    }
    // The menu the hover rows share: building a menu for each row would
    // cost more than all the rows together.
    bool sharedMenu_ = false;
    Form3 &hoverMenu() {
        if (!sharedMenu_) open();
        sharedMenu_ = true;
        return *menu_;
    }
    Dialog *history() const { return menu_->findChild<Dialog *>("Dialog"); }
    void clickScore(int r) { QTest::mouseClick(menu_->Label6[r], Qt::LeftButton); }

private slots:
    // One data folder for the whole run; each test but the hover rows
    // starts its own menu.
    void initTestCase() {
        setErrorSink(recordError);
        folder_ = std::make_unique<DataFolder>();
        QDir().mkpath("anne");
        QDir().mkpath("listes");
        for (const GroupeCatalogue &g : groupesCatalogue())
            for (const LigneCatalogue &l : g.lignes)
                if (!l.personnelle) QVERIFY(writeLines("listes/" + l.fichier.toString(), {"AB;BA"}));
        QVERIFY(writeLines("anne/settings.dat", {"95", "80", "8", "5", "1"}));
        QVERIFY(writeBytes("anne/hist.dat",
                           encode1252(QStringLiteral("01/02/2024 - 10:00 - 85.7% - T - vb6.txt\r\n"
                                                     "01/02/2024 - 10:30 - 60% - vb6_b.txt\r\n"
                                                     "02/02/2024 - 09:15 - 90% - T - vb7.txt\r\n"
                                                     "03/02/2024 - 11:20 - 40% - R - vb6.txt\r\n"
                                                     "04/02/2024 - 08:00 - 70% - vb7_d.txt\r\n"))));
    }
    void init() {
        if (!QTest::currentDataTag()) {
            menu_.reset();
            sharedMenu_ = false;
        }
        g_errors.clear();
    }
    void cleanupTestCase() {
        menu_.reset();
        folder_.reset();
        setErrorSink(nullptr);
    }

    // Rows of two groups clicked one after the other: one window, its
    // caption growing with each title, the lines of each row below the
    // last; it stays while the menu hides for a drill, and starts afresh
    // once closed.
    void scoreClicksFillTheHistoryWindow() {
        Form3 &m = open();
        m.Command1->click(); // "bt": row 3 is "Verbes 6L", split in a b c
        QVERIFY(!history());
        clickScore(3);
        QVERIFY(history() && history()->isVisible());
        QCOMPARE(history()->windowTitle(), QString("Historique des scores - Verbes 6L"));
        QCOMPARE(int(m.hcpt), 2);
        m.Command2->click(); // "ta": row 1 is "Verbes 7L", split in a b c d
        clickScore(1);
        QCOMPARE(history()->windowTitle(), QString("Historique des scores - Verbes 6L - Verbes 7L"));
        QCOMPARE(history()->Text1->toPlainText(),
                 QString("01/02/2024 - 10:00 - 85.7% - T\n01/02/2024 - 10:30 - 60% - vb6_b\n"
                         "03/02/2024 - 11:20 - 40% - R\n"
                         "02/02/2024 - 09:15 - 90% - T\n04/02/2024 - 08:00 - 70% - vb7_d\n"));
        QCOMPARE(int(m.hcpt), 1);
        clickScore(4); // "Mots 4L": no history, the caption still grows
        QCOMPARE(int(m.hcpt), -1);
        QVERIFY(history()->windowTitle().endsWith(" - Verbes 7L - Mots 4L"));

        m.hide();
        QVERIFY(history()->isVisible());
        m.show();

        history()->close();
        QVERIFY(QTest::qWaitFor([&] { return history() == nullptr; }));
        clickScore(1);
        QCOMPARE(history()->windowTitle(), QString("Historique des scores - Verbes 7L"));
        QCOMPARE(history()->Text1->toPlainText().count('\n'), 2);
        QVERIFY(g_errors.isEmpty());
    }

    void unreadableHistory() {
        QDir().mkpath("bob/hist.dat"); // a folder where the file should be
        QVERIFY(writeLines("bob/settings.dat", {"95", "80", "8", "5", "1"}));
        Form3 &m = open();
        m.util = "bob";
        m.Command1->click();
        clickScore(0);
        QVERIFY(history()->Text1->toPlainText().contains("illisible"));
        QCOMPARE(history()->windowTitle(), QString("Historique des scores - LChère 3L"));
    }

    // A hand-edited percentage too large to be one: the row shows the part
    // that holds a real percentage, and the history window shows both
    // lines as the file holds them.
    void hugePercentage() {
        QVERIFY(QDir().mkpath("carl"));
        QVERIFY(writeLines("carl/hist.dat", {"01/02/2024 - 10:00 - 99999999999999999999% - 5lc_a.txt",
                                             "02/02/2024 - 10:00 - 80% - 5lc_b.txt"}));
        Form3 &m = open();
        m.util = "carl";
        m.Command1->click(); // "bt": row 5 is "LChère 5L", split in a b
        QCOMPARE(m.Label6[5]->text(), QString("80% - b"));
        QCOMPARE(m.Label5[5]->text(), QString("02/02/2024 - 10:00"));
        clickScore(5);
        QCOMPARE(history()->Text1->toPlainText(),
                 QString("01/02/2024 - 10:00 - 99999999999999999999% - 5lc_a\n02/02/2024 - 10:00 - 80% - 5lc_b\n"));
        QVERIFY(g_errors.isEmpty());
    }

    // One window for the about text and the two tables, switched by the
    // menu's buttons.
    void aboutAndTables() {
        Form3 &m = open();
        m.Command13->click();
        auto *d = m.findChild<Dialog1 *>("Dialog1");
        QVERIFY(d && d->isVisible() && d->Text1->isVisible());
        QCOMPARE(d->windowTitle(), QString("A propos de Tiravox"));
        m.Command11[0]->click(); // "8L, + de 5 anagrammes"
        QCOMPARE(m.findChildren<Dialog1 *>().size(), 1);
        QVERIFY(d->Image2->isVisible() && !d->Image1->isVisible() && !d->Text1->isVisible());
        QCOMPARE(d->windowTitle(), Dialog1::kCaption);
        m.Command11[1]->click(); // "7L, + de 5 anagrammes"
        QVERIFY(d->Image1->isVisible() && !d->Image2->isVisible());
    }

    // "Options" opens one options window; while it is open the drill
    // windows read its "Son" box, and once it is closed the settings record.
    void optionsWindowIsTheSoundSwitch() {
        Form3 &m = open();
        reglages_.son = 1;
        m.Command12->click();
        auto windows = QApplication::topLevelWidgets();
        Dialog2 *d = nullptr;
        for (QWidget *w : windows)
            if (auto *o = qobject_cast<Dialog2 *>(w); o && o->isVisible()) d = o;
        QVERIFY(d);
        m.Command12->click(); // a second press brings the same window forward
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Dialog2 *>(w) && w->isVisible()) ++open;
        QCOMPARE(open, 1);
        d->Check1->setChecked(false);
        QVERIFY(!m.form1().sonSwitch().sonCoche());
        d->Command1_Click(); // "Annuler"
        QVERIFY(m.form1().sonSwitch().sonCoche());
    }

    // The pointer over a control, starting from a help line "avant" and
    // the sample message in the message line.
    void hoverTexts_data() {
        QTest::addColumn<QString>("groupe");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("aide");
        QTest::addColumn<QString>("message");

        const QString formdif = "Mots courants difficiles à former. De AAAINOPR à AEGIOTUZ en passant évidemment "
                                "par CEIINOPT ! Ne pas conjuguer si possible.";
        QTest::newRow("formdif title") << "formdif" << "Label1(0)" << formdif << "";
        QTest::newRow("formdif Tout: no text, the message emptied") << "formdif" << "Command14(0)" << kKeep << "";
        QTest::newRow("sample message stays over Echantillon") << "bt" << "Command6(2)"
            << "Echantillon aléatoire (150 mots par défaut, voir les options)" << kKeep;
        QTest::newRow("over options") << "bt" << "Command12" << "Régler les options : chronomètre, taille des "
                                                                "échantillons, couleurs des pourcentages." << kKeep;
        QTest::newRow("over quit") << "bt" << "Command10" << "Reprendre une activité normale !" << kKeep;
        QTest::newRow("over about") << "bt" << "Command13" << "A propos du logiciel" << kKeep;
        QTest::newRow("over the learning box") << "bt" << "app"
            << "Mode apprentissage : les erreurs ne sont pas stockées dans le fichier de révisions" << kKeep;
        QTest::newRow("over a score") << "bt" << "Label6(1)"
            << "Dernier score réalisé. Clic = historique.\n"
               "T=tout ; E=échantillon ; Ts=tout en plusieurs fois ; R=révisions" << kKeep;
        QTest::newRow("Révision empties the message") << "bt" << "Command22(1)"
            << "Toutes les erreurs que vous faites sont ajoutées dans un fichier de révisions retravaillable ici."
            << "";
        QTest::newRow("7 Tout") << "7" << "Command14(6)" << "Sélection. Solutions uniques." << "";
        QTest::newRow("78lcb Tout row 4") << "78lcb" << "Command14(4)"
            << "Exhaustif sans conjugaison, c'est pour ça qu'il y en a autant !" << "";
        QTest::newRow("78lcb Tout row 5") << "78lcb" << "Command14(5)" << kKeep << "";
        QTest::newRow("78lcb title row 0") << "78lcb" << "Label1(0)" << kKeep << "";
        QTest::newRow("78lcb title row 6") << "78lcb" << "Label1(6)"
            << "Sélection (subjective) des 7-8L les plus difficiles" << "";
        QTest::newRow("personal list box in autres") << "autres" << "Text2"
            << "Fichier personnel, à placer dans le répertoire /listes"
            << "Fabriquez vos propres listes ! Le programme extracteur de Tiravox les prépare.\n"
               "Mode d'emploi : le fichier README de Tiravox";
    }
    void hoverTexts() {
        QFETCH(QString, groupe);
        QFETCH(QString, control);
        QFETCH(QString, aide);
        QFETCH(QString, message);
        Form3 &m = hoverMenu();
        m.ouvrirGroupe(*groupeCatalogue(groupe));
        m.Label11->setText("avant");
        m.Label13->setText(kSample);
        auto *w = m.findChild<QWidget *>(control);
        QVERIFY2(w, qPrintable(control));
        QTest::mouseMove(w, QPoint(2, 2));
        QCOMPARE(m.Label11->text(), aide == kKeep ? QString("avant") : aide);
        QCOMPARE(m.Label13->text(), message == kKeep ? kSample : message);
    }
};

QTEST_MAIN(TestMenuDialogs)
#include "test_menu_dialogs.moc"
