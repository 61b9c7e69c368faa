#pragma once
// Word-list files: one line a draw, "DRAW;SOLUTION" or, in lists of
// several solutions, "DRAW;SOL1;SOL2;...". The draw is the text before the
// first ";". Lines are taken character for character: no trimming.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tv {

// How the part after the draw is read.
enum class ListKind {
    Single, // the whole rest of the line is the one solution
    Multi,  // split at every ";" into 1 to 5 solution fields
};

constexpr int kMaxFields = 5;

struct ListContent {
    QStringList tirages;
    // One entry a draw: the solution (Single), or the whole text after the
    // draw's ";" (Multi), whose fields `ends` locates.
    QStringList sols;
    // Multi: kMaxFields entries a draw, the end of each field in its text
    // (-1 for a field the line does not have).
    QList<qint32> ends;
    int nbcol = 2;        // Multi: the most fields on any line, at least 2
    QString lastDraw;     // draw of the file's last line (sets the fonts)

    // Field c (1..5) of draw i; Single has only field 1.
    QString field(int i, int c = 1) const;
};

// Field c (1..5) of a multi-solution text whose field ends are at `ends`.
QString fieldOf(const QString &rest, const qint32 *ends, int c);

// Parses lines already read. Empty lines are skipped. A non-empty line
// without ";" or (Multi) with more than five fields stops the reading:
// false, with a message naming `name` and the line number (from 1).
bool parseList(const QStringList &lines, ListKind kind, const QString &name,
               ListContent &out, QString *error);

// The same from a list file's raw Windows-1252 bytes, split into lines as
// splitLines does (the line numbers count every line, empty ones included).
bool parseListBytes(QByteArrayView bytes, ListKind kind, const QString &name,
                    ListContent &out, QString *error);

// Reads and parses a list file; `out` is untouched on failure.
bool readList(const QString &path, ListKind kind, ListContent &out, QString *error);

// The draw of a line (text before the first ";"), and the rest after it.
QString drawOf(const QString &line);

} // namespace tv
