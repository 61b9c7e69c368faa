#include "results.h"

#include "common/cp1252.h"
#include "common/numbers.h"

#include <QList>

namespace tv {
namespace {

// Positions in a history line (from 0): the date and time fill the first
// 18 characters, the percentage starts at 21, and the percent sign is
// looked for from 20 on.
constexpr qsizetype kDate = 18;
constexpr qsizetype kPourcent = 21;
constexpr qsizetype kSigneDepuis = 20;

// The digits (and ".") a score or a percentage starts with, as a number.
double nombreEnTete(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isDigit()) ++n;
    if (n < text.size() && text[n] == u'.') {
        ++n;
        while (n < text.size() && text[n].isDigit()) ++n;
    }
    return leadingNumber(text.left(n));
}

struct Slot {
    QByteArray nom;       // " - " and the list file name the line must end with
    QByteArrayView ligne; // the newest line that ends with it
};

// The percentage text of a line: from its 22nd character up to the first
// "%" from there on.
QString pourcentage(QByteArrayView ligne) {
    if (ligne.size() <= kPourcent) return QString();
    const qsizetype signe = ligne.indexOf('%', kPourcent);
    const qsizetype fin = signe < 0 ? ligne.size() : signe;
    return decode1252(ligne.sliced(kPourcent, fin - kPourcent));
}

// A line is a result only when its percentage is below 10^12: at most 12
// digits before its point, leading zeros aside. Up to there the menu shows
// a part's percentage and the mean of the parts to their last decimal. A
// larger one (a hand-edited file) is no percentage, and its line no
// result. A percentage above 100 is kept: a player may have written it on
// purpose. Read on the line's bytes, as every line of hist.dat goes through it.
constexpr qsizetype kChiffresMax = 12;

bool estPourcentage(QByteArrayView ligne) {
    qsizetype i = kPourcent;
    while (i < ligne.size() && ligne[i] == '0') ++i;
    const qsizetype debut = i;
    while (i < ligne.size() && ligne[i] >= '0' && ligne[i] <= '9') ++i;
    return i - debut <= kChiffresMax;
}

QString dateDe(QByteArrayView ligne) { return decode1252(ligne.first(std::min(ligne.size(), kDate))); }

} // namespace

QString nombreAffiche(double value, QChar decimal) {
    QString s = QString::number(value, 'g', 15);
    s.replace(u'.', decimal);
    return s;
}

std::uint32_t couleurScore(QStringView score, int seuilch, int seuilcb) {
    const qsizetype cut = score.endsWith(u's') ? 6 : 5;
    const double x = nombreEnTete(score.first(std::max<qsizetype>(0, score.size() - cut)));
    if (x < seuilcb) return kScoreRouge;
    if (x >= seuilch) return kScoreVert;
    return kScoreOrange;
}

ColonnesResultats colonnesResultats(QByteArrayView hist, const GroupeCatalogue *groupe,
                                    const QString &personnelle, QChar decimal) {
    ColonnesResultats out;
    if (!groupe || groupe->lignes.empty()) return out;

    // Slots: the whole list of each row first (slot = row), then the parts
    // of the split rows, in row and letter order.
    // A line is a list's when it ends with " - " and the list's name: a list
    // whose name only ends like another's ("monvb6.txt") is not that one.
    const auto fin = [](QStringView nom) { return nom.isEmpty() ? QByteArray() : " - " + encode1252(nom); };
    QList<Slot> cases;
    for (const LigneCatalogue &l : groupe->lignes)
        cases.append({fin(l.personnelle ? QStringView(personnelle) : QStringView(l.fichier)), {}});
    QList<qsizetype> premierePartie; // first part slot of each row, -1 if not split
    for (const LigneCatalogue &l : groupe->lignes) {
        premierePartie.append(l.estDivisee() ? cases.size() : -1);
        for (QChar c : l.parties) cases.append({fin(fichierPartie(l.fichier, c)), {}});
    }

    // Every line, in file order: a later line of a list replaces an earlier one.
    const char *s = hist.data();
    const qsizetype n = hist.size();
    qsizetype debut = 0;
    while (debut < n) {
        qsizetype fin = debut;
        while (fin < n && s[fin] != '\r' && s[fin] != '\n') ++fin;
        const QByteArrayView ligne(s + debut, fin - debut);
        debut = fin + 1;
        if (fin + 1 < n && s[fin] == '\r' && s[fin + 1] == '\n') ++debut;

        const qsizetype signe = ligne.size() > kSigneDepuis ? ligne.indexOf('%', kSigneDepuis) : -1;
        if (signe < 0) continue;                                            // not a result line
        if (signe + 4 < ligne.size() && ligne[signe + 4] == 'R') continue; // a revision drill
        if (!estPourcentage(ligne)) continue;                              // not a percentage either
        for (Slot &c : cases)
            if (!c.nom.isEmpty() && ligne.endsWith(c.nom)) c.ligne = ligne;
    }

    for (std::size_t r = 0; r < groupe->lignes.size(); ++r) {
        const LigneCatalogue &l = groupe->lignes[r];
        const QByteArrayView entier = cases[qsizetype(r)].ligne;
        if (!entier.isNull()) {
            const qsizetype signe = entier.indexOf('%', kSigneDepuis);
            const QString mode = signe + 4 < entier.size() ? decode1252(entier.sliced(signe + 4, 1)) : QString();
            const QString texte =
                decode1252(entier.sliced(kPourcent, std::max<qsizetype>(0, signe - kPourcent)));
            out[r] = CelluleResultat{dateDe(entier), texte + QStringLiteral("% - ") + mode};
            continue;
        }
        if (!l.estDivisee()) continue;
        const qsizetype p0 = premierePartie[qsizetype(r)];
        const qsizetype nb = l.parties.size();
        bool toutes = true;
        for (qsizetype k = 0; k < nb; ++k) toutes = toutes && !cases[p0 + k].ligne.isNull();
        if (toutes) {
            // The mean of the parts, rounded to one decimal, dated by the last part.
            double somme = 0;
            for (qsizetype k = 0; k < nb; ++k) somme += nombreEnTete(pourcentage(cases[p0 + k].ligne));
            const double moyenne = leadingNumber(formatFixed(somme / double(nb), 1));
            out[r] = CelluleResultat{dateDe(cases[p0 + nb - 1].ligne),
                                     nombreAffiche(moyenne, decimal) + QStringLiteral("% - Ts")};
            continue;
        }
        for (qsizetype k = nb - 1; k >= 0; --k) {
            const QByteArrayView partie = cases[p0 + k].ligne;
            if (partie.isNull()) continue;
            out[r] = CelluleResultat{dateDe(partie), nombreAffiche(nombreEnTete(pourcentage(partie)), decimal) +
                                                         QStringLiteral("% - ") + l.parties[k]};
            break;
        }
    }
    return out;
}

} // namespace tv
