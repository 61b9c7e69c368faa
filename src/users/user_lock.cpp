#include "user_lock.h"

#include "common/paths.h"
#include "common/regular_file.h"
#include "common/system_reason.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <optional>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace tv {
namespace {

// How long the program that makes a lock may take to write its text into
// it: a lock file younger than this may be a lock being made.
constexpr qint64 kWritingMs = 1000;

// What a lock file that could not be made tells about the one already there.
struct Constat {
    enum Etat {
        Tenu,       // a running program holds it (or is making it)
        Abandonne,  // no running program holds it: it may be taken over
        Ailleurs,   // left by another computer
        Illisible,  // it cannot be read: `code` says why
    } etat;
    QString ordinateur = {}; // Ailleurs: the computer its text names
    int code = 0;            // Illisible: the errno of the read that failed
};

// Whether the computer a lock's text names (its host name, and the
// machine's number when the text holds one) is this one, as QLockFile
// judges it.
bool cetOrdinateur(const QString &host, const QByteArray &machine) {
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!machine.isEmpty() && !ours.isEmpty()) return machine == ours;
    return host.isEmpty() || host == QSysInfo::machineHostName();
}

// Whether program `pid` of this computer still runs; a program started
// before the computer's last start (`boot` differs) no longer does.
bool programmeVivant(qint64 pid, const QByteArray &boot) {
    if (!boot.isEmpty() && boot != QSysInfo::bootUniqueId()) return false;
    if (pid > INT_MAX) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Looks at the lock file at `path` that could not be made. Its text is a
// lock's when it names the program that holds it (its number, above 0, on
// the first line, its name on the second), then the computer (host name,
// machine number, start number). A text that is no lock's was never
// written whole (a power cut, a crash right after making it): such a lock
// is left behind, unless it is younger than a second and may be one
// another program is making (should a running program still hold it, its
// text lost, removeStaleLockFile finds out). A lock of this computer is
// held while a running program keeps its native lock on it; where the
// file system has none, while the program its text names runs.
Constat constater(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Gone meanwhile: its place is free.
        if (errno == ENOENT) return {Constat::Abandonne};
        return {Constat::Illisible, {}, errno};
    }
    char bytes[4096];
    const ssize_t size = ::read(fd, bytes, sizeof bytes);
    if (size < 0) {
        const int code = errno;
        ::close(fd);
        return {Constat::Illisible, {}, code};
    }
    // Read as QLockFile reads it: line ends with or without CR.
    const QList<QByteArray> lines = QByteArray(bytes, size).replace('\r', "").split('\n');
    bool number = false;
    const qint64 pid = lines[0].toLongLong(&number);
    if (!number || pid <= 0 || lines.size() < 2 || lines[1].isEmpty()) {
        ::close(fd);
        const QDateTime made = QFileInfo(path).lastModified();
        const bool young = made.isValid() && qAbs(made.msecsTo(QDateTime::currentDateTime())) < kWritingMs;
        return {young ? Constat::Tenu : Constat::Abandonne};
    }
    const QString host = QString::fromUtf8(lines.value(2));
    if (!cetOrdinateur(host, lines.value(3))) {
        ::close(fd);
        return {Constat::Ailleurs, host};
    }
    // Held when the native lock cannot be shared; let go at once.
    Constat::Etat etat = Constat::Abandonne;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        etat = errno == EWOULDBLOCK || programmeVivant(pid, lines.value(4)) ? Constat::Tenu : Constat::Abandonne;
    ::close(fd);
    return {etat};
}

} // namespace

bool VerrouUtilisateur::prendre(const QString &folder, const QString &util, QString *message) {
    rendre();
    // The lock is named to the player inside the data folder, as every
    // file is, and kept absolute, so that it is found again at the end
    // whatever the current folder is by then.
    const QString lockFile = joinPath(folder, kUserLockFile);
    const QString guardFile = lockFile + QStringLiteral(".rmlock");
    const QString path = QFileInfo(lockFile).absoluteFilePath();
    const QString guardPath = path + QStringLiteral(".rmlock");
    auto refuse = [&](const QString &text) {
        if (message) *message = text;
        return false;
    };
    auto cannotMake = [&](const QString &file, const QString &reason) {
        return refuse(QString::fromUtf8("%1 : le verrou de l'utilisateur ne peut pas être créé (%2).")
                          .arg(QDir::toNativeSeparators(file), reason));
    };
    auto tell = [&](const Constat &c) {
        switch (c.etat) {
        case Constat::Ailleurs:
            return refuse(QString::fromUtf8("%1 : l'utilisateur « %2 » est peut-être ouvert sur l'ordinateur « %3 ». "
                                            "S'il n'y est plus ouvert, supprimez ce fichier.")
                              .arg(QDir::toNativeSeparators(lockFile), util, c.ordinateur));
        case Constat::Illisible: return cannotMake(lockFile, systemReason(c.code));
        default:
            return refuse(QString::fromUtf8("L'utilisateur « %1 » est déjà ouvert dans un autre Tiravox. "
                                            "Fermez-le d'abord, ou choisissez un autre utilisateur.")
                              .arg(util));
        }
    };
    // A folder, a pipe, a device or a link in the lock's place is no lock
    // (a lock is always a file of its own).
    if (const QString why = notAFileReason(path, false); !why.isEmpty()) return cannotMake(lockFile, why);
    // Nor in the place of the guard under which a lock is taken over: it
    // is read, and reading a pipe would wait for ever.
    const QString guardWhy = notAFileReason(guardPath, false);

    auto lock = std::make_unique<QLockFile>(path);
    // A lock whose program has gone is stale, however old it is; a lock
    // that names a running program never is. QLockFile takes over the
    // first kind itself, under the guard: it is not let near a guard that
    // is no file.
    lock->setStaleLockTime(0);
    // One attempt at making the lock: true when made, false with the
    // reason when it cannot be made, nothing when a lock is already there.
    auto attempt = [&]() -> std::optional<bool> {
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return true;
        }
        const int code = errno; // set by the system call that failed
        if (lock->error() != QLockFile::LockFailedError) return cannotMake(lockFile, systemReason(code));
        return std::nullopt;
    };
    if (guardWhy.isEmpty() || !QFileInfo::exists(path))
        if (const std::optional<bool> done = attempt()) return *done;
    const Constat found = constater(path);
    if (found.etat != Constat::Abandonne) return tell(found);
    if (!guardWhy.isEmpty()) return cannotMake(guardFile, guardWhy);

    // Taken over as QLockFile takes over a stale lock: one program at a
    // time looks again and removes it, so that a lock another program has
    // just made in its place stays, and removeStaleLockFile takes the
    // lock's native locks first, so that it never removes a lock a running
    // program holds (one whose text was lost).
    {
        QLockFile guard(guardPath);
        if (guard.tryLock(0)) {
            if (constater(path).etat == Constat::Abandonne && !lock->removeStaleLockFile()) {
                const int code = errno;
                if (code == EWOULDBLOCK) return tell({Constat::Tenu});
                if (code != ENOENT) return cannotMake(lockFile, systemReason(code));
            }
        } else if (const int code = errno; guard.error() != QLockFile::LockFailedError) {
            return cannotMake(lockFile, systemReason(code));
        } // else another program is taking it over at this very moment
    }
    if (const std::optional<bool> done = attempt()) return *done;
    // Another program made it first, or is taking it over.
    return tell(constater(path));
}

void VerrouUtilisateur::rendre() {
    if (lock_) lock_->unlock();
    lock_.reset();
}

} // namespace tv
