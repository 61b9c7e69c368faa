#pragma once
// Files are read and appended to only when they are regular files. A named
// pipe in a file's place would block the program in open() until someone
// writes to it, and a device such as /dev/zero never ends: both are refused
// before anything is read or written, with a reason the player can read.
// A file larger than kLargestFile bytes (a disk image put in a list's
// place) is neither read nor grown: it is refused the same way.

#include <QFile>
#include <QString>

namespace tv {

// The largest file read whole. Word lists take a few megabytes, the
// benchmarks' lists of a million lines some tens. From a list of this size
// a drill's start builds about 800 MB (1.6 GB for lines as short as
// "AB;BA"), and "supp anag", the workshop's hungriest command, about 900 MB
// from a source and a reference of this size.
inline constexpr qint64 kLargestFile = qint64(128) << 20;

// Why a file larger than `largest` bytes is not read: « fichier trop
// volumineux (plus de 128 Mo) ».
QString tooLargeReason(qint64 largest = kLargestFile);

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
// it leads to a regular file of at most kLargestFile bytes (a file the
// programs could not read whole is not grown either). Opening never waits
// on a pipe. On failure `reason` holds why, in French (without the path).
bool openRegularFile(const QString &path, QFile &file, QIODevice::OpenMode mode, QString *reason);

// Reads what is left of an open file into `bytes`, when it is at most
// `largest` bytes. Whatever size the file gave (it may grow meanwhile), no
// more than `largest` + 1 bytes are ever read (from a file opened
// unbuffered). On failure `bytes` is left as it was and `reason` says why.
bool readAtMost(QFileDevice &file, qint64 largest, QByteArray &bytes, QString *reason);

// Opens a regular file and reads it whole, at most kLargestFile bytes.
bool readRegularFile(const QString &path, QByteArray &bytes, QString *reason);

} // namespace tv
