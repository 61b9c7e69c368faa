/*
 * Reads and reorders the list of user names, and checks and prepares a user's folder.
 * lireUtilisateurs turns users.dat's lines into names through nomsUtilisateurs.
 * utilisateursAReecrire merges the file, as read again, with the window's box, then
 * utilisateursApresChoix puts the chosen name last. preparerDossierUtilisateur makes a new folder
 * with its two files, and retirerDossierNeuf undoes it when one cannot be written.
 */
#include "users_file.h"

#include "common/cp1252.h"
#include "common/linefile.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/system_reason.h"
#include "reglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace tv {

QStringList nomsUtilisateurs(const QStringList &lines) {
    QStringList names;
    for (const QString &l : lines)
        if (!l.isEmpty()) names << l;
    return names;
}

bool lireUtilisateurs(const QString &path, QStringList &names, QString *error) {
    // Cleared first, so that a missing file and a failed read both leave an empty list.
    names.clear();
    if (isMissing(path)) return true;
    QStringList lines;
    if (!readLines(path, lines, error)) return false;
    names = nomsUtilisateurs(lines);
    return true;
}

QStringList utilisateursApresChoix(const QStringList &entries, const QString &name) {
    QStringList out;
    // Every copy of `name` is dropped, then one is added: {A, B, A, C} with A gives {B, C, A}.
    for (const QString &e : entries)
        if (e != name) out << e;
    out << name;
    return out;
}

QStringList utilisateursAReecrire(const QStringList &file, const QStringList &box, const QString &name) {
    QStringList entries = file;
    // Example: file {A, B}, box {B, D}, name B gives entries {A, B, D}, then {A, D, B}.
    for (const QString &b : box)
        if (!entries.contains(b)) entries << b;
    return utilisateursApresChoix(entries, name);
}

QString refusNomUtilisateur(const QString &name) {
    if (isPlainName(name)) return QString();
    // The reasons are tried from the most precise to the general one, and the first that applies
    // is told.
    if (name.isEmpty()) return QString::fromUtf8("Nom refusé : tapez un nom d'utilisateur.");
    const QString absent = firstMissingFrom1252(name);
    if (!absent.isEmpty())
        return QString::fromUtf8("Nom refusé : le caractère %1 n'existe pas en Windows-1252, "
                                 "le jeu de caractères de la liste des utilisateurs.")
            .arg(readableCharacter(absent));
    if (isTooLongForAName(name))
        return QString::fromUtf8("Nom refusé : le nom d'un utilisateur est aussi celui de son dossier ; "
                                 "il est trop long pour un nom de dossier (255 octets au plus).");
    return QString::fromUtf8("Nom refusé : le nom d'un utilisateur est aussi celui de son dossier ; "
                             "il ne peut être ni « . » ni « .. », ni contenir « / », « \\ » "
                             "ou un caractère de contrôle.");
}

void retirerDossierNeuf(const QString &folder) {
    QFile::remove(joinPath(folder, QStringLiteral("hist.dat")));
    QFile::remove(joinPath(folder, QStringLiteral("settings.dat")));
    QDir().rmdir(folder); // only when nothing else is in it
}

bool preparerDossierUtilisateur(const QString &folder, bool *created, QString *error) {
    if (created) *created = false;
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    // A dangling link does not exist for QFileInfo but still takes the name; a link to a folder
    // has already passed as a folder above.
    if (info.exists() || info.isSymLink()) {
        if (error)
            *error = QString::fromUtf8("%1 : ce nom est déjà pris par un fichier, pas un dossier d'utilisateur.")
                         .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    std::error_code ec;
    // create_directory gives false without an error code when the folder appeared meanwhile, hence
    // the fixed reason below.
    if (!std::filesystem::create_directory(QFile::encodeName(folder).toStdString(), ec)) {
        if (error)
            *error = QString::fromUtf8("%1 : le dossier ne peut pas être créé (%2).")
                         .arg(QDir::toNativeSeparators(folder),
                              ec ? systemReason(ec.value()) : QString::fromUtf8("il existe déjà"));
        return false;
    }
    const QString hist = joinPath(folder, QStringLiteral("hist.dat"));
    const QString settings = joinPath(folder, QStringLiteral("settings.dat"));
    // `created` is set only once both files are written; on failure the new folder is taken away
    // again.
    if (!writeBytes(hist, QByteArray(), error) || !writeSettings(settings, Reglages::newUser(), error)) {
        retirerDossierNeuf(folder);
        return false;
    }
    if (created) *created = true;
    return true;
}

} // namespace tv
