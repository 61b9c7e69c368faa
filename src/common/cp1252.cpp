#include "cp1252.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace tv {
namespace {

// 0x80..0x9F; the undefined bytes map to themselves (C1 controls).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or -1 when the code page lacks it.
int byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

char encodeOne(char16_t c) {
    const int b = byteOf(c);
    return b < 0 ? '?' : static_cast<char>(b);
}

// One line of a UTF-8 file, added to `out` in Windows-1252. A line that is
// not valid UTF-8 is added as it is. False, with `bad` set, on a character
// the code page cannot hold.
bool lineTo1252(QByteArrayView line, QByteArray &out, QString &bad) {
    // A byte-order mark at the start of a line is a character like any
    // other: only the one at the start of the file marks it as UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(line);
    if (utf8.hasError()) {
        out += line;
        return true;
    }
    bad = firstMissingFrom1252(text);
    if (!bad.isEmpty()) return false;
    out += encode1252(text);
    return true;
}

} // namespace

bool fromMarkedUtf8(QByteArray &bytes, qsizetype *line, QString *character) {
    constexpr QByteArrayView mark("\xEF\xBB\xBF");
    if (!bytes.startsWith(mark)) return true;
    const QByteArrayView text = QByteArrayView(bytes).sliced(mark.size());
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    QString bad;
    qsizetype number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != '\r' && text[i] != '\n') continue;
        if (!lineTo1252(text.sliced(start, i - start), out, bad)) {
            if (line) *line = number;
            if (character) *character = bad;
            return false;
        }
        if (i < n) {
            out += text[i];
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') out += text[++i];
            ++number;
        }
        start = i + 1;
    }
    bytes = std::move(out);
    return true;
}

QString decode1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char b = s[i];
        d[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

QString firstMissingFrom1252(QStringView text) {
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (byteOf(c) < 0) return text.mid(k, QChar::isHighSurrogate(c) ? 2 : 1).toString();
    }
    return QString();
}

QString readableCharacter(const QString &character) {
    const QList<uint> code = character.toUcs4();
    if (code.isEmpty()) return QString();
    if (QChar::isPrint(char32_t(code[0]))) return QString::fromUtf8("« %1 »").arg(character);
    return QStringLiteral("U+%1").arg(code[0], 4, 16, QChar(u'0')).toUpper();
}

QByteArray encode1252(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    const char16_t *s = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) d[i] = encodeOne(s[i]);
    return out;
}

} // namespace tv
