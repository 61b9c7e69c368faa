#pragma once
// One running program per user: a lock file in the user's folder, held
// from "LANCER" to the end of the program. A lock left by a program that
// no longer runs (a crash, a power cut) is taken over; a lock left by
// another computer is not (the folder may be shared over a network).

#include <QLockFile>
#include <QString>

#include <memory>

namespace tv {

inline const QString kUserLockFile = QStringLiteral("tiravox.lock");

class VerrouUtilisateur {
public:
    VerrouUtilisateur() = default;
    VerrouUtilisateur(const VerrouUtilisateur &) = delete;
    VerrouUtilisateur &operator=(const VerrouUtilisateur &) = delete;

    // Takes the lock of the user whose folder is `folder` (which must
    // exist), giving up any lock held before. False when another running
    // program holds it, when another computer's lock is there, or when the
    // lock file cannot be made: `message` says which, for the player,
    // naming the lock as `folder` joined with its name.
    bool prendre(const QString &folder, const QString &util, QString *message = nullptr);
    void rendre();
    bool tenu() const { return lock_ != nullptr; }

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace tv
