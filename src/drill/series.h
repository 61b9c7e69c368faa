#pragma once
// Series timing: the texts of the three clocks and the length of a series.

#include <QString>
#include <cstdint>

namespace tv {

constexpr int kSingleRows = 30; // rows of a single-solution series
constexpr int kMultiRows = 10;  // rows of a multi-solution page

// The countdown as m:ss (minutes without leading zero): 239 -> "3:59".
QString countdownText(int restant);
// The total clock as h:mm:ss: 3600 -> "1:00:00".
QString totalClockText(int chrono);
// Minutes and seconds, two digits each at least: 6000 -> "100:00".
QString CalcDuree(int16_t TpsSec);
// The count of series or pages corrected: "3 série(s) déjà réalisée(s).".
QString seriesDoneText(int seriesfaites);
// The time a series or page used, from the countdown's own count of the
// seconds left: CalcDuree(tempsserie - restant).
QString timeUsedText(int tempsserie, int restant);
// Seconds allowed for a single-solution series: 30 words.
int seriesTime(int16_t tempsparmot);
// Seconds allowed for a page of nbcol columns (2..5), or -1 for any other
// number of columns (the page time then stays as it was).
int pageTime(int nbcol, int16_t tempsparmot);

} // namespace tv
