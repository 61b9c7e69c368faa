#pragma once
// One click of a workshop command, from the typed paths to the written
// files: checks the paths, reads the source (and the reference list), runs
// the command and writes its outputs.
//
// Nothing is written unless every check passes, and the outputs replace
// their files only once all of them are complete; a failure leaves every
// file as it was and says why.

#include "workshop/commands.h"

#include <QString>
#include <QStringList>

namespace workshop {

struct JobResult {
    bool done = false;
    QString status; // the completion text, or what stopped the command
};

// The paths as typed in the source, destination and reference boxes ("\"
// is taken as the folder separator; relative paths are relative to the
// current folder). The destination box is not read by the commands that
// write parts, nor the reference box by the commands that do not filter.
JobResult runJob(Command c, const QString &source, const QString &destination, const QString &reference);

// The part files of a source path: the path less its last four characters
// (normally ".txt"), then "_a.txt", "_b.txt" and so on.
QStringList partNames(const QString &sourcePath, int parts);

// Whether two paths name the same file: through links, "." and "..", or,
// for a file that does not exist yet, by its folder and name.
bool sameFile(const QString &a, const QString &b);

} // namespace workshop
