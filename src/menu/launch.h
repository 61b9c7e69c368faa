#pragma once
// What a start button of the menu does: the choices handed to the drill
// window (`toue`, `typ`, `nombase`), whether the drill starts, with which
// file in which window, and the revision file that must exist first.

#include "catalogue.h"
#include "group_display.h"

#include <QString>

namespace tv {

struct Reglages;

enum class Depart {
    Tout,        // the whole list, "T"
    Echantillon, // a random sample, "E"
    Revision,    // the user's revision file of the list, "R"
    Partie,      // one part of a split list
};

struct DemandeDepart {
    const GroupeCatalogue *groupe = nullptr; // the group on show (nullptr: none yet)
    int ligne = 0;                           // the row, 0 to 7
    Depart depart = Depart::Tout;
    QChar partie;         // "a" to "d" for Depart::Partie
    QString fichier;      // the row's list file name as the menu keeps it
    QString titre;        // the row's title
    QString compte;       // the row's line count as shown
    bool persomulti = false;
    QString util;
};

struct DecisionDepart {
    // Always set, even when the start is refused.
    QString toue, typ, nombase;
    bool demarre = false;
    QString message;          // for the message line when refused
    QString illisible;        // the list cannot be read: "path : reason", for a message box
    Fenetre fenetre = Fenetre::Form1;
    QString chemin;           // the file to drill, relative to the data folder
    QString revision;         // the revision file to create when missing
};

// The sample sizes must already follow the current settings
// (`affecterechantillons`). `compter` counts a list (a file name under
// listes/) for a sample whose row shows no count; without it such a row
// counts as empty.
DecisionDepart deciderDepart(const DemandeDepart &d, const Reglages &reglages, const Compteur &compter = {});

// The sample size that a row's kind of list is compared with.
int tailleEchantillon(Echantillon e, const Reglages &reglages);

// Why the name the player typed cannot be the personal list's, or an empty
// text when it can: it must be one plain name inside listes/, short enough
// that its revision file's name ("rev-" and the name) is one too. The
// personal list's "OK" and its start buttons both ask this.
QString refusNomDeListe(const QString &name);

// The message shown when a sample would take the whole list or more.
QString messageEchantillonTropGrand();

} // namespace tv
