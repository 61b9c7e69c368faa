#pragma once
// What opening a group shows: each row's title, line count, part letters
// and mark, and the "Tot=" line.

#include "catalogue.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tv {

// The lines of a list as the drill reads them: CR LF, a lone LF or a lone
// CR ends a line; a last line without an end counts, an empty line counts.
qint64 compterLignes(QByteArrayView bytes);
// The last of those lines (empty for an empty file or one that ends with
// an empty line).
QByteArrayView derniereLigne(QByteArrayView bytes);

// Counts the lines of a file; nothing when it cannot be read (`error`
// then says why).
std::optional<qint64> compterLignesFichier(const QString &path, QString *error = nullptr);

// The personal list holds several solutions a draw when the last line of
// its file holds more than one ";".
bool estPersoMulti(QByteArrayView derniere);

struct LigneAffichee {
    QString titre;
    QString compte;   // decimal digits; empty for a list that cannot be read
    QString parties;  // the part buttons shown under "Tout"
    Icone icone = Icone::Aucune;
    int image = -1;   // element of the mark's array: its rank among the group's rows with that mark
};

struct GroupeAffiche {
    QList<LigneAffichee> lignes;
    QString total;        // "Tot=123", or empty for a group without it
    QStringList illisibles; // "file: reason" for each list that could not be counted
};

// The display of a group. `compter` gives the line count of a list file
// name under listes/, or nothing when it cannot be read (with the reason).
// The personal row is neither titled nor counted here (its "OK" counts it).
using Compteur = std::function<std::optional<qint64>(const QString &fichier, QString *error)>;
GroupeAffiche afficherGroupe(const GroupeCatalogue &groupe, const Compteur &compter);

} // namespace tv
