#pragma once
// Line files: Windows-1252 text, one record a line, lines ended by CR LF.
//
// Reading accepts CR LF, a lone LF or a lone CR as a line end; a last line
// without an end still counts; a file saved as UTF-8 with its byte-order
// mark is read too. Writing ends every line with CR LF. No
// function here throws or ends the program: each returns false and fills
// `error` with a description the player can read.

#include <QString>
#include <QStringList>

namespace tv {

// Splits raw bytes into decoded lines (no line ends kept).
QStringList splitLines(QByteArrayView bytes);

// Reads a whole file. Fails on a missing file, a folder, a file larger
// than kLargestFile (regular_file.h) or a read error.
bool readLines(const QString &path, QStringList &lines, QString *error = nullptr);
// Reads a whole file's bytes as they are.
bool readRawBytes(const QString &path, QByteArray &bytes, QString *error = nullptr);
// Reads a whole file's bytes, in Windows-1252: a file saved as UTF-8 with
// its byte-order mark is brought to Windows-1252 (fromMarkedUtf8), and
// refused when it holds a character the code page cannot hold.
bool readBytes(const QString &path, QByteArray &bytes, QString *error = nullptr);

// Replaces the file atomically: the old content stays whole until the new
// one is complete on disk. A write that fails (a full disk) leaves the old
// file as it was and gives the system's reason.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Replaces several files as one: each new content is written whole beside
// its file first, and none replaces its file unless all were written.
// `paths` and `contents` go in pairs.
bool replaceFiles(const QStringList &paths, const QList<QByteArray> &contents, QString *error = nullptr);

// Appends one whole line (with its CR LF), creating the file when missing,
// written through before returning. A write that fails leaves the file
// exactly as it was: a piece of the line is cut off again.
bool appendLine(const QString &path, const QString &line, QString *error = nullptr);

// Creates the file empty when it does not exist; leaves an existing file alone.
bool touchFile(const QString &path, QString *error = nullptr);

} // namespace tv
