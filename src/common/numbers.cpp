/*
 * Reads numbers leniently from text and turns them into rounded integers or decimal text.
 * roundToInt16 builds on roundHalfEven, while formatFixed and formatRatio round halves away from
 * zero. Each reduces its value to a non-negative scaled integer that withPoint splits into sign,
 * whole part and zero-padded decimals.
 */
#include "numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tv {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// frac is padded to `decimals` digits (whole 3, frac 5, decimals 3 gives "3.005"); the minus sign
// is added only when a digit is nonzero, so a negative value that rounds to zero shows no sign.
QString withPoint(long long whole, long long frac, int decimals, bool negative) {
    QString s = QString::number(whole);
    if (decimals > 0) s += u'.' + QString::number(frac).rightJustified(decimals, u'0');
    if (negative && (whole != 0 || frac != 0)) s.prepend(u'-');
    return s;
}

} // namespace

double leadingNumber(QStringView text) {
    // Blanks are skipped before every character, so " 1 2 . 5" reads as 12.5.
    std::string s; // the number's characters, blanks removed
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    skip();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        s += char(text[i].unicode());
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (;; ++i) {
        skip();
        if (i >= n) break;
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            s += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point, with no digit, gives 0.
    if (!digits) return 0.0;
    // Blanks are skipped inside the exponent too; an "e" with no digits after it is dropped, so
    // "3e" gives 3.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        std::string e = "e";
        qsizetype j = i + 1;
        while (j < n && isBlank(text[j])) ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) e += char(text[j++].unicode());
        bool expDigits = false;
        while (j < n && (text[j].isDigit() || isBlank(text[j]))) {
            if (text[j].isDigit()) {
                e += char(text[j].unicode());
                expDigits = true;
            }
            ++j;
        }
        if (expDigits) s += e;
    }
    const double v = std::strtod(s.c_str(), nullptr);
    // An overflow such as "1e999" gives the largest finite double, with its sign, not infinity.
    return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max());
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double f = std::floor(value);
    const double diff = value - f;
    // Only an exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3)
    // gives -2.
    if (diff < 0.5) return f;
    if (diff > 0.5) return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

int16_t roundToInt16(double value, bool *overflow) {
    const double r = roundHalfEven(value);
    // Written as a negation so that NaN also counts as overflow, and then gives INT16_MIN.
    bool over = !(r >= -32768.0 && r <= 32767.0);
    if (overflow) *overflow = over;
    if (over) return std::isnan(r) || r < 0 ? INT16_MIN : INT16_MAX;
    return static_cast<int16_t>(r);
}

QString format00(long long value) {
    // The sign is put before the padding: -7 gives "-07".
    if (value < 0) return u'-' + QString::number(-value).rightJustified(2, u'0');
    return QString::number(value).rightJustified(2, u'0');
}

QString formatFixed(double value, int decimals) {
    const bool negative = value < 0;
    long long scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // Decimal text first, so that 0.05 (stored a little below) rounds as written.
    const double scaled = std::round(std::fabs(value) * scale * (1.0 + 4 * std::numeric_limits<double>::epsilon()));
    // Beyond what whole numbers can hold (or not a number at all): the
    // double's own digits.
    if (!(scaled < 9e18)) return QString::number(value, 'f', decimals);
    // For -1.5 with one decimal, all is 15: whole 1, frac 5, shown "-1.5".
    const long long all = static_cast<long long>(scaled);
    return withPoint(all / scale, all % scale, decimals, negative);
}

QString formatRatio(long long num, long long den, long long scale, int decimals) {
    // A zero denominator shows zero with the requested decimals.
    if (den == 0) return formatFixed(0, decimals);
    bool negative = (num < 0) != (den < 0);
    num = std::llabs(num);
    den = std::llabs(den);
    long long p = 1;
    for (int d = 0; d < decimals; ++d) p *= 10;
    // round(num * scale * p / den), halves away from zero, in integers: the
    // whole part and the remainder apart, so that nothing overflows for any
    // count a drill can reach (the remainder is below den).
    const long long factor = scale * p;
    // For 2/3 with scale 100 and no decimals: factor is 100, the whole term 0, and (400 + 3) / 6
    // gives 67.
    const long long all = num / den * factor + (2 * (num % den) * factor + den) / (2 * den);
    return withPoint(all / p, all % p, decimals, negative);
}

} // namespace tv
