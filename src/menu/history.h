#pragma once
// The history of one catalogue row, as the history window shows it: every
// line of the user's hist.dat that records a drill of the row's list or of
// one of its parts, in file order (oldest first), whatever the mode.
//
// A line belongs to the row when it ends with " - " followed by the row's
// list file name ("... - 85.7% - T - vb6.txt") or a part's file name
// ("... - 80% - vb6_b.txt"), compared exactly, case included. Lines are
// read whole: a comma inside a list name does not cut them. A whole-list
// line is shown without " - " and the list's name, so that it ends with its
// mode letter ("... - 85.7% - T"); a part line without ".txt" ("... - vb6_b").

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tv {

// The part files of a split list, in letter order: "vb6.txt" with the
// letters "abc" gives vb6_a.txt, vb6_b.txt and vb6_c.txt.
QStringList fichiersParties(const QString &fichier, QStringView lettres);

// The history lines of the row among hist.dat's bytes.
QStringList historyLines(QByteArrayView histBytes, const QString &fichier, const QStringList &parties);

// Reads the user's "<util>/hist.dat". A user without the file has no
// results yet: it reads as an empty history. False, with the reason, only
// for a file that is there and cannot be read (a folder in its place, a
// read error, a character the code page lacks).
bool lireHistorique(const QString &util, QByteArray &bytes, QString *error);

struct RowHistory {
    QStringList lines;
    QString error; // not empty when hist.dat could not be read: the window says so
};

// Reads "<util>/hist.dat" and gathers the row's lines. A missing file gives
// no line; an unreadable one no line and an error the player can read.
RowHistory gatherHistory(const QString &util, const QString &fichier, const QStringList &parties);

} // namespace tv
