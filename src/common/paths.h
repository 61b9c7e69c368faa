#pragma once
// Paths of the data folder (the current folder) and checks on names that
// become paths.

#include <QString>

namespace tv {

// A relative path written with "\" (as the lists and the catalogue spell
// them) turned into one the file system takes: "\" becomes "/".
QString dataPath(const QString &relative);

// Joins a folder and a file name with "/".
QString joinPath(const QString &folder, const QString &name);

// The file name without its folder ("listes\a.txt" and "listes/a.txt" both give "a.txt").
QString fileNameOf(const QString &path);

// Whether the name takes more bytes on disk than the system allows a file
// name (255).
bool isTooLongForAName(const QString &name);

// A name that may become one file or folder inside its folder: not empty,
// not "." or "..", no "/" or "\", no control character (C0, DEL or C1),
// only characters that Windows-1252 holds, since the files that record
// such names (users.dat, hist.dat) are Windows-1252, and not too long for
// a file name.
bool isPlainName(const QString &name);

} // namespace tv
