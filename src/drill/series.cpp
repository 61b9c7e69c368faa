/*
 * Turns second counts into the drill's clock texts and derives how long a series or page may last
 * from the seconds allowed for each word.
 */
#include "series.h"

#include "common/numbers.h"

#include <algorithm>

namespace tv {

QString countdownText(int restant) {
    const int m = restant / 60;
    const int s = restant - 60 * m;
    return QString::number(m) + QLatin1String(s < 10 ? ":0" : ":") + QString::number(s);
}

QString totalClockText(int chrono) {
    const int h = chrono / 3600;
    const int m = (chrono - 3600 * h) / 60;
    const int s = chrono % 60;
    return QString::number(h) + u':' + format00(m) + u':' + format00(s);
}

QString CalcDuree(int16_t TpsSec) {
    const int s = TpsSec % 60;
    const int m = (TpsSec - s) / 60;
    return format00(m) + u':' + format00(s);
}

QString seriesDoneText(int seriesfaites) {
    return QString::number(seriesfaites) + QStringLiteral(" série(s) déjà réalisée(s).");
}

QString timeUsedText(int tempsserie, int restant) {
    // Clamping to 0..32767 keeps the difference inside int16_t before the cast: restant 45 against
    // tempsserie 40 gives 0, shown as "00:00".
    return CalcDuree(int16_t(std::clamp(tempsserie - restant, 0, 32767)));
}

int seriesTime(int16_t tempsparmot) { return int16_t(kSingleRows * tempsparmot); }

int pageTime(int nbcol, int16_t tempsparmot) {
    if (nbcol < 2 || nbcol > 5) return -1;
    // Three columns at 4 seconds a word give 10 * 3 * 4 = 120 seconds.
    return int16_t(kMultiRows * nbcol * tempsparmot);
}

} // namespace tv
