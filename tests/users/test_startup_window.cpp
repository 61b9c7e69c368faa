/*
 * Drives the start-up window Form2 in a fresh DataFolder for each test, with a Form3 menu that
 * shares the test's Reglages record and a terminer callback counted in quits_. From initTestCase
 * to cleanupTestCase, errors go to a sink that stores them in g_errors. Each test prepares
 * users.dat, user folders, settings and lock files, then picks or adds a user with the buttons or
 * Enter and presses "LANCER". It then checks what is left on disk, where any message appears, and
 * whether the menu is shown. cleanup deletes the start window before the menu it refers to, and
 * the folder last.
 */
#include "common/linefile.h"
#include "drill/single_window.h"
#include "menu/menu_window.h"
#include "users/reglages.h"
#include "users/startup_window.h"
#include "users/user_lock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "support/data_folder.h"
#include "support/error_sink.h"
#include "support/file_size_limit.h"
#include "support/message_line.h"
#include "support/typing.h"

using namespace tv;

namespace {
// Every file and folder under the data folder, as relative paths.
QStringList tree() {
    // Goes two levels deep only, the data folder and each folder directly inside it, and sorts the
    // result so comparisons do not depend on listing order.
    QStringList l;
    QDir d(QDir::currentPath());
    for (const QFileInfo &i : d.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        l << i.fileName();
        if (i.isDir())
            for (const QString &f : QDir(i.filePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
                l << i.fileName() + "/" + f;
    }
    l.sort();
    return l;
}
} // namespace

// The start-up window in a fresh data folder.
class TestStartupWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> folder_;
    Reglages reglages_;
    std::unique_ptr<Form3> menu_;
    std::unique_ptr<Form2> start_;
    int quits_ = 0;

    Form2 &open() {
        // The menu must exist before the start window, which takes it by reference; terminer is
        // set before show so that closing the window counts in quits_.
        menu_ = std::make_unique<Form3>(reglages_);
        start_ = std::make_unique<Form2>(*menu_);
        start_->terminer = [this] { ++quits_; };
        start_->show();
        return *start_;
    }
    // Checks visibility relative to the parent, so a row hidden inside the window can be told
    // apart whether or not the window itself is on screen.
    static bool shown(QWidget *w) { return w->isVisibleTo(w->parentWidget()); }

private slots:
    void initTestCase() {
        setErrorSink(recordError);
    }
    void init() {
        folder_ = std::make_unique<DataFolder>();
        // The record starts default-constructed rather than with new-user values, so values
        // checked later can only come from the chosen user's settings.
        reglages_ = Reglages();
        g_errors.clear();
        quits_ = 0;
    }
    void cleanup() {
        start_.reset();
        menu_.reset();
        folder_.reset();
    }
    void cleanupTestCase() { setErrorSink(nullptr); }

    void loading_data() {
        QTest::addColumn<QByteArray>("users"); // "-": no users.dat
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        // The blank line is dropped from the list, and the box shows the last listed user, "paul";
        // with no users it shows the design text.
        QTest::newRow("blank line skipped") << QByteArray("anne\r\n\r\npaul\r\n") << QStringList{"anne", "paul"} << "paul";
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QString::fromUtf8("Sélectionnez votre utilisateur");
        QTest::newRow("no file") << QByteArray("-") << QStringList{} << QString::fromUtf8("Sélectionnez votre utilisateur");
    }
    void loading() {
        QFETCH(QByteArray, users);
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        if (users != "-") QVERIFY(writeBytes("users.dat", users));
        Form2 &w = open();
        QStringList got;
        for (int i = 0; i < w.user->count(); ++i) got << w.user->itemText(i);
        QCOMPARE(got, list);
        QCOMPARE(w.user->currentText(), text);
        QCOMPARE(w.windowTitle(), QString("Bienvenue :o)"));
        QVERIFY(!shown(w.Text2) && !shown(w.Command3) && !shown(w.Label3) && !shown(w.message));
        QCOMPARE(w.focusWidget(), w.Command1);
        QCOMPARE(w.Command1->nextInFocusChain()->objectName(), QString("user"));
        QVERIFY(!QFile::exists("users.dat") || users != "-"); // loading writes nothing
    }

    void existingUserOpensTheMenu() {
        // "anne" is listed twice; launching her moves her to the end and drops the duplicate, so
        // "anne, paul, anne" becomes "paul, anne".
        QVERIFY(writeLines("users.dat", {"anne", "paul", "anne"}));
        QDir().mkpath("anne");
        QVERIFY(writeLines("anne/settings.dat", {"90", "70", "10", "3", "0"}));
        Form2 &w = open();
        w.user->setEditText("anne");
        w.Command1->click();
        QCOMPARE(bytesOf("users.dat"), QByteArray("paul\r\nanne\r\n"));
        // Nothing else is written but the user's lock, held while the program runs.
        QCOMPARE(tree(), (QStringList{"anne", "anne/settings.dat", "anne/tiravox.lock", "users.dat"}));
        QVERIFY(w.verrou().tenu());
        QCOMPARE(menu_->util, QString("anne"));
        QVERIFY(menu_->isVisible());
        QCOMPARE(menu_->windowTitle(), QString("Tiravox 2.4 - Menu - anne"));
        // The menu's record now holds anne's settings, 90 for the upper threshold.
        QCOMPARE(int(reglages_.seuilch), 90);
        QVERIFY(menu_->form1Loaded());
        QVERIFY(!menu_->form1().isVisible());
        QVERIFY(!w.isVisible());
        QVERIFY(g_errors.isEmpty());
    }

    void newUserThroughItsRow() {
        QVERIFY(writeLines("users.dat", {"anne"}));
        Form2 &w = open();
        w.Command2->click();
        QVERIFY(shown(w.Text2) && shown(w.Command3) && shown(w.Label3));
        // Command2 opens the new-name row; Return in its box acts as its OK, which hides the row
        // and puts the name in the user box.
        typeText(w.Text2, "zoe");
        QTest::keyClick(w.Text2, Qt::Key_Return); // Enter presses "OK"
        QVERIFY(!shown(w.Text2));
        QCOMPARE(w.user->currentText(), QString("zoe"));
        QCOMPARE(w.Text2->text(), QString("zoe"));
        QVERIFY(!QFile::exists("zoe"));          // nothing written before "LANCER"
        QTest::keyClick(w.user, Qt::Key_Return); // Enter in the user box: "LANCER"
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\nzoe\r\n"));
        // Launching a new user appends the name to users.dat and creates an empty hist.dat plus
        // new-user settings.
        QCOMPARE(bytesOf("zoe/hist.dat"), QByteArray());
        QVERIFY(QFileInfo("zoe/hist.dat").isFile());
        QCOMPARE(bytesOf("zoe/settings.dat"), QByteArray("95\r\n80\r\n8\r\n5\r\n1\r\n"));
        QVERIFY(menu_->isVisible());
    }

    // Two programs open on one data folder, each making a new user: the
    // second rewrite of users.dat keeps the first one's user.
    void twoProgramsAddUsers() {
        QVERIFY(writeLines("users.dat", {"anne"}));
        Form2 &first = open();
        Reglages otherReglages;
        Form3 otherMenu(otherReglages);
        Form2 second(otherMenu);
        second.terminer = [] {};
        second.show();
        // Both windows loaded users.dat when it held only anne; dan's launch comes after carl's,
        // so the final contents show that the second rewrite did not start from its stale list.
        for (auto [w, name] : {std::pair{&first, "carl"}, std::pair{&second, "dan"}}) {
            w->Command2->click();
            typeText(w->Text2, name);
            w->Command3->click();
            w->Command1->click();
            // Each program holds its own user's lock, carl and dan, at the same time.
            QCOMPARE(w->verrou().tenu(), true);
        }
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\ncarl\r\ndan\r\n"));
        QVERIFY(g_errors.isEmpty());
    }

    void typedNameAndDesignText_data() {
        QTest::addColumn<QString>("typed"); // empty: leave the box as loaded
        QTest::addColumn<QString>("user");
        QTest::newRow("typed without the new-name row") << "paul" << "paul";
        // Leaving the box as loaded launches a user named after the design text itself.
        QTest::newRow("the design text") << "" << QString::fromUtf8("Sélectionnez votre utilisateur");
        // Letters of Windows-1252, the code of users.dat, come back whole.
        QTest::newRow("accent") << QString::fromUtf8("Zoé") << QString::fromUtf8("Zoé");
        QTest::newRow("the code page's 0x80-0x9F") << QString::fromUtf8("Cœur€") << QString::fromUtf8("Cœur€");
    }
    void typedNameAndDesignText() {
        QFETCH(QString, typed);
        QFETCH(QString, user);
        Form2 &w = open();
        if (!typed.isEmpty()) w.user->setEditText(typed);
        w.Command1->click();
        QCOMPARE(splitLines(bytesOf("users.dat")), QStringList{user});
        QVERIFY(QFileInfo(user + "/settings.dat").isFile());
        QCOMPARE(menu_->util, user);
    }

    // A name that would leave its folder: a message in the window, nothing
    // written, the menu not shown; from the new-name row too.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../anne";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
        QTest::newRow("control character") << "an\x01ne";
        QTest::newRow("C1 control character") << QString::fromUtf8("an\u0085ne");
        // Ł has no place in Windows-1252, so the name could not be written to users.dat.
        QTest::newRow("a letter that users.dat cannot hold") << QString::fromUtf8("Łukasz");
        // 256 bytes is one more than a folder name may hold.
        QTest::newRow("too long for a folder's name") << QString(256, u'a');
    }
    void refusedNames() {
        QFETCH(QString, name);
        QVERIFY(writeLines("users.dat", {"anne"}));
        Form2 &w = open();
        w.Command2->click();
        w.Text2->setText(name);
        // Refused at the row: the message shows, the row stays open and nothing is added to the
        // user list.
        w.Command3->click();
        QVERIFY(shown(w.message));
        QVERIFY(w.message->text().contains(QString::fromUtf8("refusé")));
        QVERIFY(shown(w.Text2)); // the row stays open
        QCOMPARE(w.user->count(), 1);

        // The same name typed straight into the user box is refused again by "LANCER", and nothing
        // on disk changes.
        w.user->setEditText(name);
        w.Command1->click();
        QVERIFY(w.message->text().contains(QString::fromUtf8("refusé")));
        QCOMPARE(tree(), QStringList{"users.dat"});
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\n"));
        QVERIFY(!menu_->isVisible());
        QVERIFY(w.isVisible());
        QVERIFY(w.height() >= w.message->geometry().bottom()); // the message shows whole
    }

