#pragma once
// What a start button of the menu does: the choices handed to the drill
// window (`toue`, `typ`, `nombase`), whether the drill starts, with which
// file in which window, and the revision file that must exist first.

#include "catalogue.h"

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
    Fenetre fenetre = Fenetre::Form1;
    QString chemin;           // the file to drill, relative to the data folder
    QString revision;         // the revision file to create when missing
};

// The sample sizes must already follow the current settings
// (`affecterechantillons`).
DecisionDepart deciderDepart(const DemandeDepart &d, const Reglages &reglages);

// The sample size that a row's kind of list is compared with.
int tailleEchantillon(Echantillon e, const Reglages &reglages);

// Whether the name the player typed may be the personal list's: one plain
// name inside listes/, short enough that its revision file's name ("rev-"
// and the name) is one too.
bool nomDeListeAccepte(const QString &name);

// The message shown when a sample would take the whole list or more.
QString messageEchantillonTropGrand();

} // namespace tv
