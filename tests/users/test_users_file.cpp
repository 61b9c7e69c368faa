#include "common/linefile.h"
#include "users/user_lock.h"
#include "users/users_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "support/data_folder.h"
#include "support/file_size_limit.h"

using namespace tv;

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
        QTest::addColumn<bool>("fullDisk"); // else the folder is missing
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << false << "fichier ou dossier introuvable";
        QTest::newRow("full disk") << true << FileSizeLimit::reason();
    }
    void lockThatCannotBeMade() {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        if (fullDisk) QVERIFY(QDir().mkdir("anne"));
        VerrouUtilisateur lock;
        QString message;
        bool taken = true;
        {
            std::optional<FileSizeLimit> limit;
            if (fullDisk) limit.emplace(0);
            taken = lock.prendre("anne", "anne", &message);
        }
        QVERIFY(!taken);
        QVERIFY(!lock.tenu());
        QCOMPARE(message, QDir::currentPath() + "/anne/tiravox.lock : le verrou de l'utilisateur ne peut pas "
                                               "être créé (" + reason + ").");
        if (fullDisk) QCOMPARE(QDir("anne").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                               QStringList());
    }
};

// Run as "--hold-lock <folder>": takes the user's lock, says so, and keeps
// it until its input closes or it is killed (another program's lock).
int main(int argc, char **argv) {
    if (argc == 3 && std::string(argv[1]) == "--hold-lock") {
        QCoreApplication app(argc, argv);
        VerrouUtilisateur lock;
        if (!lock.prendre(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[2]))) return 1;
        std::cout << "locked" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {}
        return 0;
    }
    TestUsersFile t;
    QCoreApplication app(argc, argv);
    return QTest::qExec(&t, argc, argv);
}
#include "test_users_file.moc"
