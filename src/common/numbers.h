#pragma once
// Numbers as the program reads and shows them.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace tv {

// The number at the start of a text: blanks anywhere in it are ignored,
// an optional sign, digits, "." as the decimal mark, an optional exponent
// (E or e). A text that does not start with a number gives 0.
double leadingNumber(QStringView text);

// Rounds to a 16-bit signed integer, halves to even. When the result would
// not fit, `overflow` is set (when given) and the value is clamped.
int16_t roundToInt16(double value, bool *overflow = nullptr);

// Rounds halves to even, to a whole number.
double roundHalfEven(double value);

// The format patterns the program uses:
//   "00"     at least two digits              (7 -> "07", 123 -> "123")
//   "#0.0"   one decimal, at least one digit before the point
//   "#0.000" three decimals
// Decimal places round halves away from zero; the mark is always ".".
QString format00(long long value);
QString formatFixed(double value, int decimals);

// The same exactly for a ratio: num / den * scale shown with `decimals`
// places, computed in integers so that 6/7 gives "85.7" and 1/15 "6.7".
QString formatRatio(long long num, long long den, long long scale, int decimals);

} // namespace tv
