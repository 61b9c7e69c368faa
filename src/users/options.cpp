/*
 * Turns the options window's box texts into status messages and decisions. Each check reads a
 * box's leading number, compares it with the ranges from reglages.h, and returns a message or a
 * LiveCheck for the window to apply. afficherechantillons also writes the derived sample sizes
 * into the record it is given. decideOk checks the order of the thresholds before the ranges, and
 * only then builds a rounded copy of the current record.
 */
#include "options.h"

#include "common/numbers.h"
#include "drill/series.h"

namespace tv {
namespace {

double valueOf(const QString &text) { return leadingNumber(text); }

bool within(double v, SettingRange range) { return v >= range.low && v <= range.high; }

const QString kUpperFirst = QStringLiteral("Le 1er % doit être supérieur à celui d'en dessous !");
const QString kLowerSecond = QStringLiteral("Le 2ème % doit être inférieur à celui d'au dessus !");
const QString kAtMost100 = QStringLiteral("Pas plus de 100% !");

} // namespace

// The last message wins: haut "5" with bas "80" first gets the too-low message, then 80 > 5
// replaces it with kUpperFirst. An empty haut reads as 0, so any positive bas gives kUpperFirst.
QString checkUpperThreshold(const QString &haut, const QString &bas) {
    // Each applicable check replaces the message, so the last one stays.
    QString status;
    const double v = valueOf(haut);
    if (v > kSeuilch.high) status = kAtMost100;
    if (!haut.isEmpty() && v < kSeuilch.low) status = QStringLiteral("Pas moins de 10% !");
    if (valueOf(bas) > v) status = kUpperFirst;
    return status;
}

QString checkLowerThreshold(const QString &haut, const QString &bas) {
    QString status;
    const double v = valueOf(bas);
    if (v > kSeuilcb.high) status = kAtMost100;
    if (!bas.isEmpty() && v < kSeuilcb.low) status = QStringLiteral("Pas moins de 5% !");
    // Mirror of the upper check; an empty bas reads as 0, which skips both the minimum message and
    // the order message.
    if (valueOf(haut) < v) status = kLowerSecond;
    return status;
}

namespace {

// The seconds box and the series box share their shape: a message above the
// range, one below it, and a refresh (which empties the status line) for
// any value strictly between the bounds just outside the range.
LiveCheck checkRangeBox(const QString &text, SettingRange range, const QString &tooMuch,
                        const QString &tooLittle) {
    LiveCheck out;
    const double v = valueOf(text);
    if (v > range.high) out.status = tooMuch;
    if (!text.isEmpty() && v < range.low) out.status = tooLittle;
    // With seconds 2..15, 15.5 first takes tooMuch, then lies below 16, so the status is emptied
    // and a refresh is asked; 16 keeps tooMuch and gets no refresh. Empty text reads as 0 and sets
    // nothing, so status stays none and the line keeps its text.
    if (v > range.low - 1 && v < range.high + 1) {
        out.status = QString();
        out.refresh = true;
    }
    return out;
}

} // namespace

LiveCheck checkSecondsPerWord(const QString &temps) {
    return checkRangeBox(temps, kTempsparmot, QStringLiteral("Pas plus de 15 secondes par mot !"),
                         QStringLiteral("Pas moins de 2 secondes par mot !"));
}

LiveCheck checkSeries(const QString &series) {
    return checkRangeBox(series, kNbechantillon, QStringLiteral("Pas plus de 900 mots par échantillon !"),
                         QStringLiteral("Pas moins de 30 mots par échantillon !"));
}

QString timeFor30Words(const QString &temps) { return CalcDuree(roundToInt16(valueOf(temps) * 30)); }

QStringList afficherechantillons(Reglages &r, const QString &series) {
    const int16_t n = roundToInt16(valueOf(series));
    r.affecterechantillons(n);
    auto caption = [](int per, int16_t draws, const char *kind) {
        return QStringLiteral("%1 (%2 %3)").arg(int16_t(per * draws)).arg(draws).arg(QLatin1String(kind));
    };
    // One series takes the fixed sizes of affecterechantillons: "30", "40 (20 duos)", "60 (20
    // trios)", "40 (10 quatuors)", "50 (10 quintets)".
    return {QString::number(int16_t(n * 30)), caption(2, r.nbechduo, "duos"), caption(3, r.nbechtri, "trios"),
            caption(4, r.nbechqua, "quatuors"), caption(5, r.nbechqui, "quintets")};
}

OkDecision decideOk(const OptionsTexts &texts, bool son, const Reglages &current) {
    OkDecision out;
    const double haut = valueOf(texts.haut);
    const double bas = valueOf(texts.bas);
    const double temps = valueOf(texts.temps);
    const double series = valueOf(texts.series);
    // This runs before the ranges, so bas 96 with haut 95 is refused with this message even when
    // another box is out of range.
    if (bas > haut) {
        out.status = kLowerSecond;
        return out;
    }
    // The ranges apply to the values as typed, before any rounding.
    if (!within(haut, kSeuilch) || !within(bas, kSeuilcb) || !within(temps, kTempsparmot) ||
        !within(series, kNbechantillon))
        return out;
    out.accepted = true;
    out.reglages = current;
    out.reglages.seuilch = roundToInt16(haut);
    out.reglages.seuilcb = roundToInt16(bas);
    out.reglages.tempsparmot = roundToInt16(temps);
    out.reglages.nbechantillon = roundToInt16(series);
    out.reglages.son = son ? 1 : 0;
    return out;
}

} // namespace tv
