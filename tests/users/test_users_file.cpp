#include "common/linefile.h"
#include "common/regular_file.h"
#include "users/user_lock.h"
#include "users/users_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "support/data_folder.h"
#include "support/file_size_limit.h"

using namespace tv;

// Dates the file's last change `ageMs` milliseconds ago.
static void setAge(const QString &path, qint64 ageMs) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
}

// While it lives, this process acts as a player's ordinary account, which
// file modes do stop: when the tests run as root, as "nobody", the data
// folder opened to it. The player's account as it is otherwise.
class OrdinaryAccount {
public:
    OrdinaryAccount() {
        if (::geteuid() != 0) return;
        ::chmod(".", 0755); // the temporary folder was made for root alone
        asNobody_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        ok_ = asNobody_;
    }
    ~OrdinaryAccount() {
        if (::geteuid() != 0) (void)::seteuid(0);
        if (::getegid() != 0 && asNobody_) (void)::setegid(0);
    }
    OrdinaryAccount(const OrdinaryAccount &) = delete;
    OrdinaryAccount &operator=(const OrdinaryAccount &) = delete;

    bool ok() const { return ok_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool asNobody_ = false;
    bool ok_ = true;
};

// A lock's text as QLockFile writes it: the program's number and name,
// then the computer's name.
static QByteArray lockText(qint64 pid, const QString &host) {
    return QByteArray::number(pid) + "\ntiravox\n" + host.toUtf8() + "\n";
}

// The number of a program of this computer that has ended.
static qint64 goneProgram() {
    QProcess p;
    p.start("true", QStringList());
    if (!p.waitForStarted()) return 0;
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// users.dat, the checks on a user's name, the new user's folder and the
// lock that keeps a second program off a user's files.
class TestUsersFile : public QObject {
    Q_OBJECT

    QTemporaryDir *dir_ = nullptr;

private slots:
    void init() {
        dir_ = new QTemporaryDir;
        QDir::setCurrent(dir_->path());
    }
    void cleanup() {
        QDir::setCurrent(QDir::tempPath());
        delete dir_;
    }

    void readsUsers_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blank line skipped") << QByteArray("anne\r\n\r\npaul\r\n") << QStringList{"anne", "paul"};
        QTest::newRow("repeats kept") << QByteArray("anne\r\npaul\r\nanne\r\n") << QStringList{"anne", "paul", "anne"};
        QTest::newRow("no last line end") << QByteArray("anne\npaul") << QStringList{"anne", "paul"};
        QTest::newRow("accents") << QByteArray("h\xe9l\xe8ne\r\n") << QStringList{QString::fromUtf8("hélène")};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void readsUsers() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QVERIFY(writeBytes(kUsersFile, bytes));
        QStringList got{"stale"};
        QVERIFY(lireUtilisateurs(kUsersFile, got));
        QCOMPARE(got, names);
    }

    void missingOrUnreadableUsers() {
        QStringList got{"stale"};
        QVERIFY(lireUtilisateurs(kUsersFile, got)); // missing: an empty list
        QVERIFY(got.isEmpty());
        QVERIFY(QDir().mkdir(kUsersFile));
        QString error;
        QVERIFY(!lireUtilisateurs(kUsersFile, got, &error));
        QVERIFY(error.contains("users.dat"));
    }

    // Only a users.dat that is not there at all (a link to nothing among
    // them) is an empty list; one that is there but cannot be read is told.
    void usersFileMissingOrNot_data() {
        QTest::addColumn<QString>("place"); // what stands where users.dat should be
        QTest::addColumn<QString>("error"); // empty: read as an empty list
        QTest::newRow("a link to nothing") << "gone" << "";
        QTest::newRow("a link to itself") << "loop" << "users.dat : trop de liens symboliques";
        QTest::newRow("a file too large") << "large" << "users.dat : " + tooLargeReason();
    }
    void usersFileMissingOrNot() {
        QFETCH(QString, place);
        QFETCH(QString, error);
        if (place == "gone") QVERIFY(QFile::link("nobody.dat", kUsersFile));
        if (place == "loop") QVERIFY(QFile::link(kUsersFile, kUsersFile));
        if (place == "large") {
            QFile f(kUsersFile);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kLargestFile + 1));
        }
        QStringList got{"stale"};
        QString why;
        QCOMPARE(lireUtilisateurs(kUsersFile, got, &why), error.isEmpty());
        QCOMPARE(why, error);
        if (error.isEmpty()) QVERIFY(got.isEmpty());
    }

    // The list after "LANCER": the entries of the box (the chosen name
    // appended), every copy of the chosen name moved to the end once.
    void rewriteAfterChoice_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("file");
        QTest::newRow("anne chosen") << QStringList{"anne", "paul", "anne"} << "anne" << QStringList{"paul", "anne"};
        QTest::newRow("paul chosen") << QStringList{"anne", "paul", "anne"} << "paul"
                                     << QStringList{"anne", "anne", "paul"};
        QTest::newRow("typed name") << QStringList{"anne", "paul"} << "zoe" << QStringList{"anne", "paul", "zoe"};
        QTest::newRow("case matters") << QStringList{"Anne", "anne"} << "anne" << QStringList{"Anne", "anne"};
        QTest::newRow("empty list") << QStringList{} << QString::fromUtf8("Sélectionnez votre utilisateur")
                                    << QStringList{QString::fromUtf8("Sélectionnez votre utilisateur")};
    }
    void rewriteAfterChoice() {
        QFETCH(QStringList, list);
        QFETCH(QString, name);
        QFETCH(QStringList, file);
        QCOMPARE(utilisateursApresChoix(list + QStringList{name}, name), file);
    }

    // The list after "LANCER" when the file has changed since the window
    // read it: what another program wrote stays, in the file's order.
    void rewriteKeepsWhatAnotherProgramWrote_data() {
        QTest::addColumn<QStringList>("file"); // users.dat at "LANCER"
        QTest::addColumn<QStringList>("box");  // the window's names, the chosen one appended
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("a user added by the other program")
            << QStringList{"anne", "carl"} << QStringList{"anne", "dan"} << "dan" << QStringList{"anne", "carl", "dan"};
        QTest::newRow("the other program's choice keeps its place")
            << QStringList{"paul", "anne"} << QStringList{"anne", "paul", "zoe"} << "zoe"
            << QStringList{"paul", "anne", "zoe"};
        QTest::newRow("a name only this window holds")
            << QStringList{"anne"} << QStringList{"anne", "eve", "paul"} << "paul" << QStringList{"anne", "eve", "paul"};
        QTest::newRow("repeated names not doubled")
            << QStringList{"anne", "paul", "anne"} << QStringList{"anne", "paul", "anne", "anne"} << "anne"
            << QStringList{"paul", "anne"};
        QTest::newRow("file gone since") << QStringList{} << QStringList{"anne", "paul"} << "anne"
                                         << QStringList{"paul", "anne"};
    }
    void rewriteKeepsWhatAnotherProgramWrote() {
        QFETCH(QStringList, file);
        QFETCH(QStringList, box);
        QFETCH(QString, name);
        QFETCH(QStringList, written);
        QCOMPARE(utilisateursAReecrire(file, box, name), written);
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("why"); // in the message; empty: not checked
        QTest::newRow("plain") << "anne" << false << "";
        QTest::newRow("design text") << QString::fromUtf8("Sélectionnez votre utilisateur") << false << "";
        QTest::newRow("dots inside") << "..anne" << false << "";
        QTest::newRow("the code page's own letters") << QString::fromUtf8("Cœur€") << false << "";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("dot") << "." << true << "";
        QTest::newRow("dot dot") << ".." << true << "";
        QTest::newRow("slash") << "../anne" << true << "";
        QTest::newRow("backslash") << "a\\b" << true << "";
        QTest::newRow("tab") << "a\tb" << true << "";
        QTest::newRow("line end") << "a\r\nb" << true << "";
        // users.dat is Windows-1252: a name it cannot hold would come back
        // as another name at the next start.
        QTest::newRow("a letter the code page lacks")
            << QString::fromUtf8("Łukasz") << true
            << QString::fromUtf8("le caractère « Ł » n'existe pas en Windows-1252");
        QTest::newRow("C1 control") << QString::fromUtf8("an\u0085ne") << true
                                    << QString::fromUtf8("le caractère U+0085 n'existe pas en Windows-1252");
        QTest::newRow("C1 control of an undefined byte") << QString::fromUtf8("an\u0081ne") << true
                                                         << QString::fromUtf8("caractère de contrôle");
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const QString message = refusNomUtilisateur(name);
        QTEST(!message.isEmpty(), "refused");
        QVERIFY2(message.contains(why), qPrintable(message));
    }

    void newUserFolder() {
        bool created = false;
        QVERIFY(preparerDossierUtilisateur("zoe", &created));
        QVERIFY(created);
        QCOMPARE(bytesOf("zoe/hist.dat"), QByteArray());
        QVERIFY(QFileInfo("zoe/hist.dat").isFile());
        QCOMPARE(bytesOf("zoe/settings.dat"), QByteArray("95\r\n80\r\n8\r\n5\r\n1\r\n"));

        // An existing folder is left as it is, even without its files.
        QVERIFY(QDir().mkdir("paul"));
        QVERIFY(preparerDossierUtilisateur("paul", &created));
        QVERIFY(!created);
        QVERIFY(QDir("paul").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void folderThatCannotBeMade_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("blocker"); // a file already there
        QTest::newRow("a file of that name") << "users.dat" << "users.dat";
        QTest::newRow("name too long") << QString(300, 'a') << "";
    }
    void folderThatCannotBeMade() {
        QFETCH(QString, name);
        QFETCH(QString, blocker);
        if (!blocker.isEmpty()) QVERIFY(writeBytes(blocker, "anne\r\n"));
        bool created = true;
        QString error;
        QVERIFY(!preparerDossierUtilisateur(name, &created, &error));
        QVERIFY(!created);
        QVERIFY2(error.contains(name.left(20)), qPrintable(error));
        if (!blocker.isEmpty()) QCOMPARE(bytesOf(blocker), QByteArray("anne\r\n"));
        QCOMPARE(QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), blocker.isEmpty() ? 0 : 1);
    }

    // A new user's folder whose files cannot be written (a full disk) is
    // taken away again: nothing is left behind.
    void newUserFolderOnAFullDisk() {
        bool created = true;
        bool prepared = true;
        QString error;
        {
            FileSizeLimit limit(0);
            QVERIFY(limit.ok());
            prepared = preparerDossierUtilisateur("zoe", &created, &error);
        }
        QVERIFY(!prepared);
        QVERIFY(!created);
        QCOMPARE(error, "zoe/settings.dat : " + FileSizeLimit::reason());
        QCOMPARE(QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    }

    void lockKeepsASecondProgramOut() {
        QVERIFY(QDir().mkdir("anne"));
        VerrouUtilisateur first, second;
        QVERIFY(first.prendre("anne", "anne"));
        QString message;
        QVERIFY(!second.prendre("anne", "anne", &message));
        QVERIFY2(message.contains(QString::fromUtf8("déjà ouvert")), qPrintable(message));
        QVERIFY(!second.tenu());
        first.rendre();
        QVERIFY(second.prendre("anne", "anne"));
        QVERIFY(second.tenu());
    }

    void lockOfAnotherProcessAndItsStaleLeftover() {
        QVERIFY(QDir().mkdir("anne"));
        QProcess holder;
        holder.setWorkingDirectory(QDir::currentPath());
        holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", "anne"});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead());
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        VerrouUtilisateur mine;
        QString message;
        QVERIFY(!mine.prendre("anne", "anne", &message));
        QVERIFY(message.contains("anne"));

        // The other program dies without releasing its lock.
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(QFile::exists("anne/" + kUserLockFile));
        QVERIFY(mine.prendre("anne", "anne"));
    }

    // The lock file cannot be made: the message names it and says why.
    void lockThatCannotBeMade_data() {
        QTest::addColumn<QString>("place"); // what stands where the lock should be made
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no folder" << "fichier ou dossier introuvable";
        QTest::newRow("full disk") << "full disk" << FileSizeLimit::reason();
        QTest::newRow("a folder in its place") << "folder" << "c'est un dossier, pas un fichier";
        QTest::newRow("a pipe in its place") << "pipe" << QString::fromUtf8("c'est un tube nommé, pas un fichier");
        QTest::newRow("a link to nothing in its place") << "link" << "c'est un lien symbolique, pas un fichier";
    }
    void lockThatCannotBeMade() {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        const QString lockPath = "anne/" + kUserLockFile;
        if (place != "no folder") QVERIFY(QDir().mkdir("anne"));
        if (place == "folder") QVERIFY(QDir().mkdir(lockPath));
        if (place == "pipe") QCOMPARE(mkfifo(qPrintable(lockPath), 0600), 0);
        if (place == "link") QVERIFY(QFile::link("gone", lockPath));
        VerrouUtilisateur lock;
        QString message;
        bool taken = true;
        {
            std::optional<FileSizeLimit> limit;
            if (place == "full disk") limit.emplace(0);
            taken = lock.prendre("anne", "anne", &message);
        }
        QVERIFY(!taken);
        QVERIFY(!lock.tenu());
        QCOMPARE(message, "anne/tiravox.lock : le verrou de l'utilisateur ne peut pas être créé (" + reason + ").");
        if (place == "full disk") QCOMPARE(QDir("anne").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                                           QStringList());
    }

    // A lock file whose program never wrote it whole (a power cut or a
    // crash right after "LANCER") is taken over once it is a second old; a
    // younger one may be a lock another program is writing, and a lock
    // that names a running program keeps the user out however old it is.
    void lockLeftUnwritten_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("taken");
        const qint64 since2020 = QDateTime(QDate(2020, 3, 1), QTime(9, 0)).msecsTo(QDateTime::currentDateTime());
        const QByteArray ownNumberOnly = QByteArray::number(QCoreApplication::applicationPid()) + "\n";
        QTest::newRow("empty, from 2020") << QByteArray() << since2020 << true;
        QTest::newRow("empty, two seconds old") << QByteArray() << qint64(2000) << true;
        QTest::newRow("empty, brand new") << QByteArray() << qint64(0) << false;
        // The clock set back after the power cut.
        QTest::newRow("empty, dated a year ahead") << QByteArray() << -qint64(365) * 24 * 3600 * 1000 << true;
        QTest::newRow("zeros, from 2020") << QByteArray(64, '\0') << since2020 << true;
        QTest::newRow("garbage, from 2020") << QByteArray("verrou\r\n") << since2020 << true;
        // The number of a program that runs (this one), cut before its name.
        QTest::newRow("cut after the number, from 2020") << ownNumberOnly << since2020 << true;
        // Program 0 is no program (to the system, it stands for this one's
        // group): such a text names no computer either.
        QTest::newRow("program number 0, from 2020") << lockText(0, "poste-2") << since2020 << true;
    }
    void lockLeftUnwritten() {
        QFETCH(QByteArray, text);
        QFETCH(qint64, ageMs);
        QFETCH(bool, taken);
        const QString lockPath = "anne/" + kUserLockFile;
        QVERIFY(QDir().mkdir("anne"));
        QVERIFY(writeBytes(lockPath, text));
        setAge(lockPath, ageMs);
        VerrouUtilisateur lock;
        QString message;
        QCOMPARE(lock.prendre("anne", "anne", &message), taken);
        QCOMPARE(lock.tenu(), taken);
        if (taken) {
            QVERIFY(QFile(lockPath).size() > 0); // our own lock now
            lock.rendre();
            QVERIFY(!QFile::exists(lockPath));
        } else {
            QVERIFY2(message.contains(QString::fromUtf8("déjà ouvert")), qPrintable(message));
            QCOMPARE(bytesOf(lockPath), text);
        }
    }

    // A lock held by a running program stays its own, even dated 2020.
    void oldLockOfARunningProgram() {
        QVERIFY(QDir().mkdir("anne"));
        VerrouUtilisateur first, second;
        QVERIFY(first.prendre("anne", "anne"));
        setAge("anne/" + kUserLockFile, QDateTime(QDate(2020, 3, 1), QTime(9, 0)).msecsTo(QDateTime::currentDateTime()));
        QString message;
        QVERIFY(!second.prendre("anne", "anne", &message));
        QVERIFY2(message.contains(QString::fromUtf8("déjà ouvert")), qPrintable(message));
        QVERIFY(first.tenu());
    }

    // A running program's lock the player cannot write (the program run as
    // root, say) keeps the user out as any running program's lock does.
    void runningLockThePlayerCannotWrite() {
        const QString lockPath = "anne/" + kUserLockFile;
        QVERIFY(QDir().mkdir("anne"));
        QCOMPARE(::chmod("anne", 0777), 0);
        VerrouUtilisateur first, second;
        QVERIFY(first.prendre("anne", "anne"));
        QCOMPARE(::chmod(qPrintable(lockPath), 0444), 0);
        QString message;
        bool taken = true;
        bool ordinary = true;
        {
            OrdinaryAccount player;
            ordinary = player.ok();
            if (ordinary) taken = second.prendre("anne", "anne", &message);
        }
        if (!ordinary) QSKIP("this process cannot act as an ordinary account");
        QVERIFY(!taken);
        QVERIFY2(message.contains(QString::fromUtf8("déjà ouvert")), qPrintable(message));
        QVERIFY(first.tenu());
    }

    // A running program whose lock's text was lost (emptied, dated 2020)
    // keeps its lock: the file is never removed.
    void heldLockWhoseTextWasLost_data() {
        QTest::addColumn<bool>("anotherProcess");
        QTest::newRow("held in this process") << false;
        QTest::newRow("held by another process") << true;
    }
    void heldLockWhoseTextWasLost() {
        QFETCH(bool, anotherProcess);
        const QString lockPath = "anne/" + kUserLockFile;
        QVERIFY(QDir().mkdir("anne"));
        VerrouUtilisateur first;
        QProcess holder;
        if (anotherProcess) {
            holder.setWorkingDirectory(QDir::currentPath());
            holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", "anne"});
            QVERIFY(holder.waitForStarted());
            QVERIFY(holder.waitForReadyRead());
            QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
        } else {
            QVERIFY(first.prendre("anne", "anne"));
        }
        {
            QFile f(lockPath); // emptied in place: the same file, still held
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        setAge(lockPath, QDateTime(QDate(2020, 3, 1), QTime(9, 0)).msecsTo(QDateTime::currentDateTime()));

        VerrouUtilisateur mine;
        QString message;
        QVERIFY(!mine.prendre("anne", "anne", &message));
        QVERIFY2(message.contains(QString::fromUtf8("déjà ouvert")), qPrintable(message));
        QVERIFY(QFileInfo(lockPath).isFile());
        QCOMPARE(QDir("anne").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{kUserLockFile});

        // Once the program ends, the user is free.
        if (anotherProcess) {
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished());
        } else {
            first.rendre();
        }
        QVERIFY(mine.prendre("anne", "anne"));
    }

    // A lock left behind that cannot be taken over: the player is told
    // why, never that the user is open elsewhere, and the lock stays as it
    // was. A lock left by another computer is never taken over: a folder
    // shared over a network stays safe.
    void leftoverLockNotTakenOver_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lockMode");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("guard");  // what stands where the takeover's guard goes
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("message");
        const QString host = QSysInfo::machineHostName();
        const QByteArray gone = lockText(goneProgram(), host);
        const QString reason = QString::fromUtf8("anne/tiravox.lock : le verrou de l'utilisateur ne peut pas être créé (%1).");
        const QString guardReason =
            QString::fromUtf8("anne/tiravox.lock.rmlock : le verrou de l'utilisateur ne peut pas être créé (%1).");
        // What a file system mounted read-only does to the guard and the removal.
        QTest::newRow("empty, from a power cut, in a read-only folder")
            << QByteArray() << 0666 << true << "" << false << reason.arg(QString::fromUtf8("accès refusé"));
        QTest::newRow("empty, from a power cut, no room for the guard")
            << QByteArray() << 0666 << false << "" << true << reason.arg("fichier trop volumineux");
        // Left by the program run once as root, or by another account.
        QTest::newRow("a program that has gone, the player cannot write it")
            << gone << 0444 << false << "" << false << reason.arg(QString::fromUtf8("accès refusé"));
        QTest::newRow("empty, the player cannot read it")
            << QByteArray() << 0 << false << "" << false << reason.arg(QString::fromUtf8("accès refusé"));
        QTest::newRow("empty, a folder as guard")
            << QByteArray() << 0666 << false << "folder" << false << guardReason.arg("c'est un dossier, pas un fichier");
        QTest::newRow("empty, a pipe as guard") << QByteArray() << 0666 << false << "pipe" << false
                                                << guardReason.arg(QString::fromUtf8("c'est un tube nommé, pas un fichier"));
        // QLockFile would take this one over itself, reading the guard first.
        QTest::newRow("a program that has gone, a pipe as guard")
            << gone << 0666 << false << "pipe" << false
            << guardReason.arg(QString::fromUtf8("c'est un tube nommé, pas un fichier"));
        QTest::newRow("a program that has gone, a device as guard")
            << gone << 0666 << false << "device" << false << guardReason.arg("c'est un lien symbolique, pas un fichier");
        QTest::newRow("another computer's")
            << lockText(4242, "poste-2") << 0666 << false << "" << false
            << QString::fromUtf8("anne/tiravox.lock : l'utilisateur « anne » est peut-être ouvert sur l'ordinateur "
                                 "« poste-2 ». S'il n'y est plus ouvert, supprimez ce fichier.");
    }
    void leftoverLockNotTakenOver() {
        QFETCH(QByteArray, text);
        QFETCH(int, lockMode);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, guard);
        QFETCH(bool, fullDisk);
        QFETCH(QString, message);
        const QString lockPath = "anne/" + kUserLockFile;
        const QString guardPath = lockPath + ".rmlock";
        QVERIFY(QDir().mkdir("anne"));
        QVERIFY(writeBytes(lockPath, text));
        setAge(lockPath, QDateTime(QDate(2020, 3, 1), QTime(9, 0)).msecsTo(QDateTime::currentDateTime()));
        if (guard == "folder") QVERIFY(QDir().mkdir(guardPath));
        if (guard == "pipe") QCOMPARE(mkfifo(qPrintable(guardPath), 0600) | ::chmod(qPrintable(guardPath), 0666), 0);
        if (guard == "device") QVERIFY(QFile::link("/dev/null", guardPath));
        QStringList files = QDir("anne").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(::chmod(qPrintable(lockPath), mode_t(lockMode)), 0);
        QCOMPARE(::chmod("anne", readOnlyFolder ? 0555 : 0777), 0);

        VerrouUtilisateur lock;
        QString got;
        bool taken = true;
        bool ordinary = true;
        {
            OrdinaryAccount player;
            std::optional<FileSizeLimit> limit;
            if (fullDisk) limit.emplace(0);
            ordinary = player.ok();
            if (ordinary) taken = lock.prendre("anne", "anne", &got);
        }
        QCOMPARE(::chmod("anne", 0755), 0);
        QCOMPARE(::chmod(qPrintable(lockPath), 0644), 0);
        if (!ordinary) QSKIP("this process cannot act as an ordinary account");
        QVERIFY(!taken);
        QVERIFY(!lock.tenu());
        QCOMPARE(got, message);
        QCOMPARE(bytesOf(lockPath), text);
        QCOMPARE(QDir("anne").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System), files);
        if (guard == "pipe") QVERIFY(QFileInfo(guardPath).isFile() == false && QFileInfo(guardPath).exists());
        if (guard == "device") QCOMPARE(QFileInfo(guardPath).symLinkTarget(), QString("/dev/null"));
    }

    // Programs started together on a user whose lock was left empty: one
    // of them takes it over, never two. Each round is a new race.
    void programsStartedTogetherOnALeftoverLock() {
        QVERIFY(QDir().mkdir("anne"));
        for (int round = 0; round < 8; ++round) {
            QVERIFY(writeBytes("anne/" + kUserLockFile, QByteArray()));
            setAge("anne/" + kUserLockFile, 60'000);
            std::vector<std::unique_ptr<QProcess>> programs;
            for (int i = 0; i < 6; ++i) {
                auto p = std::make_unique<QProcess>();
                p->setWorkingDirectory(QDir::currentPath());
                p->start(QCoreApplication::applicationFilePath(), {"--hold-lock-on-go", "anne"});
                QVERIFY(p->waitForStarted());
                programs.push_back(std::move(p));
            }
            for (auto &p : programs) p->write("go\n"); // as near together as can be
            for (auto &p : programs) p->waitForBytesWritten();
            int holders = 0;
            for (auto &p : programs) {
                // Each says "locked" and holds on, or gives up at once.
                while (p->state() == QProcess::Running && !p->canReadLine()) p->waitForReadyRead(100);
                if (p->readLine().trimmed() == "locked") ++holders;
            }
            for (auto &p : programs) {
                p->closeWriteChannel();
                if (p->state() != QProcess::NotRunning) QVERIFY(p->waitForFinished());
            }
            QCOMPARE(holders, 1);
        }
    }
};

// Run as "--hold-lock <folder>": takes the user's lock, says so, and keeps
// it until its input closes or it is killed (another program's lock). With
// "--hold-lock-on-go", waits for a first line on its input before it tries.
int main(int argc, char **argv) {
    if (argc == 3 && (std::string(argv[1]) == "--hold-lock" || std::string(argv[1]) == "--hold-lock-on-go")) {
        QCoreApplication app(argc, argv);
        std::string line;
        if (std::string(argv[1]) == "--hold-lock-on-go") std::getline(std::cin, line);
        VerrouUtilisateur lock;
        if (!lock.prendre(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[2]))) return 1;
        std::cout << "locked" << std::endl;
        while (std::getline(std::cin, line)) {}
        return 0;
    }
    TestUsersFile t;
    QCoreApplication app(argc, argv);
    return QTest::qExec(&t, argc, argv);
}
#include "test_users_file.moc"
