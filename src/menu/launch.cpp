#include "launch.h"

#include "common/numbers.h"
#include "common/paths.h"
#include "drill/revision.h"
#include "users/reglages.h"

namespace tv {

int tailleEchantillon(Echantillon e, const Reglages &r) {
    switch (e) {
    case Echantillon::Uni: return r.nbechuni;
    case Echantillon::Duo: return r.nbechduo;
    case Echantillon::Tri: return r.nbechtri;
    case Echantillon::Qua: return r.nbechqua;
    case Echantillon::Qui: return r.nbechqui;
    }
    return r.nbechuni;
}

QString messageEchantillonTropGrand() {
    return QString::fromUtf8("La taille de l'échantillon dépasse la taille de la base !");
}

QString refusNomDeListe(const QString &name) {
    // The revision file's name, "rev-" and the list's, is the longer of the two.
    if (isTooLongForAName(QStringLiteral("rev-") + name))
        return QString::fromUtf8("Nom de liste refusé : « %1 » est trop long pour un nom de fichier "
                                 "(251 octets au plus : son fichier de révisions ajoute « rev- »).")
            .arg(name);
    if (!isPlainName(name))
        return QString::fromUtf8("Nom de liste refusé : « %1 » n'est pas un simple nom de fichier du dossier listes.")
            .arg(name);
    return QString();
}

DecisionDepart deciderDepart(const DemandeDepart &d, const Reglages &reglages, const Compteur &compter) {
    DecisionDepart out;
    out.nombase = d.titre;
    switch (d.depart) {
    case Depart::Tout: out.toue = QStringLiteral("T"); break;
    case Depart::Echantillon: out.toue = QStringLiteral("E"); break;
    case Depart::Revision: out.toue = QStringLiteral("R"); break;
    case Depart::Partie: break;
    }
    const GroupeCatalogue *g = d.groupe;
    if (!g || d.ligne < 0 || std::size_t(d.ligne) >= g->lignes.size()) return out;
    const LigneCatalogue &ligne = g->lignes[std::size_t(d.ligne)];
    if (d.depart == Depart::Partie && !ligne.parties.contains(d.partie)) return out;

    // The personal list lies in listes/ under the name the player typed:
    // it must stay one plain name inside that folder.
    out.message = refusNomDeListe(d.fichier);
    if (!out.message.isEmpty()) return out;

    // The window and the sample size of the row: in "autres" every row goes
    // to the multi-solution window while the personal list has several
    // solutions a draw.
    Fenetre fenetre = ligne.fenetre;
    Echantillon taille = ligne.echantillon;
    if (ligne.personnelle || (d.persomulti && g->code == u"autres")) {
        fenetre = d.persomulti ? Fenetre::Multi : Fenetre::Form1;
        taille = d.persomulti ? Echantillon::Duo : Echantillon::Uni;
    }

    if (d.depart == Depart::Echantillon) {
        // A row without a count is counted now: its list could not be read
        // when the group opened (or it is the personal list before its
        // "OK"), and a list that cannot be read is no empty list.
        double n = leadingNumber(d.compte);
        if (d.compte.isEmpty() && compter) {
            const std::optional<qint64> lignes = compter(d.fichier, &out.illisible);
            if (!lignes) return out;
            out.illisible.clear();
            n = double(*lignes);
        }
        if (n <= tailleEchantillon(taille, reglages)) {
            out.message = messageEchantillonTropGrand();
            return out;
        }
    }
    if (d.depart != Depart::Partie) out.typ = g->typ.toString();

    const QString liste = joinPath(QStringLiteral("listes"), d.fichier);
    out.revision = revisionPath(d.util, liste);
    out.demarre = true;
    switch (d.depart) {
    case Depart::Tout:
    case Depart::Echantillon:
        out.fenetre = fenetre;
        out.chemin = liste;
        break;
    case Depart::Revision:
        out.fenetre = fenetre;
        out.chemin = out.revision;
        break;
    case Depart::Partie:
        out.fenetre = Fenetre::Form1;
        out.chemin = joinPath(QStringLiteral("listes"), fichierPartie(d.fichier, d.partie));
        break;
    }
    return out;
}

} // namespace tv
