#pragma once
// Files are read and appended to only when they are regular files. A named
// pipe in a file's place would block the program in open() until someone
// writes to it, and a device such as /dev/zero never ends: both are refused
// before anything is read or written, with a reason the player can read.

#include <QFile>
#include <QString>

namespace tv {

// Why `path` cannot stand for a file: "c'est un tube nommé, pas un
// fichier" and the like, or an empty text when it leads to a regular file
// or to nothing (a missing file is the caller's business). Links are
// followed, unless `followLinks` is false: a link is then refused too.
QString notAFileReason(const QString &path, bool followLinks = true);

// Whether nothing at all is at `path`: the system finds no such file or
// folder (a link that leads nowhere counts as missing). A link loop, a
// name too long or a folder that cannot be searched is not missing:
// reading such a path tells why.
bool isMissing(const QString &path);

// Opens `path` into `file` for reading (QIODevice::ReadOnly) or for
// appending (WriteOnly | Append, creating the file when missing), only when
// it leads to a regular file. Opening never waits on a pipe. On failure
// `reason` holds why, in French (without the path).
bool openRegularFile(const QString &path, QFile &file, QIODevice::OpenMode mode, QString *reason);

} // namespace tv
