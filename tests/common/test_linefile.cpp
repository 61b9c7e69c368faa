/*
 * Tests the line-file layer: Windows-1252 decoding and encoding, line and item splitting, reading
 * UTF-8 files that open with a byte-order mark, and rewriting and appending. They also cover the
 * French reasons given for system errors and for things that are not plain files, and the largest
 * readable size. `FileSizeLimit` simulates a full disk to check that a failed rewrite or append
 * leaves the file as it was. Each test works in its own `QTemporaryDir`.
 */
#include "common/cp1252.h"
#include "common/items.h"
#include "common/linefile.h"
#include "common/regular_file.h"
#include "common/system_reason.h"

#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray get(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

class TestLineFile : public QObject {
    Q_OBJECT

private slots:
    // Each of the 256 bytes must decode to exactly one character and encode back to itself, so
    // that no byte of a list is lost on the way through.
    void everyByteRoundTrips() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all.append(char(b));
        const QString text = tv::decode1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(tv::encode1252(text), all);
        QCOMPARE(text[0x80], QChar(0x20AC)); // euro sign
        QCOMPARE(text[0xE9], QChar(u'é'));
        QCOMPARE(text[0x9C], QChar(0x0153)); // oe ligature
    }

    void unknownCharactersBecomeQuestionMarks() {
        // Writing turns a character outside the code page into a single `"?"` byte; reading
        // refuses such a character instead (see `utf8CharacterOutsideTheCodePage`).
        QCOMPARE(tv::encode1252(u"a\u4E2Db"), QByteArray("a?b"));
    }

    // Line ends are CRLF, a lone LF or a lone CR. `"\n\r"` counts as two ends with an empty line
    // between them, a final end adds no empty line, and a file with no bytes gives no lines.
    void splitLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("A;B\r\nC;D\r\n") << QStringList{"A;B", "C;D"};
        QTest::newRow("last line without end") << QByteArray("A;B\r\nC;D") << QStringList{"A;B", "C;D"};
        QTest::newRow("lone lf and cr") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("accents") << QByteArray("\xC9T\xC9;\x8C") << QStringList{u"ÉTÉ;Œ"_qs};
    }
    void splitLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(tv::splitLines(bytes), lines);
    }

    // A file saved as UTF-8 with its byte-order mark is read as UTF-8 and
    // given in Windows-1252, as every other file is.
    void utf8WithMarkIsRead_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray mark = "\xEF\xBB\xBF";
        QTest::newRow("accents, the mark dropped") << get(TV_FIXTURES "/utf8-bom.txt")
                                                   << QByteArray("\xC9T\xC9;\xC9T\xC9\r\nC\x8CUR;C\x8CUR\r\n");
        QTest::newRow("line ends kept") << mark + u"é\ré\né"_qs.toUtf8() << QByteArray("\xE9\r\xE9\n\xE9");
        QTest::newRow("nothing but the mark") << mark << QByteArray();
        // Only the opening mark chooses UTF-8; the Windows-1252 bytes that follow the UTF-8 line
        // come through unchanged rather than being refused.
        QTest::newRow("a Windows-1252 line appended later stays")
            << mark + u"ÉTÉ;ÉTÉ\r\n"_qs.toUtf8() + "\xC9T\xC9;\xC9T\xC9\r\n"
            << QByteArray("\xC9T\xC9;\xC9T\xC9\r\n\xC9T\xC9;\xC9T\xC9\r\n");
        // Without the mark, each byte is one character, so the two UTF-8 bytes of É come back as
        // two separate bytes.
        QTest::newRow("UTF-8 without the mark is taken as Windows-1252")
            << u"ÉTÉ"_qs.toUtf8() << QByteArray("\xC3\x89T\xC3\x89");
        // A `"?"` already in the file must pass, so the refusal of foreign characters cannot rest
        // on spotting the `"?"` that encoding produces.
        QTest::newRow("a literal question mark (extension lists)")
            << mark + u"?ABC;ABCD;ABCE\r\nÉTÉ;?\r\n"_qs.toUtf8() << QByteArray("?ABC;ABCD;ABCE\r\n\xC9T\xC9;?\r\n");
    }
    void utf8WithMarkIsRead() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.txt");
        QVERIFY(tv::writeBytes(path, file));
        QByteArray read;
        QString error;
        QVERIFY2(tv::readBytes(path, read, &error), qPrintable(error));
        QCOMPARE(read, bytes);
        QStringList lines;
        QVERIFY(tv::readLines(path, lines));
        // Ties `readLines` to `readBytes`: its lines must be exactly those that `splitLines` makes
        // from the converted bytes.
        QCOMPARE(lines, tv::splitLines(bytes));
    }

    // A character that Windows-1252 cannot hold is not turned into "?": the
    // file is refused and the message says where.
    void utf8CharacterOutsideTheCodePage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("third line") << u"A;B\r\n\r\nĀB;BĀ\r\n"_qs << u"ligne 3 : le caractère « Ā »"_qs;
        QTest::newRow("beyond 16 bits, after a lone CR") << u"A;B\rC;😀"_qs << u"ligne 2 : le caractère « 😀 »"_qs;
        // Only the mark that opens the file marks it: the same character
        // further on is refused wherever it stands, and named by its code
        // since it shows nothing.
        QTest::newRow("a mark opening a later line") << u"A;B\r\n\uFEFFC;D\r\n"_qs << u"ligne 2 : le caractère U+FEFF"_qs;
        QTest::newRow("a mark inside a line") << u"A;B\r\nC;\uFEFFD\r\n"_qs << u"ligne 2 : le caractère U+FEFF"_qs;
        QTest::newRow("a second mark after the first") << u"\uFEFFA;B\r\n"_qs << u"ligne 1 : le caractère U+FEFF"_qs;
    }
    void utf8CharacterOutsideTheCodePage() {
        QFETCH(QString, text);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.txt");
        QVERIFY(tv::writeBytes(path, "\xEF\xBB\xBF" + text.toUtf8()));
        // The output is preset so that the test can check a refused file leaves it untouched.
        QByteArray read = "keep";
        QString error;
        QVERIFY(!tv::readBytes(path, read, &error));
        QCOMPARE(error, path + " : " + why + " n'existe pas en Windows-1252");
        QCOMPARE(read, QByteArray("keep"));
    }

    void fileRoundTripIsByteIdentical() {
        QTemporaryDir dir;
        const QString path = dir.filePath("l.txt");
        QByteArray bytes;
        // Starting at 0x20 keeps CR and LF out of the first line, so the file splits into exactly
        // two lines. Both lines must be written back with CRLF ends, giving the same bytes.
        for (int b = 0x20; b < 256; ++b) bytes.append(char(b));
        bytes += "\r\n;\x81\x8D\x8F\x90\x9D\r\n";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        QStringList lines;
        QVERIFY(tv::readLines(path, lines));
        QCOMPARE(lines.size(), 2);
        const QString copy = dir.filePath("copy.txt");
        QVERIFY(tv::writeLines(copy, lines));
        QFile g(copy);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), bytes);
    }

    // Each appended line is encoded to Windows-1252 and ended with CRLF; the first call creates
    // the file.
    void appendAddsWholeLines() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rev.txt");
        QVERIFY(tv::appendLine(path, u"ÉTÉ;ÉTÉ"_qs));
        QVERIFY(tv::appendLine(path, "B;C"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xC9T\xC9;\xC9T\xC9\r\nB;C\r\n"));
    }

    // A failure returns false and fills the error naming the file, while `lines` keeps what it
    // held. A folder path also fails to read.
    void errorsAreReportedNotFatal() {
        QTemporaryDir dir;
        QStringList lines{"keep"};
        QString error;
        QVERIFY(!tv::readLines(dir.filePath("missing.txt"), lines, &error));
        QVERIFY(error.contains("missing.txt"));
        QCOMPARE(lines, QStringList{"keep"});
        QVERIFY(!tv::readLines(dir.path(), lines, &error));
        QVERIFY(!tv::writeLines(dir.filePath("no/such/folder/x.txt"), {"a"}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!tv::appendLine(dir.filePath("no/such/x.txt"), "a", &error));
    }

    // The reason the player reads: French for the common system errors,
    // the system's own words for the rest.
    void systemReasons_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no space") << ENOSPC << "plus de place sur le disque";
        QTest::newRow("too large") << EFBIG << "fichier trop volumineux";
        QTest::newRow("no such file") << ENOENT << "fichier ou dossier introuvable";
        QTest::newRow("access refused") << EACCES << u"accès refusé"_qs;
        QTest::newRow("not permitted") << EPERM << u"accès refusé"_qs;
        QTest::newRow("read-only") << EROFS << u"système de fichiers en lecture seule"_qs;
        QTest::newRow("is a folder") << EISDIR << "c'est un dossier, pas un fichier";
        QTest::newRow("not a folder") << ENOTDIR << "une partie du chemin n'est pas un dossier";
        QTest::newRow("name too long") << ENAMETOOLONG << "nom de fichier trop long";
        QTest::newRow("too many links") << ELOOP << "trop de liens symboliques";
        QTest::newRow("input/output error") << EIO << u"erreur d'entrée-sortie du disque"_qs;
        QTest::newRow("a pipe without a reader") << ENXIO << u"c'est un tube nommé sans lecteur, pas un fichier"_qs;
        QTest::newRow("any other: the system's text") << EBUSY << QString::fromLocal8Bit(std::strerror(EBUSY));
    }
    void systemReasons() {
        QFETCH(int, code);
        // `QTEST` compares the result with the row's `"reason"` column.
        QTEST(tv::systemReason(code), "reason");
    }

    // Reading, rewriting and appending where the file system refuses: the
    // message names the file and gives the reason in French.
    void fileErrorsGiveTheReason_data() {
        QTest::addColumn<QString>("operation");
        // "folder" is a folder, "plain" a file, "pipe" a named pipe, "device"
        // a link to /dev/zero, "loop" a link to itself, "large" a file one
        // byte larger than the largest file read (sparse: no room taken)
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString missing = "fichier ou dossier introuvable";
        const QString folder = "c'est un dossier, pas un fichier";
        const QString notFolder = "une partie du chemin n'est pas un dossier";
        const QString pipe = u"c'est un tube nommé, pas un fichier"_qs;
        const QString device = u"c'est un périphérique, pas un fichier"_qs;
        const QString longName = QString(300, u'x');
        QTest::newRow("read a missing file") << "read" << "absent.txt" << missing;
        QTest::newRow("read a folder") << "read" << "folder" << folder;
        QTest::newRow("read below a file") << "read" << "plain/a.txt" << notFolder;
        QTest::newRow("rewrite in a missing folder") << "rewrite" << "absent/a.txt" << missing;
        QTest::newRow("rewrite a folder") << "rewrite" << "folder" << folder;
        QTest::newRow("rewrite below a file") << "rewrite" << "plain/a.txt" << notFolder;
        QTest::newRow("append in a missing folder") << "append" << "absent/a.txt" << missing;
        QTest::newRow("append to a folder") << "append" << "folder" << folder;
        QTest::newRow("create below a file") << "touch" << "plain/a.txt" << notFolder;
        QTest::newRow("read a pipe") << "read" << "pipe" << pipe;
        QTest::newRow("read a device") << "read" << "device" << device;
        QTest::newRow("append to a pipe") << "append" << "pipe" << pipe;
        QTest::newRow("append to a device") << "append" << "device" << device;
        QTest::newRow("create where a pipe is") << "touch" << "pipe" << pipe;
        QTest::newRow("rewrite a pipe") << "rewrite" << "pipe" << pipe;
        QTest::newRow("read a name too long") << "read" << longName << "nom de fichier trop long";
        QTest::newRow("read a link to itself") << "read" << "loop" << "trop de liens symboliques";
        QTest::newRow("read a file too large") << "read" << "large" << tv::tooLargeReason();
        QTest::newRow("append to a file too large") << "append" << "large" << tv::tooLargeReason();
    }
    void fileErrorsGiveTheReason() {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(tv::writeBytes(dir.filePath("plain"), "A;B\r\n"));
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", dir.filePath("device")));
        // The link and its target are the same path, so resolving it loops.
        QVERIFY(QFile::link(dir.filePath("loop"), dir.filePath("loop")));
        QFile large(dir.filePath("large"));
        // `resize` extends the file without writing data, so the oversized file takes no room on
        // the disk.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(tv::kLargestFile + 1));
        large.close();
        const QString full = dir.filePath(path);
        QString error;
        QStringList lines;
        bool done = true;
        if (operation == "read") done = tv::readLines(full, lines, &error);
        if (operation == "rewrite") done = tv::writeLines(full, {"A;B"}, &error);
        if (operation == "append") done = tv::appendLine(full, "A;B", &error);
        if (operation == "touch") done = tv::touchFile(full, &error);
        QVERIFY(!done);
        // Every message is the full path, `" : "`, then the reason. After each failed operation
        // the pipe must still be a pipe and the large file must keep its size.
        QCOMPARE(error, full + " : " + reason);
        QVERIFY(!QFileInfo(dir.filePath("pipe")).isFile()); // still the pipe
        QCOMPARE(QFileInfo(large).size(), tv::kLargestFile + 1);
    }

    // A file of the largest size is read whole; one byte more is refused
    // before anything is read.
    void largestFileIsReadWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.txt");
        QFile f(path);
        // Exactly `kLargestFile` bytes is still accepted; the refusal of one byte more is in
        // `fileErrorsGiveTheReason`.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(tv::kLargestFile));
        f.close();
        QByteArray bytes;
        QString error;
        QVERIFY2(tv::readRawBytes(path, bytes, &error), qPrintable(error));
        QCOMPARE(bytes.size(), tv::kLargestFile);
    }

    // A file may hold more than the size it gave when it was opened (it
    // grew meanwhile; a file under /proc says 0): the reading stops one
    // byte past the largest size all the same.
    void readingStopsPastTheLargest_data() {
        QTest::addColumn<qint64>("largest");
        QTest::addColumn<bool>("read");
        QTest::newRow("more than the largest") << qint64(16) << false;
        QTest::newRow("less than the largest") << (qint64(1) << 20) << true;
    }
    // `/proc/self/status` reports size 0 yet has content, so the limit must hold while reading,
    // not only when the size is checked. The file is opened unbuffered so that `lseek` shows how
    // far the system actually read. A limit of 16 is refused with the output kept and no more than
    // 17 bytes read; 1 MiB reads the file to its end.
    void readingStopsPastTheLargest() {
        QFETCH(qint64, largest);
        QFETCH(bool, read);
        QFile f;
        QString reason;
        QVERIFY2(tv::openRegularFile("/proc/self/status", f, QIODevice::ReadOnly | QIODevice::Unbuffered, &reason),
                 qPrintable(reason));
        QCOMPARE(f.size(), 0);
        QByteArray bytes = "kept";
        QCOMPARE(tv::readAtMost(f, largest, bytes, &reason), read);
        if (read) {
            QVERIFY(bytes.startsWith("Name:"));
            QVERIFY(f.atEnd());
        } else {
            QCOMPARE(reason, tv::tooLargeReason(largest));
            QCOMPARE(bytes, QByteArray("kept"));
            QVERIFY(::lseek(f.handle(), 0, SEEK_CUR) <= largest + 1); // what the system gave
        }
    }

    void rewriteReplacesWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.dat");
        QVERIFY(tv::writeLines(path, {"1", "2", "3"}));
        // A second write replaces the whole file instead of adding to it.
        QVERIFY(tv::writeLines(path, {"9"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("9\r\n"));
    }

    // A rewrite that cannot complete (a full disk: here the file may not
    // grow past `room` bytes) leaves the old file whole, says why, and
    // leaves no temporary file behind.
    void failedRewriteKeepsTheOldFile_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("lineCount"); // lines of the new content, 8 bytes each
        // Each new line is 6 digits plus CRLF, 8 bytes. A room of 12 cuts the second line; 4000
        // lines make 32000 bytes, more than a write buffer and past the room of 20000.
        QTest::newRow("nothing fits") << 0 << 3;
        QTest::newRow("cut inside a line") << 12 << 3;
        QTest::newRow("more than a write buffer, cut past it") << 20000 << 4000;
    }
    void failedRewriteKeepsTheOldFile() {
        QFETCH(int, room);
        QFETCH(int, lineCount);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.dat");
        const QByteArray old = "95\r\n80\r\n5\r\n1\r\n0\r\n";
        QVERIFY(tv::writeBytes(path, old));
        QStringList lines;
        for (int i = 0; i < lineCount; ++i) lines.append(QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')));

        QString error;
        bool written = true;
        {
            // The limit ends with this block, so the checks that follow can read and list files
            // freely.
            FileSizeLimit limit(room);
            QVERIFY(limit.ok());
            written = tv::writeLines(path, lines, &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, path + " : " + FileSizeLimit::reason());
        QCOMPARE(get(path), old);
        // Hidden files are listed too, so a leftover temporary file of any name would fail the
        // test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.dat"});
    }

    // An append that fits only in part (or not at all) leaves the file
    // exactly as it was, so that the next line does not follow a piece of
    // this one; a file the append created goes again.
    void failedAppendLeavesTheFileAsItWas_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("room");
        // The line to append is 7 bytes in Windows-1252 plus CRLF, 9 in all, after 5 old bytes. A
        // room of 5 fits nothing, a room of 9 fits 4 bytes, and a new file with a room of 3 fits 3
        // bytes.
        QTest::newRow("nothing fits") << true << 5;
        QTest::newRow("part of the line fits") << true << 9;
        QTest::newRow("new file, part of the line fits") << false << 3;
    }
    void failedAppendLeavesTheFileAsItWas() {
        QFETCH(bool, exists);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("hist.dat");
        const QByteArray old = exists ? QByteArray("A;B\r\n") : QByteArray();
        if (exists) QVERIFY(tv::writeBytes(path, old));

        QString error;
        bool appended = true;
        {
            FileSizeLimit limit(room);
            QVERIFY(limit.ok());
            appended = tv::appendLine(path, u"ÉTÉ;ÉTÉ"_qs, &error);
        }
        QVERIFY(!appended);
        QCOMPARE(error, path + " : " + FileSizeLimit::reason());
        // A file that the failed append created is removed again.
        QCOMPARE(QFile::exists(path), exists);
        if (exists) QCOMPARE(get(path), old);

        // After the limit is lifted, the next line must follow the old content directly, with no
        // piece of the failed line between them.
        QVERIFY(tv::appendLine(path, "C;D"));
        QCOMPARE(get(path), old + "C;D\r\n");
    }

    // Commas split items and quotes protect a comma inside an item. Empty items, from blank lines,
    // doubled commas or a trailing comma, are kept, and spaces are not trimmed.
    void items_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one per line") << QStringList{"95", "80"} << QStringList{"95", "80"};
        QTest::newRow("commas split") << QStringList{"A,B", "C"} << QStringList{"A", "B", "C"};
        QTest::newRow("quoted") << QStringList{"\"A,B\",C"} << QStringList{"A,B", "C"};
        QTest::newRow("blank line") << QStringList{"A", "", "B"} << QStringList{"A", "", "B"};
        QTest::newRow("two commas") << QStringList{"A,,B"} << QStringList{"A", "", "B"};
        QTest::newRow("trailing comma") << QStringList{"A,"} << QStringList{"A", ""};
        QTest::newRow("not trimmed") << QStringList{" A ,B"} << QStringList{" A ", "B"};
    }
    void items() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, items);
        QCOMPARE(tv::splitItems(lines), items);
    }
};

QTEST_GUILESS_MAIN(TestLineFile)
#include "test_linefile.moc"
