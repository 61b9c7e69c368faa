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

} // namespace tv
