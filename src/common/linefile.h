#pragma once
// Line files: Windows-1252 text, one record a line, lines ended by CR LF.
//
// Reading accepts CR LF, a lone LF or a lone CR as a line end; a last line
// without an end still counts. Writing ends every line with CR LF. No
// function here throws or ends the program: each returns false and fills
// `error` with a description the player can read.

#include <QString>
#include <QStringList>

namespace tv {

// Splits raw bytes into decoded lines (no line ends kept).
QStringList splitLines(QByteArrayView bytes);

// Reads a whole file. Fails on a missing file, a folder or a read error.
bool readLines(const QString &path, QStringList &lines, QString *error = nullptr);
// Reads a whole file's bytes.
bool readBytes(const QString &path, QByteArray &bytes, QString *error = nullptr);

// Replaces the file atomically: the old content stays whole until the new
// one is complete on disk.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Appends one whole line (with its CR LF), creating the file when missing,
// flushed before returning.
bool appendLine(const QString &path, const QString &line, QString *error = nullptr);

// Creates the file empty when it does not exist; leaves an existing file alone.
bool touchFile(const QString &path, QString *error = nullptr);

} // namespace tv
