#include "regular_file.h"

#include "system_reason.h"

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
    if (!S_ISREG(st.st_mode)) {
        setReason(reason, kindReason(st.st_mode));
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

} // namespace tv
