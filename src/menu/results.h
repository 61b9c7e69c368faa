#pragma once
// The menu's date and score columns: for each row of the group on show,
// the newest result of its list in the user's hist.dat, revision drills
// left out. A split list without a whole-list result shows the mean of its
// parts when every part has one ("% - Ts"), else its highest-lettered part
// that has one ("% - a" to "% - d"). Scores are coloured by the thresholds.

#include "catalogue.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace tv {

struct CelluleResultat {
    QString date;  // date and time, "dd/mm/yyyy - hh:mm"
    QString score; // "85.5% - T", "85,5% - b", "75,3% - Ts"
    bool operator==(const CelluleResultat &) const = default;
};

using ColonnesResultats = std::array<std::optional<CelluleResultat>, kLignesGroupe>;

// What `maj` writes into each row, from hist.dat's raw bytes: a row with
// nothing to show is left out (its cells stay as they are). `personnelle`
// is the personal list's file name (group "autres", row 7); an empty name
// stands for no list. `decimal` is the decimal mark of the numbers the
// menu computes (a part's percentage read back, a mean); a whole list's
// percentage is shown exactly as its history line holds it.
// A line is taken whole; one without a "%" from its 21st character on is
// not a result.
ColonnesResultats colonnesResultats(QByteArrayView hist, const GroupeCatalogue *groupe,
                                    const QString &personnelle, QChar decimal);

// Design colours of a score: below `seuilcb` red, from `seuilch` on green,
// between them orange (&HBBGGRR).
constexpr std::uint32_t kScoreRouge = 0x0000FF;
constexpr std::uint32_t kScoreVert = 0x00C000;
constexpr std::uint32_t kScoreOrange = 0x0080FF;
// The colour of a score text as the column shows it: the number before
// "% - T" (or "% - Ts"), read up to its first character that is neither a
// digit nor ".", so that 85,5 counts as 85.
std::uint32_t couleurScore(QStringView score, int seuilch, int seuilcb);

// A number as the menu shows it: no trailing zeros, no decimal mark when
// whole, `decimal` as the mark.
QString nombreAffiche(double value, QChar decimal);

} // namespace tv
