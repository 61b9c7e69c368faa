#pragma once
// Revision files: for each word list, the lines a user failed in it, each
// once, in the user's folder under "rev-" and the list's file name. The
// parts of a split list ("vb6_a.txt") share the file of the whole list.

#include <QString>
#include <QStringList>

namespace tv {

// The revision file of the list drilled at `fich` ("listes\vb6_a.txt") for
// the user `util`: "<util>/rev-vb6.txt". Only the file name of `fich` counts:
// a part ("_", one letter, ".txt" at the end of the name) shares the file
// of its whole list.
// The menu, which creates the file, must build the name the same way.
QString revisionPath(const QString &util, const QString &fich);

// Whether failed lines go to the revision file: never while drilling the
// revision file itself (mode "R") nor in learning mode.
bool writesRevision(const QString &toue, bool app);

// True when no whole line of the file at `path` equals `line` (character
// for character; a line holding a comma is still one line). A missing file
// holds no line. A file that exists but cannot be read: false, with `error`
// filled and `*ok` false, so that nothing is written twice by mistake.
bool absentrevision(const QString &path, const QString &line, bool *ok = nullptr,
                    QString *error = nullptr);

// Appends to the file each of `lines` that it does not hold yet, in order;
// a line repeated in `lines` is written once. The file is read once and
// created when missing. Returns false on the first read or write error
// (`error` filled); `written`, when given, receives the lines appended
// before it.
bool appendToRevision(const QString &path, const QStringList &lines,
                      QStringList *written = nullptr, QString *error = nullptr);

// Appends one line to a file of records (revision file, hist.dat), created
// when missing. When the file's last line has no line end (a file edited
// by hand), one is written first, so that the new line never sticks to it.
bool appendRecord(const QString &path, const QString &line, QString *error = nullptr);

} // namespace tv
