#pragma once
// The workshop's commands: each turns the lines of a source list (and, for
// three filters, of a reference list) into the lines of one or more output
// files. No files, no widgets: the caller reads and writes.
//
// Two faces over one implementation:
// - lines of text (QStringList), for readers and tests;
// - lines of Windows-1252 bytes, views into a file's buffer, for the window,
//   which so never decodes or allocates a line.
// Windows-1252 gives every character one byte, so both faces do the same
// thing character for character; characters are ordered by their
// Windows-1252 code.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace workshop {

enum class Command {
    TransfererEtoiles,   // "Transférer *"
    AjouterTirages,      // "Ajouter Tirages"
    SupprimerTirages,    // "Supprimer Tirages"
    Diviser2,            // "Diviser en 2" .. "Diviser en 5"
    Diviser3,
    Diviser4,
    Diviser5,
    VerbesErE,           // "verbes ER->E"
    InverserColonnes,    // "inv col gauche/droite"
    RallongesArriere,    // "rall arr"
    RallongesAvant,      // "rall av"
    RallongesAssemblage, // "rall assemblage"
    SupprimerDoublons,   // "supprime doublons"
    IdemTiragesDiff,     // "idem tirages diff"
    Quarnel,             // "quarnel"
    SupprimerPluriels,   // "supp pluriels"
    QrnInv,              // "qrn inv"
    SupprimerAnagrammes, // "supp anag"
};

// How many part files a command writes beside the source (0: it writes the
// one destination file).
int partCount(Command c);
// Whether the command compares the source with the reference list.
bool readsReference(Command c);

// One line of a list file: its Windows-1252 bytes without the line end.
using Line = std::string_view;
using Lines = std::vector<Line>;

// Splits a file's bytes into lines as tv::splitLines does (CR LF, lone LF
// or lone CR end a line; a last line without an end still counts). The
// views point into `bytes`, which must outlive them.
Lines splitLines(QByteArrayView bytes);

struct Output {
    QList<QByteArray> files; // each line followed by CR LF, in output order
    QString status;          // the completion text
};

// Runs a command over byte lines. `reference` is read only by the three
// filters.
Output run(Command c, const Lines &source, const Lines &reference = {});

struct TextOutput {
    QList<QStringList> files;
    QString status;
};
// The same over lines of text (characters outside Windows-1252 become "?").
TextOutput run(Command c, const QStringList &source, const QStringList &reference = {});

// The draw of a word: its characters sorted by code, repeats kept.
QString calcultirage(QStringView word);
// A letter's French Scrabble tile value less one (capitals only; any other
// character weighs 0), and a word's weight, the sum over its characters.
int poidslettre(QChar c);
int poidsmot(QStringView word);

} // namespace workshop
