// A click from typed paths to written files: the checks that protect the
// player's files, and the outputs' names and bytes.
#include "workshop/job.h"

#include "support/file_size_limit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>

#include <sys/stat.h>

using workshop::Command;
// Lets Command be a QTest column here too.
Q_DECLARE_METATYPE(workshop::Command)

namespace {

// Creates missing parent folders, then writes the bytes over any old file; a failed open is
// recorded as a test failure and put returns without writing.
void put(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray get(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Every entry of the current folder and below with its bytes (a named
// pipe is not opened: it would wait for a writer).
std::map<QString, QByteArray> snapshot() {
    std::map<QString, QByteArray> all;
    // System entries are listed so links, broken ones included, and pipes appear; keys are paths
    // below the current folder, which init sets to the temporary folder.
    QDirIterator it(".", QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat st;
        // stat follows links, so a link to a pipe is also recorded as "<pipe>" without opening it.
        if (::stat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            all[p] = "<pipe>";
        else
            all[p] = QFileInfo(p).isDir() ? QByteArray("<dir>") : get(p);
    }
    return all;
}

} // namespace

// Each test runs in a fresh temporary folder made current by init, so every relative path in the
// rows names a file inside it.
class TestJob : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The folder current before init, made current again in cleanup.
    QString home_;

private slots:
    void init() {
        home_ = QDir::currentPath();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir::setCurrent(dir_->path()));
        // src.txt holds three lines, two of them starred, for the copy command; ref.txt lists
        // "ABC" for the filters.
        put("src.txt", "ABC*\r\nDEF\r\nGH*\r\n");
        put("ref.txt", "ABC\r\n");
        put("dst.txt", "OLD\r\n");
        QDir().mkdir("dir");
        // "abc" is a plain file, so "abc/s.txt" has a file where a folder should be.
        put("abc", "X\r\n");
        // link.txt and hard.txt reach src.txt by a symbolic and a hard link, for the rows that
        // refuse a destination reaching the source.
        std::filesystem::create_symlink("src.txt", "link.txt");
        std::filesystem::create_hard_link("src.txt", "hard.txt");
    }
    void cleanup() {
        // The temporary folder is left before it is deleted.
        QVERIFY(QDir::setCurrent(home_));
        dir_.reset();
    }

    // A command refused before it opens anything: every file stays as it
    // was, no file is created, and the status says why.
    void refusals_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("status");

        const Command copy = Command::TransfererEtoiles;
        const Command filter = Command::QrnInv;
        const QString isSource = "Destination refusée : %1 est le fichier source";
        QTest::newRow("destination is the source") << copy << "src.txt" << "src.txt" << "" << isSource.arg("src.txt");
        QTest::newRow("... through '.'") << copy << "src.txt" << "./src.txt" << "" << isSource.arg("./src.txt");
        QTest::newRow("... through '..'") << copy << "dir/../src.txt" << "src.txt" << "" << isSource.arg("src.txt");
        // A destination given with backslashes is reported with slashes.
        QTest::newRow("... written with backslashes") << copy << "src.txt" << "dir\\..\\src.txt" << ""
                                                      << isSource.arg("dir/../src.txt");
        QTest::newRow("... through a link") << copy << "src.txt" << "link.txt" << "" << isSource.arg("link.txt");
        QTest::newRow("... through a hard link") << copy << "src.txt" << "hard.txt" << "" << isSource.arg("hard.txt");
        QTest::newRow("... by its absolute path") << copy << "src.txt" << "@/src.txt" << ""
                                                  << isSource.arg("@/src.txt");
        QTest::newRow("destination is the reference")
            << filter << "src.txt" << "./ref.txt" << "ref.txt"
            << "Destination refusée : ./ref.txt est la liste de référence";
        QTest::newRow("source missing") << copy << "nope.txt" << "out.txt" << "" << "Source introuvable : nope.txt";
        // gone.txt is made in refusals() as a link to a file that does not exist.
        QTest::newRow("source a link to nothing") << copy << "gone.txt" << "out.txt" << "" << "Source introuvable : gone.txt";
        // A path that leads nowhere for another reason is not missing: the
        // reading tells why.
        QTest::newRow("source a link to itself") << copy << "loop.txt" << "out.txt" << ""
                                                 << "Lecture impossible : loop.txt : trop de liens symboliques";
        // 300 characters is longer than one file name may be on common Linux file systems, whose
        // limit is 255 bytes.
        const QString longName = QString(300, u'x') + ".txt";
        QTest::newRow("source name too long") << copy << longName << "out.txt" << ""
                                              << "Lecture impossible : " + longName + " : nom de fichier trop long";
        QTest::newRow("source below a file") << copy << "abc/s.txt" << "out.txt" << ""
                                             << "Lecture impossible : abc/s.txt : une partie du chemin n'est pas un dossier";
        QTest::newRow("source not given") << copy << "" << "out.txt" << "" << "Source : aucun chemin";
        QTest::newRow("source a folder") << copy << "dir" << "out.txt" << "" << "Source : dir est un dossier";
        QTest::newRow("reference missing") << filter << "src.txt" << "out.txt" << "nope.txt"
                                           << "Référence introuvable : nope.txt";
        QTest::newRow("reference a link to itself")
            << filter << "src.txt" << "out.txt" << "loop.txt"
            << "Lecture impossible : loop.txt : trop de liens symboliques";
        QTest::newRow("reference not given") << filter << "src.txt" << "out.txt" << "" << "Référence : aucun chemin";
        QTest::newRow("destination not given") << copy << "src.txt" << "" << "" << "Destination : aucun chemin";
        QTest::newRow("destination a folder") << copy << "src.txt" << "dir" << ""
                                              << "Destination : dir est un dossier";
        QTest::newRow("part is the source (a link)")
            << Command::Diviser2 << "dir/s.txt" << "" << "" << "Partie refusée : dir/s_a.txt est le fichier source";
        // With no destination the parts are named from the source; "abc" is refused as too short
        // for that.
        QTest::newRow("source path too short to name parts")
            << Command::Diviser3 << "abc" << "" << "" << "Source : le chemin abc est trop court pour nommer les parties";
    }
    void refusals() {
        QFETCH(Command, command);
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, reference);
        QFETCH(QString, status);
        // Made per row: dir/s_a.txt leads to dir/s.txt, loop.txt to itself and gone.txt to
        // none.txt, which does not exist.
        std::filesystem::create_symlink("s.txt", "dir/s_a.txt");
        std::filesystem::create_symlink("loop.txt", "loop.txt");
        std::filesystem::create_symlink("none.txt", "gone.txt");
        put("dir/s.txt", "S\r\n");
        // A leading '@' becomes the temporary folder's absolute path, known only once init has
        // run.
        destination.replace("@", QDir::currentPath());
        status.replace("@", QDir::currentPath());

        const auto before = snapshot();
        const workshop::JobResult result = workshop::runJob(command, source, destination, reference);
        QCOMPARE(result.status, status);
        QVERIFY(!result.done);
        // The whole tree must match byte for byte, so any file created, emptied or replaced by the
        // refused command shows up.
        QCOMPARE(snapshot(), before);
    }

