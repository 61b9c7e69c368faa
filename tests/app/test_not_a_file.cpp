#include "common/linefile.h"
#include "common/regular_file.h"
#include "drill/single_window.h"
#include "menu/menu_window.h"
#include "users/reglages.h"
#include "users/startup_window.h"
#include "widgets/platform.h"
#include "widgets/sound_player.h"
#include "workshop/window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "support/data_folder.h"
#include "support/error_sink.h"
#include "support/typing.h"

using namespace tv;

// Every file the two programs read, with a named pipe, a device, a link to
// itself or a file too large to hold in its place, reached the way the
// player reaches it. Opening a pipe for reading would wait for a writer for
// ever, /dev/zero never ends and a disk image put in a list's place would
// not fit in memory: nothing may block, end the program or be read whole.
// A link loop is no missing file. The player is told which file and why,
// in the place where that file's other errors are told; a decoration file
// (dictionary lists, hints, pictures, sound) counts as missing, silently.
class TestNotAFile : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> folder_;

    // The data folder of a player "anne" who has a three-line list to drill.
    static void prepareData() {
        QDir().mkpath("anne");
        QDir().mkpath("listes");
        QDir().mkpath("images");
        QVERIFY(writeLines("users.dat", {"anne"}));
        QVERIFY(writeLines("anne/settings.dat", {"95", "80", "8", "5", "1"}));
        QVERIFY(writeBytes("anne/hist.dat", {}));
        QVERIFY(writeLines("listes/3lt.txt", {"ABC;CAB", "DEF;FED", "GHI;HIG"}));
        QVERIFY(writeLines("listes/perso.txt", {"ABC;CAB"}));
        QVERIFY(writeLines("listes/ods5.txt", {"CAB"}));
        QVERIFY(writeLines("infosouris.txt", {"CAB"}));
        QVERIFY(writeBytes("images/ods5_28x28.bmp", "BM"));
        QVERIFY(writeBytes("APP05.WAV", "RIFF"));
        QVERIFY(writeLines("source.txt", {"AB;BA"}));
        QVERIFY(writeLines("reference.txt", {"AB"}));
    }

    // Puts a named pipe, a link to the character device /dev/zero, a link
    // to itself or a file one byte larger than the largest file read (a
    // sparse one: it takes no room on the disk) where the file `path` was.
    static void replace(const QString &path, const QString &kind) {
        QFile::remove(path);
        const QByteArray native = QFile::encodeName(path);
        if (kind == "pipe") QCOMPARE(mkfifo(native.constData(), 0600), 0);
        if (kind == "device") QVERIFY(QFile::link("/dev/zero", path));
        if (kind == "loop") QCOMPARE(symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(), native.constData()), 0);
        if (kind == "large") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(kLargestFile + 1));
        }
    }

    // The reason the player reads for each kind of thing in a file's place.
    static QString reasonFor(const QString &kind) {
        if (kind == "pipe") return QString::fromUtf8("c'est un tube nommé, pas un fichier");
        if (kind == "device") return QString::fromUtf8("c'est un périphérique, pas un fichier");
        if (kind == "loop") return QString::fromUtf8("trop de liens symboliques");
        return tooLargeReason();
    }

