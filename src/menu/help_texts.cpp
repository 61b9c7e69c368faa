/*
 * Holds the menu's hover texts: two tables of texts keyed by group code and row range, one for
 * each row's "Tout" control and one for its title, plus a switch that picks the texts for the
 * other hovered controls. Each table entry names one or more group codes and an inclusive row
 * range, and chercherTexte returns the first entry covering the hovered row. Row numbers are
 * positions in the group's row table of the catalogue, so reordering a catalogue table needs the
 * same change here.
 */
#include "help_texts.h"

namespace tv {
namespace {


// The weight lists of groups "6", "7" and "8" share their texts.
const QStringList kLongueurs = {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
// Groups "duos7" and "duos8" list their rows in the same order, so a range given for both reaches
// the same kind of list in each: row 0 pure, row 1 impure, rows 2 to 5 selections, and row 6 the
// single-solution list.
const QStringList kDuos = {QStringLiteral("duos7"), QStringLiteral("duos8")};

// Builds an entry for one group and one row: rangee("bt", 2, t) covers only row 2 of "bt". Ranges
// over several rows or groups are written out in braces instead.
TexteRangees rangee(const QString &groupe, int row, const QString &texte) {
    return {{groupe}, row, row, texte};
}

} // namespace

// Built on the first call and kept for the program's life; every caller shares the one copy by
// reference. Entries for a group need not be in row order: "quatquin" lists rows 0-1, 4-5, 2-3 and
// 6, which works because the lookup checks every entry. Some rows have no entry here, such as
// every row of "formdif", "rallong" and "autres" and rows 5 to 7 of "78lcb". The lookup gives
// nothing for those rows.
const QList<TexteRangees> &aideTout() {
    static const QList<TexteRangees> table = {
        rangee("bt", 0, QStringLiteral("Sauf 2-3 conjugaisons, exhaustif")),
        rangee("bt", 1, QStringLiteral("Sans lettre chère. Sans anagrammes trop multiples.")),
        rangee("bt", 2, QStringLiteral("Sélection (total=246)")),
        rangee("bt", 3, QStringLiteral("Sélection (total=712)\n"
                                       "La base a été divisée en 3 pour être travaillée plus facilement.")),
        rangee("bt", 4, QStringLiteral("Presque exhaustif")),
        rangee("bt", 5, QStringLiteral("Presque exhaustif\n"
                                       "La base a été divisée en 2 pour être travaillée plus facilement.")),
        rangee("ta", 0, QStringLiteral("Sélection (total=970). Divisée en 2.")),
        rangee("ta", 1, QStringLiteral("Sélection (total=1215)\nSeulement 1er et 2ème groupe. Divisée en 4.")),
        rangee("ta", 2, QStringLiteral("Sélection (total=1467)\nSeulement 1er et 2ème groupe. Divisée en 4.")),
        rangee("ta", 3, QStringLiteral("Sélection (total=1300). Mettez la police 2 !\n"
                                       "Seulement 1er et 2ème groupe. Divisée en 4.")),
        rangee("ta", 4, QStringLiteral("Sélection (total=1568). Sans lettre chère ni anagrammes trop multiples. "
                                       "Préférez un nom à une conjugaison. Divisée en 2.")),
        rangee("ta", 5, QStringLiteral("Sélection (total=3676). Sans lettre chère ni anagrammes trop multiples. "
                                       "Préférez un nom de 5L (pas conj ni pluriel). Divisée en 4.")),
        {{"conja"}, 0, 1, QStringLiteral("Sélection. Solution unique.")},
        rangee("conja", 2, QStringLiteral("Sélection. Solution unique. Divisée en 2.")),
        {{"conja"}, 3, 4, QStringLiteral("Exhaustif. Solution unique.")},
        {{"conja"}, 5, 6, QStringLiteral("Exhaustif. Solution non conjuguée unique.")},
        rangee("conja", 7, QStringLiteral("Sélection. Solution non conjuguée unique.")),
        {kLongueurs, 0, 7, QStringLiteral("Sélection. Solutions uniques.")},
        {{"78lca"}, 0, 7, QStringLiteral("Exhaustif, c'est pour ça qu'il y en a autant !")},
        {{"78lcb"}, 0, 4, QStringLiteral("Exhaustif sans conjugaison, c'est pour ça qu'il y en a autant !")},
        {{"duos7"}, 0, 1, QStringLiteral("Exhaustif")},
        {{"duos8"}, 0, 1, QStringLiteral("Exhaustif sans les duos de 7L au pluriel")},
        {kDuos, 2, 5, QStringLiteral("Sans solutions évidentes ou redondantes")},
        rangee("duos7", 6, QStringLiteral("Purs et impurs exhaustifs")),
        rangee("duos8", 6, QStringLiteral("Purs et impurs exhaustifs")),
        {{"trios"}, 0, 1, QStringLiteral("Exhaustif")},
        {{"trios"}, 2, 3, QStringLiteral("Sans les trios de 7L au pluriel")},
        {{"quatquin"}, 0, 1, QStringLiteral("Exhaustif")},
        {{"quatquin"}, 4, 5, QStringLiteral("Exhaustif")},
        {{"quatquin"}, 2, 3, QStringLiteral("Sans les quatuors de 7L au pluriel")},
        rangee("quatquin", 6, QStringLiteral("Sans les quintets de 7L au pluriel")),
        {{"conjm"}, 0, 6, QStringLiteral("Exhaustif")},
    };
    return table;
}

// Built the same way as aideTout, with texts for the titles. An entry keyed by kLongueurs such as
// {kLongueurs, 2, 2, ...} gives row 2, the weight-0 list, in each of "6", "7" and "8". Rows
// without an entry here include all of "78lca", rows 0 to 4 of "78lcb" and the personal row 7 of
// "autres".
const QList<TexteRangees> &aideTitre() {
    static const QList<TexteRangees> table = {
        rangee("bt", 0, QStringLiteral("Sans doute les mots les plus utiles du scrabbleur qui débute !")),
        rangee("bt", 1, QStringLiteral("Juste après les mots de 2 lettres, l'outil indispensable du scrabbleur !")),
        rangee("bt", 2, QStringLiteral("Conjuguer, le sésame du scrabbleur. Pas de survie sans verbe !!")),
        rangee("bt", 3, QStringLiteral("Première liste un peu difficile à maîtriser, mais tellement pratique...")),
        rangee("bt", 4, QStringLiteral("Les lettres chères ça finit toujours par payer ! 4L : très utiles.")),
        rangee("bt", 5, QStringLiteral("5L avec une lettre chère : le petit plus sympa.")),
        rangee("ta", 0, QStringLiteral("6L avec une lettre chère : complément technique de qualité et parfois des "
                                       "scrabbles !")),
        rangee("ta", 1, QStringLiteral("Difficile de s'en passer, ils tombent tellement souvent !")),
        rangee("ta", 2, QStringLiteral("Le début de l'expertise avec cette base massive et peu évidente. Courage "
                                       "requis mais vous en récolterez les fruits.")),
        rangee("ta", 3, QStringLiteral("La dernière base de verbes utile pour scrabbler en 8L. Seulement 2 formes "
                                       "(-E et -A) mais c'est déjà ça. Le début du perfectionnisme.")),
        rangee("ta", 4, QStringLiteral("Pas toujours utiles et à mon avis pas indispensable avant la 2ème série. "
                                       "Peut néanmoins rendre de fiers services évidemment.")),
        rangee("ta", 5, QStringLiteral("Une base très difficile et il faut bien le dire peu utile (même pour les "
                                       "N1). Pour ceux qui visent la super série !")),
        rangee("conja", 0, QStringLiteral("Les formes sans anagrammes des verbes défectifs")),
        rangee("conja", 1, QStringLiteral("Formes conjuguées atypiques uniques 7L. La plupart vous sembleront "
                                          "faciles mais certains feront la différence.")),
        rangee("conja", 2, QStringLiteral("Formes conjuguées atypiques uniques 8L. La plupart vous sembleront "
                                          "faciles mais certains feront la différence.")),
        rangee("conja", 3, QStringLiteral("Formes conjuguées uniques 7L. Un bon test de connaissance des verbes.")),
        rangee("conja", 4, QStringLiteral("Formes conjuguées uniques 8L. Un bon test de connaissance des verbes.")),
        {{"conja"}, 5, 6, QStringLiteral("Retrouvez l'unique solution non conjuguée ayant au moins 2 anagrammes "
                                         "conjuguées !")},
        rangee("conja", 7, QStringLiteral("Retrouvez l'unique solution non conjuguée ayant au moins 2 anagrammes "
                                          "conjuguées (sélection).")),
        {kLongueurs, 0, 0, QStringLiteral("Les tirages les plus lourds sans lettre chère. Plusieurs lettres "
                                          "semi-chères donc. Ca ne sort pas souvent mais ça fait mal.")},
        {kLongueurs, 1, 1, QStringLiteral("Tirages lourds, très divers, comme 2 lettres à 4 pts ou 3 à 3 pts.")},
        {kLongueurs, 2, 2, QStringLiteral("Que des lettres à 1 pt, une hantise du scrabbleur ! Très utiles !")},
        {kLongueurs, 3, 3, QStringLiteral("Tirages relativement lourds mais qu'on voit de temps en temps.")},
        {kLongueurs, 4, 4, QStringLiteral("Une seule lettre à 2 pts : D G ou M, avec des lettres à 1 pt. Pas "
                                          "facile !")},
        {kLongueurs, 5, 5, QStringLiteral("Pas évident car pas mal de mots et répartition très variée.")},
        {kLongueurs, 6, 6, QStringLiteral("Le poids le plus dur : B C P DG DM GM DD GG MM avec lettres à 1 pt.")},
        {kLongueurs, 7, 7, QStringLiteral("Difficile également : 1+1+1 ou 2+1 ou 3.")},
        rangee("78lcb", 5, QStringLiteral("Exhaustif sur les entrées. Donc sauf quelques exceptions, pas de "
                                          "conjugaisons, pas de pluriels évidents.")),
        rangee("78lcb", 6, QStringLiteral("Sélection (subjective) des 7-8L les plus difficiles")),
        rangee("78lcb", 7, QStringLiteral("Nouveautés des ODS 5, 6 et 7\n(2008, 2012, 2016)")),
        {kDuos, 0, 0, QStringLiteral("Duos purs : aucune autre anagramme")},
        {kDuos, 1, 1, QStringLiteral("Duos impurs : au moins une autre anagramme conjuguée")},
        {kDuos, 2, 2, QStringLiteral("Duos purs : sélection")},
        {kDuos, 3, 3, QStringLiteral("Duos purs : sélection poids 5 6 7")},
        {kDuos, 4, 4, QStringLiteral("Duos purs : sélection poids 0 1 4")},
        {kDuos, 5, 5, QStringLiteral("Duos purs : sélection poids 2 3")},
        {kDuos, 6, 6, QStringLiteral("Duos : le tirage est l'une des 2 anagrammes")},
        rangee("trios", 0, QStringLiteral("Trios purs 7L : aucune autre anagramme")),
        rangee("trios", 1, QStringLiteral("Trios impurs 7L : au moins une autre anagramme conjuguée")),
        rangee("trios", 2, QStringLiteral("Trios purs 8L : aucune autre anagramme")),
        rangee("trios", 3, QStringLiteral("Trios impurs 8L : au moins une autre anagramme conjuguée")),
        rangee("quatquin", 0, QStringLiteral("Quatuors purs 7L : aucune autre anagramme")),
        rangee("quatquin", 1, QStringLiteral("Quatuors impurs 7L : au moins une autre anagramme conjuguée")),
        rangee("quatquin", 2, QStringLiteral("Quatuors purs 8L : aucune autre anagramme")),
        rangee("quatquin", 3, QStringLiteral("Quatuors impurs 8L : au moins une autre anagramme conjuguée")),
        rangee("quatquin", 4, QStringLiteral("Quintets purs 7L : aucune autre anagramme")),
        rangee("quatquin", 5, QStringLiteral("Quintets impurs 7L : au moins une autre anagramme conjuguée")),
        rangee("quatquin", 6, QStringLiteral("Quintets 8L purs et impurs")),
        rangee("conjm", 0, QStringLiteral("Duos de 2 formes conjuguées 7L")),
        rangee("conjm", 1, QStringLiteral("Duos de 2 formes conjuguées 8L")),
        rangee("conjm", 2, QStringLiteral("Trios de 3 formes conjuguées 7L")),
        rangee("conjm", 3, QStringLiteral("Trios de 3 formes conjuguées 8L")),
        rangee("conjm", 4, QStringLiteral("Quatuors de 4 formes conjuguées 7L")),
        rangee("conjm", 5, QStringLiteral("Quatuors de 4 formes conjuguées 8L")),
        rangee("conjm", 6, QStringLiteral("Quintets de 5 formes conjuguées 7 et 8L")),
        {{"formdif"}, 0, 3, QStringLiteral("Mots courants difficiles à former. De AAAINOPR à AEGIOTUZ en passant "
                                           "évidemment par CEIINOPT ! Ne pas conjuguer si possible.")},
        {{"formdif"}, 4, 7, QStringLiteral("Formations rares et atypiques (algorithme Tiravox) (solutions uniques, "
                                           "parfois conjuguées)")},
        {{"rallong"}, 0, 7, QStringLiteral("Rallonges particulières à privilégier (CELEBRET plutôt que CELEBRER).\n"
                                           "?=plusieurs solutions")},
        rangee("autres", 0, QStringLiteral("Mots invariables de 3 à 9 lettres (hors finale S X Z)")),
        rangee("autres", 1, QStringLiteral("Solutions présentant un fort déséquilibre consonnes/voyelles")),
        rangee("autres", 2, QStringLiteral("Verbes ayant une ou deux anagrammes également verbes (liste Tiravox)")),
        rangee("autres", 3, QStringLiteral("Ce qu'il faut jouer avec une \"fausse transitivité\" (ACEENOT ne donne "
                                           "pas canotée mais ACETONE par exple) (aides de l'équipe Tiravox)")),
        rangee("autres", 4, QStringLiteral("Solutions n'existant qu'avec le S final, hors habitants et terminaisons "
                                           "évidentes (liste initiale Tiravox)")),
        rangee("autres", 5, QStringLiteral("Un benjamin unique de 3L à retrouver à partir de mots de 5 à 7 lettres "
                                           "(liste Tiravox)")),
        rangee("autres", 6, QStringLiteral("Tirages sous la forme VERBE+1 qui donnent aussi un verbe.")),
    };
    return table;
}

// Scans in table order and returns the first entry whose inclusive range holds `row` and whose
// group list contains `groupe`. A miss, an unknown code or a negative row gives nullopt. No two
// entries of either table cover the same group and row, so table order does not change which text
// is found. For example, ("duos8", 3) passes over the entries for rows 0 and 1 and matches the
// kDuos entry for rows 2 to 5.
std::optional<QString> chercherTexte(const QList<TexteRangees> &table, const QString &groupe, int row) {
    for (const TexteRangees &t : table)
        if (row >= t.premiere && row <= t.derniere && t.groupes.contains(groupe)) return t.texte;
    return std::nullopt;
}

// The controls outside the rows get fixed texts. Their second text is absent for most of them, so
// that line keeps whatever it shows.
TextesSurvol textesSurvol(Survole control, const QString &groupe, int row) {
    switch (control) {
    case Survole::Apprentissage:
        return {QStringLiteral("Mode apprentissage : les erreurs ne sont pas stockées dans le fichier de révisions"),
                std::nullopt};
    case Survole::Quitter:
        return {QStringLiteral("Reprendre une activité normale !"), std::nullopt};
    case Survole::Options:
        return {QStringLiteral("Régler les options : chronomètre, taille des échantillons, couleurs des "
                               "pourcentages."),
                std::nullopt};
    case Survole::APropos:
        return {QStringLiteral("A propos du logiciel"), std::nullopt};
    // Unlike the cases above, the second text here is an empty string rather than absent, so
    // hovering this control empties that line instead of leaving it alone.
    case Survole::Revision:
        return {QStringLiteral("Toutes les erreurs que vous faites sont ajoutées dans un fichier de révisions "
                               "retravaillable ici."),
                QString()};
    case Survole::Echantillon:
        return {QStringLiteral("Echantillon aléatoire (150 mots par défaut, voir les options)"), std::nullopt};
    case Survole::Score:
        return {QStringLiteral("Dernier score réalisé. Clic = historique.\n"
                               "T=tout ; E=échantillon ; Ts=tout en plusieurs fois ; R=révisions"),
                std::nullopt};
    // The row's text comes from the table and may be absent, in which case its line stays as it
    // was, while the second line is emptied.
    case Survole::Tout:
        return {chercherTexte(aideTout(), groupe, row), QString()};
    // Works like Tout but uses the title table, so a row's title and its "Tout" control can show
    // different texts for the same row.
    case Survole::Titre:
        return {chercherTexte(aideTitre(), groupe, row), QString()};
    // Only group "autres" has the personal row, so in any other group both texts are absent and
    // neither line changes. The code is compared case-sensitively.
    case Survole::ListePerso:
        if (groupe != QLatin1String("autres")) return {};
        return {QStringLiteral("Fichier personnel, à placer dans le répertoire /listes"),
                QStringLiteral("Fabriquez vos propres listes ! Le programme extracteur de Tiravox les prépare.\n"
                               "Mode d'emploi : le fichier README de Tiravox")};
    }
    // Reached only for a Survole value that no case above handles; both texts are then absent.
    return {};
}

} // namespace tv
