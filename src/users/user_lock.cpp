#include "user_lock.h"

#include "common/paths.h"
#include "common/system_reason.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace tv {

bool VerrouUtilisateur::prendre(const QString &folder, const QString &util, QString *message) {
    rendre();
    // Kept absolute, so that the lock is found again at the end whatever
    // the current folder is by then.
    const QString path = QFileInfo(joinPath(folder, kUserLockFile)).absoluteFilePath();
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose program has gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return true;
    }
    const int code = errno; // set by the system call that failed
    if (message) {
        if (lock->error() == QLockFile::LockFailedError)
            *message = QString::fromUtf8("L'utilisateur « %1 » est déjà ouvert dans un autre Tiravox. "
                                         "Fermez-le d'abord, ou choisissez un autre utilisateur.")
                           .arg(util);
        else
            *message = QString::fromUtf8("%1 : le verrou de l'utilisateur ne peut pas être créé (%2).")
                           .arg(QDir::toNativeSeparators(path), systemReason(code));
    }
    return false;
}

void VerrouUtilisateur::rendre() {
    if (lock_) lock_->unlock();
    lock_.reset();
}

} // namespace tv
