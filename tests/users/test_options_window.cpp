/*
 * Tests the options window as reached through OptionsAccess, which each test builds over a
 * Reglages record, a user-name callback that returns "demo" and a refresh callback counted in
 * majCalls_. init gives each test a fresh temporary folder and makes it current, so
 * demo/settings.dat resolves there. Tests open the window with open(), change its boxes and
 * buttons, then check the labels, the record, the bytes of demo/settings.dat and majCalls_.
 * cleanup closes any window still open and flushes deferred deletes while access_ still exists,
 * then leaves and removes the folder. The access object is also read as a SonSwitch to see which
 * source answers the sound question.
 */
#include "users/options_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/data_folder.h"

using namespace tv;

namespace {
// Lets a closed window be deleted.
void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Counts the top-level Dialog2 windows, so a test can tell a window that was really deleted (after
// deleteClosed) from one that was only closed.
int optionsWindowsAlive() {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Dialog2 *>(w)) ++n;
    return n;
}
} // namespace

// The options window as the player works it, in a fresh data folder with
// the user "demo".
class TestOptionsWindow : public QObject {
    Q_OBJECT

    QTemporaryDir *dir_ = nullptr;
    Reglages reglages_;
    int majCalls_ = 0;
    OptionsAccess *access_ = nullptr;

    // Waits until the window is active and returns null on timeout, so each test can QVERIFY it
    // before touching widgets; the focus check in loadingShowsTheRecord depends on this
    // activation.
    Dialog2 *open() {
        Dialog2 *w = access_->ouvrir();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }
    // A box's whole new text at once (typed key by key, every prefix would
    // be checked on the way).
    static void retype(QLineEdit *box, const QString &text) { box->setText(text); }

private slots:
    // The folder must be current before "demo" is made so the relative path lands inside it; the
    // record restarts from new-user values and majCalls_ from zero so nothing carries over between
    // tests.
    void init() {
        dir_ = new QTemporaryDir;
        QDir::setCurrent(dir_->path());
        QDir().mkpath("demo");
        reglages_ = Reglages::newUser();
        majCalls_ = 0;
        access_ = new OptionsAccess(reglages_, [] { return QStringLiteral("demo"); }, [this] { ++majCalls_; });
    }
    // The window is closed and deleted before access_ goes, and the current folder moves away
    // before dir_ is deleted, so the temporary folder is not the working directory when it is
    // removed.
    void cleanup() {
        if (Dialog2 *w = access_->fenetre()) w->close();
        deleteClosed();
        delete access_;
        QDir::setCurrent(QDir::tempPath());
        delete dir_;
    }

