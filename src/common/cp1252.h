#pragma once
// Windows-1252 text, the encoding of every data file.
//
// Decoding maps every byte to one character and encoding maps it back, so
// a file read and written again is byte-identical. The five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same value and go back to those bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tv {

QString decode1252(QByteArrayView bytes);
// Characters the code page cannot hold are written as '?'.
QByteArray encode1252(QStringView text);

// The first character of `text` that the code page cannot hold (both
// halves of a character beyond 16 bits), or an empty text when it holds
// them all.
QString firstMissingFrom1252(QStringView text);

// A character as a message shows it: « Ł », or its code (U+FEFF) when it
// has no visible shape.
QString readableCharacter(const QString &character);

// Many editors save text as UTF-8 and mark it so with a byte-order mark
// (EF BB BF) at the start. The bytes of such a file become Windows-1252
// bytes: the mark is dropped and each line re-encoded, its line end kept as
// it is; a line that is not UTF-8 (one this program appended later) stays
// as it is. Bytes without the mark are left alone.
// Fails, leaving `bytes` unchanged, on a character the code page cannot
// hold, rather than write it as '?': `line` (counted from 1, every line
// end counting) and `character` then say which.
bool fromMarkedUtf8(QByteArray &bytes, qsizetype *line = nullptr, QString *character = nullptr);

} // namespace tv
