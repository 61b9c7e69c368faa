#pragma once
// The demo lists: every list file of the menu's catalogue built from a word
// list by a rule that follows the row's title, the draws computed and the
// split lists dealt into their parts by the workshop's own commands.
//
// Terms of the rules (see make_demo_lexique.h):
// - a unique draw: a draw of one word only, so the answer of a
//   single-solution list is never in doubt;
// - expensive letters: J K Q W X Y Z; weight: the workshop's word weight;
// - conjugated: a conjugated form found by the lexicon's conjugation rules;
// - an anagram class: the words of one draw; its "pure" words are those
//   that are not conjugated.

#include "make_demo_lexique.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace demo {

using Lignes = std::vector<std::string>;

// The lines of the list file `fichier` (a file name of the catalogue, such
// as "vb6.txt"), sorted; `ok` is false when no rule knows the file.
Lignes lignesDe(const QString &fichier, const Lexique &lexique, bool *ok = nullptr);

// One file to write under listes/: its name and its bytes (CR LF lines).
struct FichierDemo {
    QString nom;
    QByteArray octets;
    int lignes = 0;
};

// Every list file of the catalogue, and the parts of every split list named
// and dealt as the workshop's "Diviser" does. The personal list has no file.
std::vector<FichierDemo> fichiersDemo(const Lexique &lexique);

// The catalogue's file names (whole lists and parts).
QStringList nomsCatalogue();

// The first of the catalogue's files found in `dossier`/listes, or an empty
// text when that folder holds none of them.
QString listeDejaLa(const QString &dossier);

// Writes the files into `dossier`/listes (created when missing), unless
// that folder already holds one of the catalogue's files: then nothing is
// written and `dejaLa` names the file found. False with `erreur` when a
// file cannot be written.
bool ecrireDemo(const QString &dossier, const std::vector<FichierDemo> &fichiers, QString *dejaLa,
                QString *erreur);

// A reference table: the draws of `longueur` letters with at least six
// anagrams and at most `anagrammesMax` (so that a line fits the picture),
// ranked by their number of words that are not conjugated (set in bold),
// then by their number of anagrams, then by draw; the first `lignesMax` are
// kept and shown in two runs, the draws without S and then those with S,
// each in alphabetical order.
struct MotTableau {
    std::string mot;
    bool gras = false; // not a conjugated form
};
struct LigneTableau {
    std::string tirage;
    std::vector<MotTableau> mots;
};
std::vector<LigneTableau> tableauReference(const Lexique &lexique, int longueur, int lignesMax, int anagrammesMax);

} // namespace demo
