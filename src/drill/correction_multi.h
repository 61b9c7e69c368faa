#pragma once
// The correction of a multi-solution page (window Multi), as a pure
// function: it takes what the window shows and holds (the typed texts of
// the grid, the rows, the pool, the threshold, the clocks) and returns what
// each answer box must show (text, colour, markers, hint), each draw box's
// tooltip, the rows found, the draws to eliminate, the words newly missed,
// the lines for the revision file and the texts of the counters. The window
// applies the result; applyCorrection() then updates the pool and the
// drill's missed words, and bilan() compacts the pool.
//
// Answer box b of the grid holds solution column b div 10 + 1 of row
// b mod 10: boxes 0..9 are column 1, boxes 40..49 column 5.

#include "correction_single.h"
#include "markers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tv {

struct Pool;

// Colours of a corrected page (&HBBGGRR).
namespace pagecolours {
constexpr std::uint32_t found = 0x80FF80;     // a box holding one of the draw's words
constexpr std::uint32_t notFound = 0xFFFF80;  // a box that did not; it now shows a missed word
constexpr std::uint32_t drawBoxes = 0xFFFF80; // every draw box after the correction
constexpr std::uint32_t countdown = 0x0000FF; // the page countdown, red until the next page
} // namespace pagecolours

// The expected words missed during one drill, each counted once; the
// window clears it at every start of a drill.
using MissedWords = FailedLines;

// The verdict of one row. Only the draw's first n solution columns are
// judged: n counts the solutions from column 1 up to the first empty one.
struct LineVerdict {
    int n = 0;
    bool right = false;  // every one of the n solutions was typed
    QList<bool> found;   // box i (column i + 1) holds one of the solutions
    QStringList shown;   // what box i shows now: the word typed when found,
                         // else the next missed word in column order
    QStringList missed;  // the solutions nobody typed, in column order
    QString drawTooltip; // "Vous aviez saisi : " and what was typed in every
                         // box not found, " - " between them; empty when all found
};

// Judges a row: `typed` holds the texts of the row's boxes in column order,
// `solutions` the draw's solution fields 1.. in order. The words may be
// typed in any order; a right word typed in two boxes counts once, so the
// solution left untyped is missed. When the line repeats one of its
// solutions a box may be left with no missed word to show: it keeps what
// was typed there.
LineVerdict verifierligne(const QStringList &typed, const QStringList &solutions);

// The revision line of a failed row: the draw, then ";" and each judged
// solution.
QString failedLine(const QString &draw, const QStringList &solutions);

struct MultiCorrectionInput {
    QStringList typed;    // the text of each answer box 0..10 * nbcol - 1
    QList<int> affiches;  // the pool index shown in each row 0..9, -1 for an empty row
    int nbcol = 2;        // solution columns of the drill
    double threshold = 1; // successes that eliminate a draw
    QString toue;         // mode of the drill ("R": the revision file itself)
    bool app = false;     // learning mode
    int restant = 0;      // seconds left on the countdown (its own count)
    int tempsserie = 0;   // seconds allowed for the page
    int seriesfaites = 0; // pages corrected before this one
    int nbmots = 0;       // answers asked in the drill, this page's included
};

// What one answer box shows after the correction.
struct BoxCorrection {
    bool judged = false;          // a solution column of a shown draw: colour set
    std::uint32_t colour = 0;
    QString text;                 // what the box shows (for a box not judged, what was typed)
    MarkerFlags markers;          // of the word the box shows
    std::optional<QString> hint;  // the word's hint: the box's tooltip, drawn flat
};

struct PageRow {
    bool judged = false; // the row showed a draw
    bool right = false;
    QString drawTooltip; // set on every judged row (empty when all was found)
};

struct MultiCorrection {
    QList<BoxCorrection> boxes; // 10 * nbcol entries
    QList<PageRow> rows;        // 10 entries

    QList<int> successes;        // pool indexes whose success count grows by one
    QList<int> eliminated;       // pool indexes that leave the pool
    QStringList newMissedWords;  // words missed for the first time in this drill
    QStringList revisionLines;   // lines to offer to the revision file (appendToRevision)

    QString score; // right rows / shown rows: "4/10"
    int seriesfaites = 0;
    QString nbseries;
    int nbfautes = 0; // distinct words missed in the drill, this page's included
    QString nbftotal; // "3/40": missed words / answers asked
    QString tps;      // CalcDuree of the seconds used
};

// Corrects the page. `missed` is the drill's missed words before it;
// `tables` the markers and hints (an empty MarkerTables shows none).
// A draw is eliminated when its success count reaches the threshold or
// passes it. A draw that is empty (a list line starting with ";") is
// judged and recorded like the others and then leaves the pool: nothing can
// be typed against it, and the list must be able to end.
MultiCorrection corrigerserie(const MultiCorrectionInput &in, const Pool &pool,
                              const MissedWords &missed, const MarkerTables &tables);

// Every word a box can show after corrigerserie(in, pool, ...): what was
// typed, and the solutions of the shown rows. The markers and hints are
// looked up for these.
QStringList pageWords(const MultiCorrectionInput &in, const Pool &pool);

// Counts the successes and records the new missed words. Call before
// bilan(pool, c.eliminated), which removes the eliminated draws.
void applyCorrection(const MultiCorrection &c, Pool &pool, MissedWords &missed);

} // namespace tv
