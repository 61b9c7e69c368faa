#pragma once
// The catalogue of word lists built into the menu: 17 groups, each opened
// by one button, with up to 8 rows of one list each. Everything the menu,
// its start buttons, its result columns and the tools need to know about a
// list lives in these constant tables; no group is a branch of code.

#include <QString>
#include <QStringView>

#include <span>

namespace tv {

// The drill window of a list: one solution per draw, or two to five.
enum class Fenetre { Form1, Multi };

// The sample size a row's "Echantillon" compares its line count with: one
// of the settings record's derived sizes, by solutions a draw.
enum class Echantillon { Uni, Duo, Tri, Qua, Qui };

// The mark drawn left of a row's title.
enum class Icone { Aucune, Verbe, LettreChere };

struct LigneCatalogue {
    QStringView fichier;  // the list's file name under listes/ ("vb6.txt")
    QStringView titre;    // the row's title, also the drill's title
    QStringView parties;  // the part letters in order: "", "ab", "abc" or "abcd"
    Fenetre fenetre = Fenetre::Form1;
    Echantillon echantillon = Echantillon::Uni;
    Icone icone = Icone::Aucune;
    // The personal list: its file name is the one the player types in the
    // menu, so `fichier` and `titre` are empty here.
    bool personnelle = false;

    bool estDivisee() const { return !parties.isEmpty(); }
};

struct GroupeCatalogue {
    QStringView code;    // the group's code: "bt", "ta", "conja", "6", ...
    QStringView bouton;  // object name of the button that opens it
    // Object names of the sub-group buttons and other controls shown with
    // the group, and the one that then takes the focus (empty: the focus
    // stays where it is).
    std::span<const QStringView> montres;
    QStringView focus;
    std::span<const LigneCatalogue> lignes; // row r shown on line r, from 0
    bool total = false;  // shows "Tot=" and the sum of the line counts
    QStringView typ;     // the list type the start buttons hand on ("rallong")
};

// A top-bar button that only shows a bar of sub-group buttons.
struct BarreCatalogue {
    QStringView bouton;
    std::span<const QStringView> montres;
};

// The 17 groups, in the order of their codes: "bt", "ta", "conja", "6", "7",
// "8", "lc78", "78lca", "78lcb", "duos7", "duos8", "trios", "quatquin",
// "conjm", "formdif", "rallong", "autres".
std::span<const GroupeCatalogue> groupesCatalogue();
// The three bars of the top strip ("SCRABBLES UNIQUES", "SCRABBLES
// MULTIPLES", "AUTRES LISTES").
std::span<const BarreCatalogue> barresCatalogue();

// The group of a code, or nullptr.
const GroupeCatalogue *groupeCatalogue(QStringView code);
// The group a button opens (by its object name), or nullptr.
const GroupeCatalogue *groupeOuvertPar(QStringView bouton);

// Largest number of rows a group shows.
constexpr int kLignesGroupe = 8;

// The file of one part of a split list, beside it: "vb6.txt" and 'b' give
// "vb6_b.txt".
QString fichierPartie(QStringView fichier, QChar lettre);

// Object name of element `index` of a control array: "Command7(3)".
QString nomElement(QStringView tableau, int index);

} // namespace tv
