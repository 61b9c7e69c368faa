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

// A name that may become one file or folder inside its folder: not empty,
// not "." or "..", no "/" or "\" and no NUL or control character.
bool isPlainName(const QString &name);

} // namespace tv
