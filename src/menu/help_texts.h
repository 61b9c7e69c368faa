#pragma once
// The menu's help line and message line: what the pointer over a control
// writes into them. Over a row's title or "Tout" button the text depends on
// the group on show and the row, and comes from two tables kept as data
// beside the catalogue; the other controls have one text each.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

// The controls of the menu that have a help text.
enum class Survole {
    Apprentissage, // the learning box `app`
    Quitter,       // Command10
    Options,       // Command12
    APropos,       // Command13
    Revision,      // Command22(r)
    Echantillon,   // Command6(r)
    Score,         // Label6(r)
    Tout,          // Command14(r)
    Titre,         // Label1(r)
    ListePerso,    // Text2
};

// What the pointer over a control does to the two lines; an absent text
// leaves its line as it is, an empty one empties it. The message line is
// emptied, when it is, before the help line is written.
struct TextesSurvol {
    std::optional<QString> aide;    // Label11
    std::optional<QString> message; // Label13
};

TextesSurvol textesSurvol(Survole control, const QString &groupe, int row);

// Rows of a group that share one help text.
struct TexteRangees {
    QStringList groupes;
    int premiere;
    int derniere;
    QString texte;
};

// Table A (over "Tout") and table B (over the title), in lookup order. A
// group or row that no entry names has no text.
const QList<TexteRangees> &aideTout();
const QList<TexteRangees> &aideTitre();
std::optional<QString> chercherTexte(const QList<TexteRangees> &table, const QString &groupe, int row);

} // namespace tv
