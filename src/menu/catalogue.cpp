/*
 * Holds the menu's whole catalogue as constexpr tables: one row table per group, arrays of control
 * object names shown with groups, a group table tying each code and opening button to its shown
 * controls, focus and rows, and the three top-strip bars. The tables sit in an anonymous
 * namespace, so other code reaches them only through the spans and pointers returned below, and
 * the lookups search the group table linearly. Every row table holds at most kLignesGroupe (8)
 * rows, and the only personal row is the last one of "autres". Two small helpers build the file
 * name of a list part and the object name of a control-array element.
 */
#include "catalogue.h"

namespace tv {
namespace {

// Short aliases of the enum values, used only to keep each row of the tables below on one line.
constexpr Fenetre F1 = Fenetre::Form1;
constexpr Fenetre MU = Fenetre::Multi;
constexpr Echantillon UNI = Echantillon::Uni;
constexpr Echantillon DUO = Echantillon::Duo;
constexpr Echantillon TRI = Echantillon::Tri;
constexpr Echantillon QUA = Echantillon::Qua;
constexpr Echantillon QUI = Echantillon::Qui;
constexpr Icone VB = Icone::Verbe;
constexpr Icone LC = Icone::LettreChere;
constexpr Icone NO = Icone::Aucune;

// Controls shown with a group.
constexpr QStringView kUniques[] = {u"Command7(0)", u"Command7(1)", u"Command7(2)", u"Command7(3)",
                                    u"Command7(4)"};
// kUniques above and this array split one control array at index 5. Element 4 belongs to the
// unique bar and is also the button that opens group "lc78".
constexpr QStringView kMultiples[] = {u"Command7(5)", u"Command7(6)", u"Command7(7)", u"Command7(8)",
                                      u"Command7(9)"};
constexpr QStringView kDivers[] = {u"Command15(0)", u"Command15(1)", u"Command15(2)"};
// Group "lc78" has no rows of its own: its button Command7(4) only brings up this bar, whose other
// two buttons open "78lca" and "78lcb". All three groups show the same bar, so the player can move
// between them.
constexpr QStringView kLettreChere[] = {u"Command7(4)", u"Command8", u"Command9"};
// The multiples bar plus two more controls; only group "quatquin" shows it.
constexpr QStringView kMultiplesImages[] = {u"Command7(5)", u"Command7(6)", u"Command7(7)", u"Command7(8)",
                                     u"Command7(9)", u"Command11(0)", u"Command11(1)"};
// The divers bar plus Text2 and Command16; only group "autres", which holds the personal row,
// shows it.
constexpr QStringView kDiversPerso[] = {u"Command15(0)", u"Command15(1)", u"Command15(2)", u"Text2",
                                        u"Command16"};

// Rows: file, title, parts, window, sample size, icon.
constexpr LigneCatalogue kBt[] = {
    {u"3lc.txt", u"LChère 3L", u"", F1, UNI, LC},
    {u"3lt.txt", u"Mots 3L", u"", F1, UNI, NO},
    {u"vb45.txt", u"Verbes 4-5L", u"", F1, UNI, VB},
    {u"vb6.txt", u"Verbes 6L", u"abc", F1, UNI, VB},
    {u"4lc.txt", u"LChère 4L", u"", F1, UNI, LC},
    {u"5lc.txt", u"LChère 5L", u"ab", F1, UNI, LC},
};
// The part letters name files beside the list by fichierPartie. For example, "vb7.txt" with "abcd"
// gives "vb7_a.txt" through "vb7_d.txt". An empty parties string means the list is not split.
constexpr LigneCatalogue kTa[] = {
    {u"6lc.txt", u"Lchère 6L", u"ab", F1, UNI, LC},
    {u"vb7.txt", u"Verbes 7L", u"abcd", F1, UNI, VB},
    {u"vb8.txt", u"Verbes 8L", u"abcd", F1, UNI, VB},
    {u"vb9.txt", u"Verbes 9L", u"abcd", F1, UNI, VB},
    {u"4lt.txt", u"Mots 4L", u"ab", F1, UNI, NO},
    {u"5lt.txt", u"Mots 5L", u"abcd", F1, UNI, NO},
};
constexpr LigneCatalogue kConja[] = {
    {u"78d.txt", u"Défectifs 7-8L", u"", F1, UNI, VB},
    {u"7at.txt", u"Atypiques 7L", u"", F1, UNI, VB},
    {u"8at.txt", u"Atypiques 8L", u"ab", F1, UNI, VB},
    {u"conj7u.txt", u"Uniques 7L", u"", F1, UNI, VB},
    {u"conj8u.txt", u"Uniques 8L", u"", F1, UNI, VB},
    {u"z7.txt", u"1 nonconj 7L", u"", F1, UNI, NO},
    {u"z8.txt", u"1 nonconj 8L", u"", F1, UNI, NO},
    {u"z78_sel.txt", u"1 nonconj sél.", u"", F1, UNI, NO},
};
// Groups "6", "7" and "8" list their weights in the same order (>6, 6, 0, 5, 1, 4, 2, 3), so one
// help text per row position serves all three. Reordering one of these tables breaks that sharing.
constexpr LigneCatalogue k6[] = {
    {u"6up.txt", u"6L poids >6", u"", F1, UNI, NO},
    {u"6v6.txt", u"6L poids 6", u"", F1, UNI, NO},
    {u"6v0.txt", u"6L poids 0", u"", F1, UNI, NO},
    {u"6v5.txt", u"6L poids 5", u"", F1, UNI, NO},
    {u"6v1.txt", u"6L poids 1", u"", F1, UNI, NO},
    {u"6v4.txt", u"6L poids 4", u"", F1, UNI, NO},
    {u"6v2.txt", u"6L poids 2", u"ab", F1, UNI, NO},
    {u"6v3.txt", u"6L poids 3", u"ab", F1, UNI, NO},
};
constexpr LigneCatalogue k7[] = {
    {u"7up.txt", u"7L poids >6", u"", F1, UNI, NO},
    {u"7v6.txt", u"7L poids 6", u"", F1, UNI, NO},
    {u"7v0.txt", u"7L poids 0", u"", F1, UNI, NO},
    {u"7v5.txt", u"7L poids 5", u"ab", F1, UNI, NO},
    {u"7v1.txt", u"7L poids 1", u"ab", F1, UNI, NO},
    {u"7v4.txt", u"7L poids 4", u"abc", F1, UNI, NO},
    {u"7v2.txt", u"7L poids 2", u"abcd", F1, UNI, NO},
    {u"7v3.txt", u"7L poids 3", u"abcd", F1, UNI, NO},
};
constexpr LigneCatalogue k8[] = {
    {u"8up.txt", u"8L poids >6", u"ab", F1, UNI, NO},
    {u"8v6.txt", u"8L poids 6", u"ab", F1, UNI, NO},
    {u"8v0.txt", u"8L poids 0", u"ab", F1, UNI, NO},
    {u"8v5.txt", u"8L poids 5", u"abc", F1, UNI, NO},
    {u"8v1.txt", u"8L poids 1", u"abc", F1, UNI, NO},
    {u"8v4.txt", u"8L poids 4", u"abcd", F1, UNI, NO},
    {u"8v2.txt", u"8L poids 2", u"abcd", F1, UNI, NO},
    {u"8v3.txt", u"8L poids 3", u"abcd", F1, UNI, NO},
};
// Every row of this table and the next carries the lettre-chère mark, so afficherGroupe numbers
// their images 0 to 7 in row order.
constexpr LigneCatalogue k78lca[] = {
    {u"78v7.txt", u"7et8L poids 7", u"", F1, UNI, LC},
    {u"78v8.txt", u"7et8L poids 8", u"", F1, UNI, LC},
    {u"7v9.txt", u"7L poids 9", u"", F1, UNI, LC},
    {u"8v9.txt", u"8L poids 9", u"", F1, UNI, LC},
    {u"7vd.txt", u"7L poids 10", u"", F1, UNI, LC},
    {u"8vd.txt", u"8L poids 10", u"", F1, UNI, LC},
    {u"7vo.txt", u"7L poids 11", u"", F1, UNI, LC},
    {u"8vo.txt", u"8L poids 11", u"", F1, UNI, LC},
};
constexpr LigneCatalogue k78lcb[] = {
    {u"7vu.txt", u"7L poids 12", u"", F1, UNI, LC},
    {u"8vu.txt", u"8L poids 12", u"", F1, UNI, LC},
    {u"78v13.txt", u"7et8L poids 13", u"", F1, UNI, LC},
    {u"78v145.txt", u"7et8L poids 14-15", u"", F1, UNI, LC},
    {u"78vup.txt", u"7et8L poids >15", u"", F1, UNI, LC},
    {u"78tout.txt", u"7et8L tout", u"", F1, UNI, LC},
    {u"ch78rev.txt", u"7et8L sél-durs", u"", F1, UNI, LC},
    {u"78ods5-6-7.txt", u"7et8L ODS 5-6-7", u"", F1, UNI, LC},
};
// The last row is a single-solution list (Form1, Uni) in a group of two-solution lists, so its
// window and sample size differ from the rows above. Its rows follow the same order as kDuos8,
// which the shared help texts rely on.
constexpr LigneCatalogue kDuos7[] = {
    {u"7l_duos_purs.txt", u"Duos 7L purs", u"", MU, DUO, NO},
    {u"7l_duos_impurs.txt", u"Duos 7L impurs", u"", MU, DUO, NO},
    {u"7l_duos_purs_sel.txt", u"Duos 7L purs sélection", u"", MU, DUO, NO},
    {u"7l_duos_purs567.txt", u"Duos 7L purs p567", u"", MU, DUO, NO},
    {u"7l_duos_purs014.txt", u"Duos 7L purs p014", u"", MU, DUO, NO},
    {u"7l_duos_purs23.txt", u"Duos 7L purs p23", u"", MU, DUO, NO},
    {u"7l_duos_sanstirage.txt", u"Duos 7L sans tirage", u"", F1, UNI, NO},
};
// Row for row the same layout as kDuos7.
constexpr LigneCatalogue kDuos8[] = {
    {u"8l_duos_purs.txt", u"Duos 8L purs", u"", MU, DUO, NO},
    {u"8l_duos_impurs.txt", u"Duos 8L impurs", u"", MU, DUO, NO},
    {u"8l_duos_purs_sel.txt", u"Duos 8L purs sélection", u"", MU, DUO, NO},
    {u"8l_duos_purs567.txt", u"Duos 8L purs p567", u"", MU, DUO, NO},
    {u"8l_duos_purs014.txt", u"Duos 8L purs p014", u"", MU, DUO, NO},
    {u"8l_duos_purs23.txt", u"Duos 8L purs p23", u"", MU, DUO, NO},
    {u"8l_duos_sanstirage.txt", u"Duos 8L sans tirage", u"", F1, UNI, NO},
};
// With four rows, afficherGroupe returns only four displayed rows for this group.
constexpr LigneCatalogue kTrios[] = {
    {u"7l_trios_purs.txt", u"Trios 7L purs", u"", MU, TRI, NO},
    {u"7l_trios_impurs.txt", u"Trios 7L impurs", u"", MU, TRI, NO},
    {u"8l_trios_purs.txt", u"Trios 8L purs", u"", MU, TRI, NO},
    {u"8l_trios_impurs.txt", u"Trios 8L impurs", u"", MU, TRI, NO},
};
// The sample size changes within the group: quatuor rows take Qua and quintet rows Qui, so each
// row is compared with its own size.
constexpr LigneCatalogue kQuatquin[] = {
    {u"7l_quatuors_purs.txt", u"Quatuors 7L purs", u"", MU, QUA, NO},
    {u"7l_quatuors_impurs.txt", u"Quatuors 7L impurs", u"", MU, QUA, NO},
    {u"8l_quatuors_purs.txt", u"Quatuors 8L purs", u"", MU, QUA, NO},
    {u"8l_quatuors_impurs.txt", u"Quatuors 8L impurs", u"", MU, QUA, NO},
    {u"7l_quintets_purs.txt", u"Quintets 7L purs", u"", MU, QUI, NO},
    {u"7l_quintets_impurs.txt", u"Quintets 7L impurs", u"", MU, QUI, NO},
    {u"8l_quintets.txt", u"Quintets 8L", u"", MU, QUI, NO},
};
// The sample sizes step from Duo to Qui, following the solutions per draw of each list.
constexpr LigneCatalogue kConjm[] = {
    {u"conj7_duos.txt", u"Duos conjugués 7L", u"", MU, DUO, NO},
    {u"conj8_duos.txt", u"Duos conjugués 8L", u"", MU, DUO, NO},
    {u"conj7_trios.txt", u"Trios conjugués 7L", u"", MU, TRI, NO},
    {u"conj8_trios.txt", u"Trios conjugués 8L", u"", MU, TRI, NO},
    {u"conj7_quatuors.txt", u"Quatuors conj. 7L", u"", MU, QUA, NO},
    {u"conj8_quatuors.txt", u"Quatuors conj. 8L", u"", MU, QUA, NO},
    {u"conj78_quintets.txt", u"Quintets conj. 7-8l", u"", MU, QUI, NO},
};
constexpr LigneCatalogue kFormdif[] = {
    {u"courant_6L.txt", u"Courants 6L", u"", F1, UNI, NO},
    {u"courant_7L.txt", u"Courants 7L", u"", F1, UNI, NO},
    {u"courant_8L.txt", u"Courants 8L", u"", F1, UNI, NO},
    {u"courant_9L.txt", u"Courants 9L", u"", F1, UNI, NO},
    {u"durs_qrn_6L.txt", u"Formations atyp. 6L", u"", F1, UNI, NO},
    {u"durs_qrn_7L.txt", u"Formations atyp. 7L", u"", F1, UNI, NO},
    {u"durs_qrn_8L.txt", u"Formations atyp. 8L", u"", F1, UNI, NO},
    {u"durs_qrn_9L.txt", u"Formations atyp. 9L", u"", F1, UNI, NO},
};
// The group of this table is the only one that hands a list type, "rallong", on to the start
// buttons.
constexpr LigneCatalogue kRallong[] = {
    {u"rallonge_av_7a8L.txt", u"Rallonges avant 7-8", u"", F1, UNI, NO},
    {u"rallonge_ar_7a8L.txt", u"Rallonges arrière 7-8", u"", F1, UNI, NO},
    {u"rallonge_av_8a9L.txt", u"Rallonges avant 8-9", u"", F1, UNI, NO},
    {u"rallonge_ar_8a9L.txt", u"Rallonges arrière 8-9", u"", F1, UNI, NO},
    {u"rallonge_av_6a7L.txt", u"Rallonges avant 6-7", u"", F1, UNI, NO},
    {u"rallonge_ar_6a7L.txt", u"Rallonges arrière 6-7", u"", F1, UNI, NO},
    {u"rallonge_av_5a6L.txt", u"Rallonges avant 5-6", u"", F1, UNI, NO},
    {u"rallonge_ar_5a6L.txt", u"Rallonges arrière 5-6", u"", F1, UNI, NO},
};
// The last row is the personal list: its file and title are empty and it is flagged personnelle,
// so afficherGroupe neither titles nor counts it. "anaverbes.txt" is the only multi-window row of
// this group.
constexpr LigneCatalogue kAutres[] = {
    {u"invar.txt", u"Mots invariables", u"", F1, UNI, NO},
    {u"deseq_cons_voy.txt", u"Déséquilibre C-V", u"", F1, UNI, NO},
    {u"anaverbes.txt", u"Anaverbes", u"", MU, DUO, VB},
    {u"transifausses.txt", u"Fausses transitivités", u"", F1, UNI, NO},
    {u"s_final.txt", u"S final obligatoire", u"", F1, UNI, NO},
    {u"benj_uni.txt", u"Benjamins uniques", u"", F1, UNI, NO},
    {u"vbavb.txt", u"Verbe+1=Verbe", u"", F1, UNI, VB},
    {u"", u"", u"", F1, UNI, NO, true},
};

// code, opening button, shown controls, focus, rows, "Tot=", list type
constexpr GroupeCatalogue kGroupes[] = {
    {u"bt", u"Command1", {}, u"", kBt, false, u""},
    {u"ta", u"Command2", {}, u"", kTa, false, u""},
    {u"conja", u"Command7(0)", kUniques, u"Command7(0)", kConja, false, u""},
    {u"6", u"Command7(1)", kUniques, u"Command7(1)", k6, true, u""},
    {u"7", u"Command7(2)", kUniques, u"Command7(2)", k7, true, u""},
    {u"8", u"Command7(3)", kUniques, u"Command7(3)", k8, true, u""},
    {u"lc78", u"Command7(4)", kLettreChere, u"Command7(4)", {}, false, u""},
    {u"78lca", u"Command8", kLettreChere, u"Command8", k78lca, true, u""},
    {u"78lcb", u"Command9", kLettreChere, u"Command9", k78lcb, true, u""},
    {u"duos7", u"Command7(5)", kMultiples, u"Command7(5)", kDuos7, true, u""},
    {u"duos8", u"Command7(6)", kMultiples, u"Command7(6)", kDuos8, true, u""},
    {u"trios", u"Command7(7)", kMultiples, u"Command7(7)", kTrios, true, u""},
    {u"quatquin", u"Command7(8)", kMultiplesImages, u"Command7(8)", kQuatquin, true, u""},
    {u"conjm", u"Command7(9)", kMultiples, u"Command7(9)", kConjm, true, u""},
    {u"formdif", u"Command15(0)", kDivers, u"Command15(0)", kFormdif, false, u""},
    {u"rallong", u"Command15(1)", kDivers, u"Command15(1)", kRallong, false, u"rallong"},
    {u"autres", u"Command15(2)", kDiversPerso, u"Command15(2)", kAutres, false, u""},
};

// Each bar button only shows a set of sub-group buttons. The groups those buttons open show the
// same arrays again, so the bar stays on screen. In the group table above, "bt" and "ta" show no
// controls and leave the focus alone, while every other group focuses its own opening button.
constexpr BarreCatalogue kBarres[] = {
    {u"Command3", kUniques},
    {u"Command4", kMultiples},
    {u"Command5", kDivers},
};

} // namespace

// Spans over the static tables: they stay valid for the whole program and keep the table order.
std::span<const GroupeCatalogue> groupesCatalogue() { return kGroupes; }
std::span<const BarreCatalogue> barresCatalogue() { return kBarres; }

// A linear search over the 17 groups. Codes are compared case-sensitively and are all distinct, so
// the first match is the only one. An unknown or empty code gives nullptr.
const GroupeCatalogue *groupeCatalogue(QStringView code) {
    for (const GroupeCatalogue &g : kGroupes)
        if (g.code == code) return &g;
    return nullptr;
}

// The 17 opening buttons are all distinct, so at most one group matches. The bar buttons Command3
// to Command5 open no group and give nullptr.
const GroupeCatalogue *groupeOuvertPar(QStringView bouton) {
    for (const GroupeCatalogue &g : kGroupes)
        if (g.bouton == bouton) return &g;
    return nullptr;
}

// Only a lower-case ".txt" suffix is dropped before the part is added. For example, "vb7.txt" with
// 'd' gives "vb7_d.txt", "liste" with 'a' gives "liste_a.txt", and "X.TXT" with 'a' gives
// "X.TXT_a.txt".
QString fichierPartie(QStringView fichier, QChar lettre) {
    QStringView base = fichier;
    if (base.endsWith(u".txt")) base.chop(4);
    return base.toString() + u'_' + lettre + QStringLiteral(".txt");
}

// QString::number keeps the sign, so ("Command7", -1) gives "Command7(-1)".
QString nomElement(QStringView tableau, int index) {
    return tableau.toString() + u'(' + QString::number(index) + u')';
}

} // namespace tv