private slots:
    void initTestCase() { setErrorSink(recordError); }
    void init() {
        folder_ = std::make_unique<DataFolder>();
        g_errors.clear();
        // A blocked open() would hang the run: end it loudly instead.
        alarm(60);
    }
    void cleanup() {
        alarm(0);
        folder_.reset();
    }
    void cleanupTestCase() { setErrorSink(nullptr); }

    void everyReader_data() {
        QTest::addColumn<QString>("place"); // the file replaced, as the messages name it
        QTest::addColumn<QString>("walk");  // how the player reaches it
        QTest::addColumn<QString>("where"); // where the player reads why
        QTest::addColumn<QString>("kind");  // "pipe", "device", "loop" or "large"
        struct Row {
            const char *name, *place, *walk, *where;
            bool large = true; // whether the walk reads the file, so that a large one is told
        };
        const Row rows[] = {
            {"users.dat", "users.dat", "start", "start-up window"},
            {"settings.dat", "anne/settings.dat", "lancer", "message box"},
            {"hist.dat, read by the menu", "anne/hist.dat", "group", "menu"},
            {"hist.dat, the result of a drill", "anne/hist.dat", "drill", "message box"},
            {"a catalogue list", "listes/3lt.txt", "tout", "message box"},
            {"the personal list", "listes/perso.txt", "personal", "menu"},
            // The start of a drill only makes the revision file when it is
            // missing; "Révision" reads it.
            {"a revision file", "anne/rev-3lt.txt", "tout", "message box", false},
            {"a revision file, drilled", "anne/rev-3lt.txt", "revision", "message box"},
            {"a dictionary list", "listes/ods5.txt", "drill", "nowhere"},
            {"the hint file", "infosouris.txt", "drill", "nowhere"},
            {"a marker picture", "images/ods5_28x28.bmp", "drill", "nowhere"},
            {"the end-of-list sound", "APP05.WAV", "drill", "nowhere"},
            {"the workshop's source", "source.txt", "workshop", "status line"},
            {"the workshop's reference list", "reference.txt", "workshop", "status line"},
        };
        for (const char *kind : {"pipe", "device", "loop", "large"})
            for (const Row &r : rows)
                if (r.large || kind != QStringLiteral("large"))
                    QTest::addRow("%s, %s", r.name, kind) << r.place << r.walk << r.where << QString(kind);
        // A file written whole is never put in a pipe's place either. (Not
        // tried with a device: should that guard ever fail, the test would
        // replace the machine's /dev/zero.)
        QTest::addRow("the workshop's destination, pipe")
            << "destination.txt" << "workshop" << "status line" << QString("pipe");
    }
    void everyReader() {
        QFETCH(QString, place);
        QFETCH(QString, walk);
        QFETCH(QString, where);
        QFETCH(QString, kind);
        prepareData();
        replace(place, kind);
        const QString reason = place + " : " + reasonFor(kind);
        const qint64 largeSize = kLargestFile + 1;

        Reglages reglages;
        Form3 menu(reglages);
        Form2 start(menu);
        workshop::Form1 workshop;
        bool played = false;
        QString told; // the text where the player reads why

        if (walk == "workshop") {
            workshop.findChild<QLineEdit *>("Text1")->setText("source.txt");
            workshop.findChild<QLineEdit *>("Text2")->setText("destination.txt");
            workshop.findChild<QLineEdit *>("Text3")->setText("reference.txt");
            workshop.findChild<QPushButton *>("Command15")->click(); // "supp pluriels"
            told = workshop.findChild<QLabel *>("Label3")->text();
            // Nothing was written, in place of the pipe, the device or the
            // link or as the destination.
            if (kind != "large") QVERIFY(!QFileInfo(place).isFile());
            QVERIFY(!QFile::exists("destination.txt") || place == "destination.txt");
        } else {
            start.show();
            told = start.message->text();
            if (walk != "start") {
                start.user->setEditText("anne");
                start.Command1->click();
                QVERIFY(menu.isVisible());
            }
            if (walk == "group" || walk == "tout" || walk == "drill" || walk == "revision") {
                menu.Command1->click(); // "BASES TECHNIQUES", row 1 "Mots 3L"
                told = menu.Label13->text();
            }
            if (walk == "personal") {
                menu.findChild<QPushButton *>("Command15(2)")->click();
                menu.Text2->setText("perso.txt");
                menu.Command16->click();
                told = menu.Label13->text();
            }
            if (walk == "tout" || walk == "drill") menu.Command14[1]->click(); // "Tout"
            if (walk == "revision") menu.Command22[1]->click();                // "Révision"
            if (walk == "drill") {
                Form1 &w = menu.form1();
                QVERIFY(w.isVisible());
                w.play = [&played](const QString &file) {
                    played = true;
                    playSound(file);
                };
                const QMap<QString, QString> answers{{"ABC", "CAB"}, {"DEF", "FED"}, {"GHI", "HIG"}};
                for (int r = 0; r < 3; ++r) typeText(w.solution[r], answers.value(w.tirage[r]->text()));
                QTest::keyClick(w.solution[2], Qt::Key_F12); // all found: the end of the list
                QCOMPARE(w.solution[0]->text(), answers.value(w.tirage[0]->text()));
            }
        }
        if (where == "message box") told = g_errors.value(0);

        // The large file was neither grown nor replaced.
        if (kind == "large") QCOMPARE(QFileInfo(place).size(), largeSize);

        if (where == "nowhere") {
            // The drill ran to its end as if the file were missing.
            QVERIFY2(g_errors.isEmpty(), qPrintable(g_errors.join('\n')));
            QVERIFY(played);
            QStringList history;
            QVERIFY(readLines("anne/hist.dat", history));
            QCOMPARE(history.size(), 1);
        } else {
            QVERIFY2(told.contains(reason), qPrintable(told));
            QCOMPARE(g_errors.size(), where == "message box" ? 1 : 0);
        }
    }
};

QTEST_MAIN(TestNotAFile)
#include "test_not_a_file.moc"
