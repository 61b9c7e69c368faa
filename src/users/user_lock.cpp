#include "user_lock.h"

#include "common/paths.h"
#include "common/regular_file.h"
#include "common/system_reason.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace tv {
namespace {

// How long the program that makes a lock may take to write its text into
// it: a lock file younger than this may be a lock being made.
constexpr qint64 kWritingMs = 1000;

// Whether the lock file's text is a lock's: the number of the program that
// holds it on its first line, the program's name on the second.
bool texteDeVerrou(const QByteArray &text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 2 || lines[1].isEmpty()) return false;
    bool number = false;
    return lines[0].toLongLong(&number) > 0 && number;
}

// A lock file left by a program that never wrote it whole (a power cut, a
// crash right after making it): its text is not a lock's and it is not
// brand new. Such a lock names no program that could still hold it.
bool verrouAbandonne(const QString &path) {
    QFile f;
    if (!openRegularFile(path, f, QIODevice::ReadOnly, nullptr)) return false;
    if (texteDeVerrou(f.read(4096))) return false;
    const QDateTime made = QFileInfo(path).lastModified();
    return made.isValid() && qAbs(made.msecsTo(QDateTime::currentDateTime())) >= kWritingMs;
}

} // namespace

bool VerrouUtilisateur::prendre(const QString &folder, const QString &util, QString *message) {
    rendre();
    // Kept absolute, so that the lock is found again at the end whatever
    // the current folder is by then.
    const QString path = QFileInfo(joinPath(folder, kUserLockFile)).absoluteFilePath();
    auto cannotMake = [&](const QString &reason) {
        if (message)
            *message = QString::fromUtf8("%1 : le verrou de l'utilisateur ne peut pas être créé (%2).")
                           .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    // A folder, a pipe, a device or a link in the lock's place is no lock
    // (a lock is always a file of its own).
    if (const QString why = notAFileReason(path, false); !why.isEmpty()) return cannotMake(why);

    auto lock = std::make_unique<QLockFile>(path);
    // A lock whose program has gone is stale, however old it is; a lock
    // that names a running program never is.
    lock->setStaleLockTime(0);
    bool taken = lock->tryLock(0);
    if (!taken && lock->error() == QLockFile::LockFailedError && verrouAbandonne(path)) {
        // Taken over as a stale lock is: one program at a time looks again
        // and removes it (the guard is the one QLockFile itself uses), so
        // that a lock another program has just made in its place stays.
        QLockFile guard(path + QStringLiteral(".rmlock"));
        if (guard.tryLock(0) && verrouAbandonne(path)) lock->removeStaleLockFile();
        guard.unlock();
        taken = lock->tryLock(0);
    }
    if (taken) {
        lock_ = std::move(lock);
        return true;
    }
    const int code = errno; // set by the system call that failed
    if (lock->error() != QLockFile::LockFailedError) return cannotMake(systemReason(code));
    if (message)
        *message = QString::fromUtf8("L'utilisateur « %1 » est déjà ouvert dans un autre Tiravox. "
                                     "Fermez-le d'abord, ou choisissez un autre utilisateur.")
                       .arg(util);
    return false;
}

void VerrouUtilisateur::rendre() {
    if (lock_) lock_->unlock();
    lock_.reset();
}

} // namespace tv
