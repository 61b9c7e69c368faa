#include "regular_file.h"

#include "system_reason.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {
namespace {

QString kindReason(mode_t mode) {
    if (S_ISREG(mode)) return QString();
    if (S_ISDIR(mode)) return systemReason(EISDIR);
    if (S_ISFIFO(mode)) return QString::fromUtf8("c'est un tube nommé, pas un fichier");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QString::fromUtf8("c'est un périphérique, pas un fichier");
    if (S_ISSOCK(mode)) return QString::fromUtf8("c'est un socket, pas un fichier");
    if (S_ISLNK(mode)) return QString::fromUtf8("c'est un lien symbolique, pas un fichier");
    return QString::fromUtf8("ce n'est pas un fichier ordinaire");
}

void setReason(QString *reason, const QString &text) {
    if (reason) *reason = text;
}

} // namespace

QString notAFileReason(const QString &path, bool followLinks) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if ((followLinks ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0) return QString();
    return kindReason(st.st_mode);
}

bool isMissing(const QString &path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
}

bool openRegularFile(const QString &path, QFile &file, QIODevice::OpenMode mode, QString *reason) {
    // Looked at first, so that no device is even opened...
    if (const QString why = notAFileReason(path); !why.isEmpty()) {
        setReason(reason, why);
        return false;
    }
    // ...and opened without waiting, in case a pipe took the file's place
    // meanwhile: what was opened is looked at again.
    const bool appending = mode.testFlag(QIODevice::WriteOnly);
    const int flags = (appending ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        setReason(reason, systemReason(errno));
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kLargestFile) {
        setReason(reason, S_ISREG(st.st_mode) ? tooLargeReason() : kindReason(st.st_mode));
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once open, the file owns the descriptor and closes it.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        setReason(reason, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

QString tooLargeReason(qint64 largest) {
    return QString::fromUtf8("fichier trop volumineux (plus de %1 Mo)").arg(largest >> 20);
}

bool readAtMost(QFileDevice &file, qint64 largest, QByteArray &bytes, QString *reason) {
    // The size the file gives now: a larger file is refused unread, and a
    // smaller one is read into a buffer of its size and one byte more.
    const qint64 left = file.size() - file.pos();
    if (left > largest) {
        setReason(reason, tooLargeReason(largest));
        return false;
    }
    QByteArray read(std::max<qint64>(left, 0) + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (true) {
        const qint64 n = file.read(read.data() + got, read.size() - got);
        if (n < 0) {
            setReason(reason, fileReason(file));
            return false;
        }
        if (n == 0) break; // the end of the file
        got += n;
        if (got == read.size()) {
            // The buffer is full: the file grew since its size was looked
            // at. It may go on up to the largest size and one byte more.
            if (got > largest) {
                setReason(reason, tooLargeReason(largest));
                return false;
            }
            read.resize(std::min(2 * got, largest + 1));
        }
    }
    read.truncate(got);
    bytes = std::move(read);
    return true;
}

bool readRegularFile(const QString &path, QByteArray &bytes, QString *reason) {
    QFile f;
    // Read straight into the buffer that keeps the bytes.
    return openRegularFile(path, f, QIODevice::ReadOnly | QIODevice::Unbuffered, reason) &&
           readAtMost(f, kLargestFile, bytes, reason);
}

} // namespace tv