    // The values set before open() must appear in the boxes, so the window reads the record when
    // it opens: 15 seconds times 30 words is 450 s, shown as "07:30"; two series give 20 trios (60
    // words) and 16 quatuors (64), and the record's nbechduo becomes 32.
    void loadingShowsTheRecord() {
        reglages_.seuilch = 90;
        reglages_.seuilcb = 70;
        reglages_.tempsparmot = 15;
        reglages_.nbechantillon = 2;
        reglages_.son = 0;
        Dialog2 *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), "Options");
        QCOMPARE(w->Text1[0]->text(), "90");
        QCOMPARE(w->Text1[1]->text(), "70");
        QCOMPARE(w->Text2->text(), "15");
        QCOMPARE(w->Text3->text(), "2");
        QCOMPARE(w->tps30mots->text(), "07:30");
        QVERIFY(!w->Check1->isChecked());
        QStringList captions;
        for (QLabel *l : w->nbechan) captions << l->text();
        QCOMPARE(captions,
                 (QStringList{"60", "64 (32 duos)", "60 (20 trios)", "64 (16 quatuors)", "50 (10 quintets)"}));
        QCOMPARE(int(reglages_.nbechduo), 32);
        QCOMPARE(w->Label4->text(), "");
        QCOMPARE(QApplication::focusWidget(), w->OKButton);
        // tab order: OK, seconds, series, Annuler, lower, upper, Son
        QList<QWidget *> order;
        // Follows the focus chain from OK and keeps only widgets that take Tab focus until seven
        // are collected, so labels in between are skipped.
        for (QWidget *c = w->OKButton; order.size() < 7; c = c->nextInFocusChain())
            if (c->focusPolicy() & Qt::TabFocus) order << c;
        QCOMPARE(order, (QList<QWidget *>{w->OKButton, w->Text2, w->Text3, w->Command1, w->Text1[1], w->Text1[0],
                                          w->Check1}));
    }

    void typingChecksEachBox() {
        Dialog2 *w = open();
        QVERIFY(w);
        // 20 is over the limit of 15, so the warning shows and the time stays at the last accepted
        // value, 8 s times 30 = 04:00; an empty box is treated the same way.
        retype(w->Text2, "20");
        QCOMPARE(w->Label4->text(), "Pas plus de 15 secondes par mot !");
        QCOMPARE(w->tps30mots->text(), "04:00");
        retype(w->Text2, "");
        QCOMPARE(w->Label4->text(), "Pas plus de 15 secondes par mot !");
        QCOMPARE(w->tps30mots->text(), "04:00");
        retype(w->Text2, "15");
        QCOMPARE(w->Label4->text(), "");
        QCOMPARE(w->tps30mots->text(), "07:30");
        retype(w->Text1[1], "99");
        QCOMPARE(w->Label4->text(), "Le 2ème % doit être inférieur à celui d'au dessus !");
        // A valid change in another box clears the status line even though the thresholds are
        // still out of order; one series still gives 10 quintets, so that caption is unchanged.
        retype(w->Text3, "1");
        QCOMPARE(w->Label4->text(), "");
        QCOMPARE(w->nbechan[4]->text(), "50 (10 quintets)");
        // "OK" refuses the thresholds still in the wrong order
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        // The refusal leaves everything as it was: the window stays registered, no file is
        // written, refresh is not called, and the record's lower threshold keeps 80.
        QCOMPARE(w->Label4->text(), "Le 2ème % doit être inférieur à celui d'au dessus !");
        QCOMPARE(access_->fenetre(), w);
        QVERIFY(!QFile::exists("demo/settings.dat"));
        QCOMPARE(majCalls_, 0);
        QCOMPARE(int(reglages_.seuilcb), 80);
    }

    void okStoresWritesAndRefreshes() {
        Dialog2 *w = open();
        QVERIFY(w);
        retype(w->Text1[0], "90");
        retype(w->Text2, "10");
        w->Check1->setChecked(false);
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        // Five CRLF lines in record order: upper threshold, lower threshold, seconds, series,
        // sound; the untouched lower threshold and series keep their new-user values 80 and 5.
        QCOMPARE(bytesOf("demo/settings.dat"), QByteArray("90\r\n80\r\n10\r\n5\r\n0\r\n"));
        QCOMPARE((QList<int>{reglages_.seuilch, reglages_.seuilcb, reglages_.tempsparmot, reglages_.nbechantillon,
                             reglages_.son}),
                 (QList<int>{90, 80, 10, 5, 0}));
        QCOMPARE(majCalls_, 1);
        // A successful OK unregisters the window at once, but it is only deleted once deferred
        // deletes are flushed.
        QVERIFY(!access_->fenetre());
        deleteClosed();
        QCOMPARE(optionsWindowsAlive(), 0);
    }

    // settings.dat that cannot be written: the player is told in the status
    // line, the window stays open and the record keeps its values.
    void unwritableSettingsKeepTheWindow_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("user folder gone") << "no folder" << "fichier ou dossier introuvable";
        QTest::newRow("settings.dat is a folder") << "folder in the way" << "c'est un dossier, pas un fichier";
    }
    void unwritableSettingsKeepTheWindow() {
        QFETCH(QString, obstacle);
        Dialog2 *w = open();
        QVERIFY(w);
        // The obstacle is made after the window opens, so only the write triggered by OK meets it.
        if (obstacle == "no folder")
            QVERIFY(QDir("demo").removeRecursively());
        else
            QVERIFY(QDir().mkpath("demo/settings.dat"));
        retype(w->Text1[0], "90");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        QVERIFY2(w->Label4->text().startsWith("Réglages non enregistrés : "), qPrintable(w->Label4->text()));
        QFETCH(QString, reason);
        QVERIFY2(w->Label4->text().endsWith("settings.dat : " + reason), qPrintable(w->Label4->text()));
        QCOMPARE(access_->fenetre(), w);
        QCOMPARE(int(reglages_.seuilch), 95);
        QCOMPARE(majCalls_, 0);
        // once the obstacle is gone, "OK" goes through
        QDir("demo").removeRecursively();
        QDir().mkpath("demo");
        QTest::mouseClick(w->OKButton, Qt::LeftButton);
        // The second OK writes the 90 still in the box together with the other new-user values.
        QCOMPARE(bytesOf("demo/settings.dat"), QByteArray("90\r\n80\r\n8\r\n5\r\n1\r\n"));
        QCOMPARE(majCalls_, 1);
    }

    void cancelAndCloseBoxStoreNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Annuler") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxStoreNothing() {
        QFETCH(bool, closeBox);
        Dialog2 *w = open();
        QVERIFY(w);
        retype(w->Text1[0], "90");
        retype(w->Text3, "2");
        if (closeBox)
            w->close();
        else
            QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(!access_->fenetre());
        QVERIFY(!QFile::exists("demo/settings.dat"));
        QCOMPARE(majCalls_, 0);
        // Typing 2 in the series box re-derives the record's sample sizes at once (nbechuni 60,
        // the two-series value), and leaving by either route keeps them even though nbechantillon
        // stays 5.
        QCOMPARE(int(reglages_.seuilch), 95);
        QCOMPARE(int(reglages_.nbechantillon), 5);
        QCOMPARE(int(reglages_.nbechuni), 60); // the sizes shown stay derived
    }

    // The drill windows' "Son": the open window's box, else the record; the
    // question never leaves a window behind.
    void sonSwitchReadsTheBoxOnlyWhileOpen() {
        // With no window open, the answer comes from the record, and asking does not create a
        // window.
        const SonSwitch &son = *access_;
        reglages_.son = 1;
        QVERIFY(son.sonCoche());
        reglages_.son = 0;
        QVERIFY(!son.sonCoche());
        QCOMPARE(optionsWindowsAlive(), 0);

        reglages_.son = 1;
        Dialog2 *w = open();
        QVERIFY(w);
        // While the window is open its box answers, even before OK, so unticking gives false
        // although the record still holds 1.
        w->Check1->setChecked(false); // unticked, not confirmed
        QVERIFY(!son.sonCoche());
        retype(w->Text2, "12");
        QCOMPARE(access_->ouvrir(), w); // "Options" again: the same window, as it was
        QCOMPARE(w->Text2->text(), "12");
        QVERIFY(!w->Check1->isChecked());

        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(son.sonCoche()); // closed, not yet deleted: the record answers
        deleteClosed();
        QVERIFY(son.sonCoche());
        QCOMPARE(optionsWindowsAlive(), 0);

        // a new opening starts from the record again
        w = open();
        QVERIFY(w);
        QVERIFY(w->Check1->isChecked());
        QCOMPARE(w->Text2->text(), "8");
    }
};

QTEST_MAIN(TestOptionsWindow)
#include "test_options_window.moc"
