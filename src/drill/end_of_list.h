#pragma once
// The end of every correction: the eliminated draws leave the pool, and
// when none is left the list is finished: the letter tiles greet the player,
// a sound may play and one history line goes to the user's hist.dat.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace tv {

struct Pool;
class Clock;

// Removes the draws at the pool indexes `eliminated` (any order, repeats
// and indexes outside the pool ignored) with their solutions and success
// counts; the other draws keep their order. One pass over the pool.
// Returns true when the pool is then empty: the list is finished.
bool bilan(Pool &pool, const QList<int> &eliminated);

// The look of a finished list.
namespace endlook {
inline const QString tiles = QStringLiteral("BRAVO!"); // shown on the letter tiles
constexpr std::uint32_t tilesColour = 0x8080FF;           // the nine tiles
constexpr std::uint32_t totalClockColour = 0x0000FF;      // the total clock box
inline const QString drawsLeft = QStringLiteral("0");      // the draws-left box
constexpr std::uint32_t returnButtonColour = 0x8000000D;   // "Retour au sommaire" (system highlight)
} // namespace endlook

// The end-of-list sound plays only when the options' "Son" box is ticked.
inline bool playsEndSound(int sonBoxValue) { return sonBoxValue == 1; }
// The sound file, in the data folder.
inline const QString kEndSoundFile = QStringLiteral("APP05.WAV");

// The drill's result as the history line writes it: (den - fautes) / den
// rounded to the nearest thousandth (halves up), times 100, with at most one
// decimal and "." as the mark: 6 of 7 right gives "85.7", 1 of 15 "6.7",
// all right "100", none "0". Computed in integers. `den` must not be 0.
QString pourcText(long long den, long long fautes);

// The history line of a finished drill, or nothing when the drill started
// with no draw (`den` 0). `den` is the single-solution window's starting
// pool size or the multi-solution window's number of answers asked.
// The line: "dd/MM/yyyy - HH:mm - <pourc>% - [<toue> - ]<name>", the date
// and time in these forms whatever the locale; <name> is the drilled
// file's own name ("listes\vb7_b.txt" -> "vb7_b.txt"), for a revision
// drill (mode "R", a file "rev-vb7.txt" in the user's folder) the name of
// the list itself.
std::optional<QString> historyLineFor(long long den, long long fautes, const QString &toue,
                                      const QString &fich, const Clock &clock);

// The user's history file, "<util>/hist.dat".
QString historyPath(const QString &util);

// Appends the line to "<util>/hist.dat" (created when missing). False, with
// `error` filled, when the file cannot be written: the caller shows it and
// must not report the end of the list as recorded.
bool appendHistory(const QString &util, const QString &line, QString *error = nullptr);

} // namespace tv
