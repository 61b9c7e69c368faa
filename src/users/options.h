#pragma once
// What the options window decides, without its widgets: the checks run at
// every change of a box, the time of 30 words, the sample-size captions and
// the verdict of "OK". A box's value is the number at the start of its text
// (0 when there is none); "empty" means a text of length zero.

#include "users/reglages.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

// The four boxes of the options window, as typed.
struct OptionsTexts {
    QString haut;   // upper threshold, "Vert à partir de"
    QString bas;    // lower threshold, "Rouge en dessous de"
    QString temps;  // seconds per word
    QString series; // series of 30 draws in a base sample
};

// The status line after a change of the upper or the lower threshold box:
// always replaced, by the last message that applies or by "".
QString checkUpperThreshold(const QString &haut, const QString &bas);
QString checkLowerThreshold(const QString &haut, const QString &bas);

// After a change of the seconds box or of the series box.
struct LiveCheck {
    std::optional<QString> status; // the status line's new text; none: it keeps its text
    bool refresh = false;          // the captions that follow the box are refreshed
};
LiveCheck checkSecondsPerWord(const QString &temps);
LiveCheck checkSeries(const QString &series);

// "Temps pour 30 mots" for the seconds box's text, as mm:ss (8 gives 04:00).
QString timeFor30Words(const QString &temps);

// Derives the record's sample sizes from the series box (its value rounded,
// halves to even) and returns the five sample captions, from "unique" to
// "quintets": 5 series give 150, "160 (80 duos)", "150 (50 trios)",
// "160 (40 quatuors)" and "125 (25 quintets)".
QStringList afficherechantillons(Reglages &r, const QString &series);

// "OK": refused (with a message for the status line when the thresholds
// are in the wrong order, silently for a value out of its range), or
// accepted with the record as it is to be stored: the four values rounded
// halves to even and the sound box.
struct OkDecision {
    bool accepted = false;
    std::optional<QString> status; // the status line's new text, when there is one
    Reglages reglages;             // accepted: the record to store
};
OkDecision decideOk(const OptionsTexts &texts, bool son, const Reglages &current);

} // namespace tv
