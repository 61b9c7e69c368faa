#pragma once
// users.dat, the list of users in the data folder, and a user's folder.
//
// users.dat holds one user name a line, the name chosen last on the last
// line. A user's name is also the name of the user's folder, which holds
// settings.dat, hist.dat and the revision files.

#include <QString>
#include <QStringList>

namespace tv {

inline const QString kUsersFile = QStringLiteral("users.dat");

// The names of users.dat's lines, in file order; empty lines are skipped,
// repeated names kept.
QStringList nomsUtilisateurs(const QStringList &lines);

// Reads users.dat: a missing file is an empty list. A file that exists
// but cannot be read: false, with the reason.
bool lireUtilisateurs(const QString &path, QStringList &names, QString *error = nullptr);

// users.dat after choosing `name`: every entry that differs from it, in
// order, then the name itself once, last. Names are compared exactly.
QStringList utilisateursApresChoix(const QStringList &entries, const QString &name);

// users.dat after choosing `name` in a window whose box holds `box`, when
// the file now holds `file`: another program on the same data folder may
// have written names since the window read it, and they stay. The file's
// lines come first, in their order, then the names of the box the file
// lacks (a name typed in this window), then the order rule of
// utilisateursApresChoix.
QStringList utilisateursAReecrire(const QStringList &file, const QStringList &box, const QString &name);

// Why a name cannot be a user's folder (one plain name inside the data
// folder), or an empty text when it can.
QString refusNomUtilisateur(const QString &name);

// Makes sure the user's folder exists. A new user gets the folder, an
// empty hist.dat and a settings.dat of the new-user values; an existing
// folder is left as it is. `created` tells whether the folder is new.
// On failure nothing new is left behind and `error` names the file and
// the reason.
bool preparerDossierUtilisateur(const QString &folder, bool *created = nullptr, QString *error = nullptr);

// Takes away a folder that preparerDossierUtilisateur has just made: its
// hist.dat and settings.dat, then the folder when nothing else is in it.
void retirerDossierNeuf(const QString &folder);

} // namespace tv
