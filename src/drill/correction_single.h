#pragma once
// The correction of a single-solution series (window Form1), as a pure
// function: it takes what the window shows and holds (typed answers, rows,
// the pool, the criterion, the clocks) and returns what each row must show,
// the pool changes, the failed lines and the texts of the counters. The
// window applies the result; applyCorrection() then updates the pool and
// the drill's failed lines, and bilan() compacts the pool.

#include "markers.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tv {

struct Pool;

// The elimination criterion: a mode, the first letter of the caption after
// the threshold box ("réussites." or "secondes."), and the threshold N, the
// number at the start of the threshold box's text (0 when there is none).
struct Critere {
    enum Mode { Successes, Time };
    Mode mode = Successes;
    double threshold = 1;

    static Critere fromTexts(const QString &label6Caption, const QString &seuilText);
};

// Colours of the boxes after a correction (&HBBGGRR).
namespace colours {
constexpr std::uint32_t right = 0x80FF80;  // a right answer; the draw box of a failed row
constexpr std::uint32_t wrong = 0x8080FF;  // a wrong or empty answer
} // namespace colours

// The list lines failed during one drill, each counted once. The window
// owns one and clears it at every start of a drill.
class FailedLines {
public:
    bool contains(const QString &line) const { return lines_.contains(line); }
    // True when the line was not there yet.
    bool insert(const QString &line);
    int count() const { return int(lines_.size()); }
    void clear() { lines_.clear(); }

private:
    QSet<QString> lines_;
};

// The verdict shown in the label "voyant" for a row judged in time mode.
enum class Voyant { Unchanged, OK, NON };
QString voyantText(Voyant v); // "OK", "NON", or empty for Unchanged

// Row states in time mode (etatligne): not judged yet, found in time, failed.
constexpr int kNotJudged = -1;
constexpr int kFoundInTime = 1;
constexpr int kFailedInSeries = 0;

// The time-mode verdict of a row whose answer box is left (or that has the
// focus when the series is corrected): found in time when the typed text
// equals the expected solution exactly and fewer than N seconds were spent
// in the box. A row failed once in a series stays failed. Updates `etat`.
Voyant judgeInTime(const QString &typed, const QString &expected, int tempsligne,
                   double threshold, int &etat);

struct SingleCorrectionInput {
    QStringList typed;   // the text of each answer box, rows 0..29
    QList<int> affiches; // the pool index shown in each row, -1 for an empty row
    QList<int> etatligne; // each row's time-mode state
    Critere critere;
    int tempsligne = 0;  // seconds spent in the answer box that has the focus
    int focusedRow = -1; // the row whose answer box has the focus, -1 for none
    QString typ;         // "rallong" for one-letter extension lists
    QString toue;        // mode of the drill ("R": the revision file itself)
    bool app = false;    // learning mode
    int restant = 0;     // seconds left on the countdown (its own count)
    int tempsserie = 0;  // seconds allowed for the series
    int seriesfaites = 0; // series corrected before this one
};

// What one row shows after the correction.
struct RowCorrection {
    bool judged = false; // the row showed a draw; the other fields hold only then
    bool right = false;
    std::uint32_t answerColour = 0;
    QString answerText;
    bool strikeOut = false;
    QString answerTooltip;
    QString drawText;
    bool setDrawColour = false; // a right row's draw box keeps its colour
    std::uint32_t drawColour = 0;
    QString drawTooltip;
    bool flat = false; // both boxes drawn flat: the expected word has a hint
    MarkerFlags markers;
};

struct SingleCorrection {
    QList<RowCorrection> rows; // 30 entries
    QList<int> etatligne;      // the rows' states after the focused row was judged
    Voyant voyant = Voyant::Unchanged;

    QList<int> successes;      // pool indexes whose success count grows by one
    QList<int> eliminated;     // pool indexes that leave the pool (mastered, or an empty draw)
    QStringList newFailedLines; // lines failed for the first time in this drill
    QStringList revisionLines;  // lines to offer to the revision file (appendToRevision)

    QString score;       // right rows / shown rows: "27/30"
    int seriesfaites = 0;
    QString nbseries;    // "3 série(s) déjà réalisée(s)."
    int nbfautes = 0;
    QString nbftot;
    QString tps;         // CalcDuree of the seconds used
};

// The failed line of a row: the draw, ";", the expected solution.
QString failedLine(const QString &draw, const QString &solution);

// Corrects the series. `failed` is the drill's failed lines before it;
// `tables` the markers and hints (an empty MarkerTables shows none).
SingleCorrection corrigerserie(const SingleCorrectionInput &in, const Pool &pool,
                               const FailedLines &failed, const MarkerTables &tables);

// Counts the successes and records the new failed lines. Call before
// bilan(pool, c.eliminated), which removes the eliminated draws.
void applyCorrection(const SingleCorrection &c, Pool &pool, FailedLines &failed);

} // namespace tv