    // A name too long for a folder is told so, from the new-name row and
    // from "LANCER": 255 bytes at most, counted in bytes ("é" takes two).
    void nameTooLongForAFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("256 letters") << QString(256, u'a');
        // Each é takes two bytes in UTF-8, so 128 of them make 256 bytes, one over the limit, in
        // only 128 characters.
        QTest::newRow("256 bytes in 128 characters") << QString(128, u'\u00e9');
    }
    void nameTooLongForAFolder() {
        QFETCH(QString, name);
        const QString why = QString::fromUtf8("trop long pour un nom de dossier (255 octets au plus).");
        Form2 &w = open();
        w.Command2->click();
        w.Text2->setText(name);
        w.Command3->click();
        QVERIFY2(w.message->text().contains(why), qPrintable(w.message->text()));
        QVERIFY2(showsMessageWhole(w.message), qPrintable(w.message->text()));
        w.user->setEditText(name);
        w.Command1->click();
        QVERIFY2(w.message->text().contains(why), qPrintable(w.message->text()));
        QVERIFY(!menu_->isVisible());
    }

    // The messages about a user of a very long name (255 "W", the widest
    // letter) stay whole, their reason in sight: the name is shortened in
    // its middle, not the message cut.
    void longUserNameMessages_data() {
        QTest::addColumn<QString>("place");  // what holds the lock's place
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder in the lock's place")
            << "folder" << QString::fromUtf8("c'est un dossier, pas un fichier");
        QTest::newRow("open in another program") << "lock" << QString::fromUtf8("déjà ouvert");
        QTest::newRow("left by another computer") << "host" << QString::fromUtf8("supprimez ce fichier");
    }
    void longUserNameMessages() {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        // 255 letters is the longest name a folder allows.
        const QString user(255, u'W');
        QVERIFY(QDir().mkpath(user));
        QVERIFY(writeLines(user + "/settings.dat", {"95", "80", "8", "5", "1"}));
        QVERIFY(writeBytes(user + "/hist.dat", {}));
        VerrouUtilisateur other;
        if (place == "folder") QVERIFY(QDir().mkpath(user + "/tiravox.lock"));
        else if (place == "host")
            QVERIFY(writeBytes(user + "/tiravox.lock", "4242\ntiravox\n" + QByteArray(60, 'h') + "\n"));
        else QVERIFY(other.prendre(user, user));
        Form2 &w = open();
        w.user->setEditText(user);
        w.Command1->click();
        QVERIFY(!menu_->isVisible());
        const QString text = w.message->text();
        // "WWW" checks that part of the name remains after it is shortened in the middle.
        QVERIFY2(text.contains(reason) && text.contains("WWW"), qPrintable(text));
        if (place == "folder") QVERIFY2(text.contains("WWW/tiravox.lock"), qPrintable(text));
        QVERIFY2(showsMessageWhole(w.message), qPrintable(text));
        QVERIFY(shown(w.message));
        QVERIFY(w.height() >= w.message->geometry().bottom());
    }

    void userOpenInAnotherProgram() {
        QVERIFY(writeLines("users.dat", {"anne", "paul"}));
        QDir().mkpath("anne");
        VerrouUtilisateur other;
        // A second lock object in this same process holds anne, which counts as another program.
        QVERIFY(other.prendre("anne", "anne"));
        Form2 &w = open();
        w.user->setEditText("anne");
        w.Command1->click();
        QVERIFY(w.message->text().contains(QString::fromUtf8("déjà ouvert")));
        // A refused launch does not rewrite users.dat, so anne is not moved to the end.
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\npaul\r\n"));
        QVERIFY(!menu_->isVisible());
        // Another user can still be opened.
        w.user->setEditText("paul");
        w.Command1->click();
        QVERIFY(menu_->isVisible());
        QVERIFY(!shown(w.message));
    }

    // A lock that keeps "LANCER" out of an existing user leaves the user's
    // files as they are: only a folder "LANCER" has just made goes again.
    void lockRefusalKeepsTheUsersFiles_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("told"); // in the message
        QTest::newRow("open in another program") << "held" << QString::fromUtf8("déjà ouvert");
        QTest::newRow("left by another computer") << "poste-2" << QString::fromUtf8("ordinateur « poste-2 »");
    }
    void lockRefusalKeepsTheUsersFiles() {
        QFETCH(QString, lock);
        QFETCH(QString, told);
        QVERIFY(writeLines("users.dat", {"anne", "paul"}));
        QDir().mkpath("anne");
        QVERIFY(writeLines("anne/hist.dat", {"17/12/2026 - 08:15 - 85.7% - T - 7v6.txt"}));
        QVERIFY(writeLines("anne/settings.dat", {"90", "70", "10", "3", "0"}));
        VerrouUtilisateur other;
        if (lock == "held") QVERIFY(other.prendre("anne", "anne"));
        else QVERIFY(writeLines("anne/tiravox.lock", {"4242", "tiravox", lock}));
        Form2 &w = open();
        w.user->setEditText("anne");
        w.Command1->click();
        QVERIFY2(w.message->text().contains(told), qPrintable(w.message->text()));
        // writeLines added CRLF to each line when the files were prepared; the bytes match
        // exactly, so the refusal touched neither file, and the tree still holds the foreign lock.
        QCOMPARE(bytesOf("anne/hist.dat"), QByteArray("17/12/2026 - 08:15 - 85.7% - T - 7v6.txt\r\n"));
        QCOMPARE(bytesOf("anne/settings.dat"), QByteArray("90\r\n70\r\n10\r\n3\r\n0\r\n"));
        QCOMPARE(tree(), (QStringList{"anne", "anne/hist.dat", "anne/settings.dat", "anne/tiravox.lock", "users.dat"}));
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\npaul\r\n"));
        QVERIFY(!menu_->isVisible());
        QVERIFY(w.isVisible());
        QVERIFY(g_errors.isEmpty());
    }

    void folderThatCannotBeMade() {
        QVERIFY(writeLines("users.dat", {"anne"}));
        // A file called "zoe" takes the place of the folder, so it cannot be made; exactly one
        // error goes to the sink, naming zoe, and users.dat is not rewritten.
        QVERIFY(writeLines("zoe", {"a file, not a folder"}));
        Form2 &w = open();
        w.user->setEditText("zoe");
        w.Command1->click();
        QCOMPARE(g_errors.size(), 1);
        QVERIFY(g_errors[0].contains("zoe"));
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\n"));
        QVERIFY(!menu_->isVisible());
        QVERIFY(w.isVisible());
    }

    // A new user's files or lock that cannot be written at "LANCER" (a full
    // disk): the player is told why, and the folder begun goes again.
    void newUserOnAFullDisk_data() {
        QTest::addColumn<int>("room"); // bytes a file may take
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("inTheWindow"); // else in a message box
        QTest::newRow("no room for settings.dat") << 0 << "zoe/settings.dat" << false;
        // settings.dat (17 bytes) fits, the lock's text does not.
        QTest::newRow("no room for the lock") << 20 << "zoe/tiravox.lock" << true;
    }
    void newUserOnAFullDisk() {
        QFETCH(int, room);
        QFETCH(QString, failing);
        QFETCH(bool, inTheWindow);
        QVERIFY(writeLines("users.dat", {"anne"}));
        Form2 &w = open();
        w.user->setEditText("zoe");
        {
            // The limit lasts only for this click, so the retry further down runs with room again.
            FileSizeLimit limit(room);
            QVERIFY(limit.ok());
            w.Command1->click();
        }
        // With room 0, settings.dat fails and the error goes to the sink; with room 20,
        // settings.dat's 17 bytes fit but the lock's text does not, and that failure is shown in
        // the window.
        const QString message = inTheWindow ? w.message->text() : g_errors.value(0);
        QCOMPARE(g_errors.size(), inTheWindow ? 0 : 1);
        QVERIFY2(message.contains(failing) && message.contains(FileSizeLimit::reason()), qPrintable(message));
        // Either way the folder begun for zoe is removed, and zoe is not added to users.dat.
        QCOMPARE(tree(), QStringList{"users.dat"});
        QCOMPARE(bytesOf("users.dat"), QByteArray("anne\r\n"));
        QVERIFY(!menu_->isVisible());
        QVERIFY(w.isVisible());
        // Once there is room again, the same "LANCER" makes the user.
        w.Command1->click();
        QVERIFY(menu_->isVisible());
        QCOMPARE(bytesOf("zoe/settings.dat"), QByteArray("95\r\n80\r\n8\r\n5\r\n1\r\n"));
    }

    void unreadableUsersFileIsNeverRewritten() {
        QDir().mkpath("users.dat");
        Form2 &w = open();
        // A folder where users.dat should be is reported as soon as the window loads.
        QVERIFY(w.message->text().contains("users.dat"));
        w.user->setEditText("anne");
        w.Command1->click();
        // The user is launched anyway, users.dat stays a folder, and no error goes to the sink.
        QVERIFY(menu_->isVisible()); // the player can still train
        QVERIFY(QFileInfo("users.dat").isDir());
        QVERIFY(g_errors.isEmpty());
    }

    void closingBeforeLancerEndsTheProgram() {
        Form2 &w = open();
        w.close();
        // Closing before any launch calls terminer once and leaves no users.dat behind.
        QCOMPARE(quits_, 1);
        QVERIFY(!QFile::exists("users.dat"));
    }
};

QTEST_MAIN(TestStartupWindow)
#include "test_startup_window.moc"