    // A write that fails part-way leaves every output as it was.
    void failedWriteChangesNothing_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("destination");
        QTest::newRow("destination folder missing") << Command::AjouterTirages << "none/out.txt";
        // src_c.txt leads into a missing folder, so the third part fails after parts a and b could
        // have been written; they must still hold their old bytes.
        QTest::newRow("third part cannot be written") << Command::Diviser3 << "";
    }
    void failedWriteChangesNothing() {
        QFETCH(Command, command);
        QFETCH(QString, destination);
        put("src_a.txt", "old a\r\n");
        put("src_b.txt", "old b\r\n");
        std::filesystem::create_symlink("none/c.txt", "src_c.txt"); // leads into a missing folder
        const auto before = snapshot();
        const workshop::JobResult result = workshop::runJob(command, "src.txt", destination, "");
        QVERIFY(!result.done);
        QVERIFY2(result.status.startsWith("Écriture impossible : "), qPrintable(result.status));
        QCOMPARE(snapshot(), before);
    }

    // A command that writes several parts looks at every one of them
    // before it writes any: a named pipe in a later part's place (or a link
    // to one) refuses the command, every part stays as it was, and the
    // pipe stays a pipe.
    void everyPartIsLookedAt_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("part");  // the part replaced
        QTest::addColumn<bool>("throughLink"); // by a link to a pipe rather than the pipe
        QTest::newRow("the last of three parts a pipe") << Command::Diviser3 << "src_c.txt" << false;
        QTest::newRow("the third of five parts a pipe") << Command::Diviser5 << "src_c.txt" << false;
        QTest::newRow("the last of five parts a link to a pipe") << Command::Diviser5 << "src_e.txt" << true;
    }
    void everyPartIsLookedAt() {
        QFETCH(Command, command);
        QFETCH(QString, part);
        QFETCH(bool, throughLink);
        // Each part gets old bytes naming itself, so a rewritten part shows in the snapshot.
        for (const QString &p : workshop::partNames("src.txt", workshop::partCount(command)))
            put(p, "old " + p.toLatin1() + "\r\n");
        // With throughLink the pipe is made as "pipe" and the part becomes a link to it; otherwise
        // the part's own path becomes the pipe.
        const QString pipe = throughLink ? QStringLiteral("pipe") : part;
        QFile::remove(part);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (throughLink) std::filesystem::create_symlink("pipe", part.toStdString());
        const auto before = snapshot();

        const workshop::JobResult result = workshop::runJob(command, "src.txt", "", "");
        // The status names the part as given, the link rather than "pipe" when throughLink is set.
        QCOMPARE(result.status, QString::fromUtf8("Écriture impossible : %1 : c'est un tube nommé, pas un fichier").arg(part));
        QVERIFY(!result.done);
        QCOMPARE(snapshot(), before);
        // The pipe must still be there and still be a pipe, not removed or replaced by a regular
        // file.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(part).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    // A full disk (here: no file may grow past `room` bytes) met while the
    // outputs are written: the command reports the failure and the system's
    // reason, not its completion text, and every old output stays whole,
    // those written before the failure included.
    void fullDiskChangesNothing_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("failing"); // the first output that does not fit
        // Parts a to e of "Diviser en 5" take 22, 42, 62, 82 and 102 bytes.
        QTest::newRow("fifth parts, full after the second") << Command::Diviser5 << "" << 50 << "big_c.txt";
        // The first line's draws alone take 20 + 1 + 20 + 2 = 43 bytes, so the second line passes
        // 50 and the write to dst.txt fails.
        QTest::newRow("draws over an existing destination") << Command::AjouterTirages << "dst.txt" << 50 << "dst.txt";
    }
    void fullDiskChangesNothing() {
        QFETCH(Command, command);
        QFETCH(QString, destination);
        QFETCH(int, room);
        QFETCH(QString, failing);
        QByteArray source;
        // Five lines of 20 to 100 repeated letters with CR LF, 22 to 102 bytes, one line for each
        // part.
        for (int i = 1; i <= 5; ++i) source += QByteArray(20 * i, char('A' + i - 1)) + "\r\n";
        put("big.txt", source);
        // Old parts exist beforehand, so the snapshot shows whether a and b, which fit under 50
        // bytes, stayed as they were.
        for (const QString &part : workshop::partNames("big.txt", 5)) put(part, "old " + part.toLatin1() + "\r\n");
        const auto before = snapshot();

        workshop::JobResult result;
        {
            // The limit holds only inside this block; the snapshot below is taken after it ends.
            FileSizeLimit limit(room);
            QVERIFY(limit.ok());
            result = workshop::runJob(command, "big.txt", destination, "");
        }
        // The system's reason is taken from FileSizeLimit::reason() rather than written here.
        QCOMPARE(result.status, "Écriture impossible : " + failing + " : " + FileSizeLimit::reason());
        QVERIFY(!result.done);
        QCOMPARE(snapshot(), before);
    }

    void outputsReplaceTheirFiles_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QList<QByteArray>>("bytes");
        QTest::addColumn<QString>("status");

        // Backslashes in both paths are read as separators; dst.txt loses its old line and gets
        // the two starred lines.
        QTest::newRow("over an existing destination, backslash paths")
            << Command::TransfererEtoiles << "dir\\..\\src.txt" << ".\\dst.txt" << "" << QStringList{"dst.txt"}
            << QList<QByteArray>{"ABC\r\nGH\r\n"} << "Lignes * copiees OK";
        // Parts are named after the source, not the destination given; the end of the test checks
        // that ignored.txt is never created.
        QTest::newRow("parts beside the source")
            << Command::Diviser2 << "dir\\..\\src.txt" << "ignored.txt" << "" << QStringList{"src_a.txt", "src_b.txt"}
            << QList<QByteArray>{"ABC*\r\nGH*\r\n", "DEF\r\n"} << "Division en 2 OK";
        // The expected names fit the path with its last four characters cut: "dir/vb6" gives
        // "dir_a.txt" as "src.txt" gives "src_a.txt". One line dealt to two parts leaves b empty.
        QTest::newRow("parts of a path without extension")
            << Command::Diviser2 << "dir/vb6" << "" << "" << QStringList{"dir_a.txt", "dir_b.txt"}
            << QList<QByteArray>{"V\r\n", ""} << "Division en 2 OK";
        // qrn.txt has LF ends and no last end; "ABC" is listed, so only its line is swapped, and
        // both lines are written with CR LF.
        QTest::newRow("filter reads the reference")
            << Command::QrnInv << "qrn.txt" << "out.txt" << "ref.txt" << QStringList{"out.txt"}
            << QList<QByteArray>{"DEF;ABC\r\nXYZ;UVW\r\n"} << " OK";
        QTest::newRow("empty source, empty output")
            << Command::SupprimerDoublons << "empty.txt" << "out.txt" << "" << QStringList{"out.txt"}
            << QList<QByteArray>{""} << "Suppression OK ( 0 supp.)";
        // The high bytes are sorted by value and written back as the same bytes.
        QTest::newRow("Windows-1252 bytes go through unchanged")
            << Command::AjouterTirages << "accents.txt" << "out.txt" << "" << QStringList{"out.txt"}
            << QList<QByteArray>{"T\xC9\xC9;\xC9T\xC9\r\n\x81\x9D;\x9D\x81\r\n"} << "Creation tirages OK";
        // A UTF-8 fixture with a byte-order mark is read as UTF-8 and written out in Windows-1252.
        QTest::newRow("a UTF-8 source with its mark, written in Windows-1252")
            << Command::SupprimerTirages << TV_FIXTURES "/utf8-bom.txt" << "out.txt" << "" << QStringList{"out.txt"}
            << QList<QByteArray>{"\xC9T\xC9\r\nC\x8CUR\r\n"} << "Supp tirages OK";
    }
    void outputsReplaceTheirFiles() {
        QFETCH(Command, command);
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, reference);
        QFETCH(QStringList, outputs);
        QFETCH(QList<QByteArray>, bytes);
        QFETCH(QString, status);
        put("dir/vb6", "V\r\n");
        put("qrn.txt", "ABC;DEF\nXYZ;UVW");
        put("empty.txt", "");
        put("accents.txt", "\xC9T\xC9\r\n\x9D\x81");
        // An old src_a.txt shows that a part replaces its file rather than adding to it.
        put("src_a.txt", "old\r\n");
        // Backslashes become slashes so the source can be read here and compared after the run, to
        // show it is left untouched.
        const QByteArray original = get(QString(source).replace('\\', '/'));

        const workshop::JobResult result = workshop::runJob(command, source, destination, reference);
        QCOMPARE(result.status, status);
        QVERIFY(result.done);
        for (qsizetype i = 0; i < outputs.size(); ++i) QCOMPARE(get(outputs[i]), bytes[i]);
        QCOMPARE(get(QString(source).replace('\\', '/')), original);
        QVERIFY(!QFile::exists("ignored.txt"));
    }
};

QTEST_GUILESS_MAIN(TestJob)
#include "test_job.moc"
