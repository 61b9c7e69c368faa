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

// The draws of a list, each kept as its whole line (one string a draw)
// with the place of its first ";" and, in multi-solution lists, where each
// field ends.
struct ListEntries {
    QStringList lines;
    QList<qint32> cuts; // the first ";" of each line
    // Multi: kMaxFields entries a draw, the end of each field counted from
    // the character after the draw's ";" (-1 for a field the line lacks).
    // Empty for single-solution entries.
    QList<qint32> ends;

    int size() const { return int(lines.size()); }
    QString tirage(int i) const { return lines[i].left(cuts[i]); }
    // Field c (1..5) of draw i; a single-solution entry has only field 1,
    // the whole rest of its line.
    QString field(int i, int c = 1) const;
    QStringList tirageList() const;
    // Adds a single-solution draw.
    void append(const QString &draw, const QString &solution);
};

struct ListContent : ListEntries {
    int nbcol = 2;        // Multi: the most fields on any line, at least 2
    QString lastDraw;     // draw of the file's last line (sets the fonts)
};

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

} // namespace tv
