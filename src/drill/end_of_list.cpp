/*
 * Works out the end of a correction. bilan flags the eliminated pool indexes in a vector and
 * compacts the pool once, then reports whether it is empty. For a finished list, historyLineFor
 * builds one line from the clock's date and time, pourcText's percentage and the list name, and
 * appendHistory appends it to the user's hist.dat. historyLineFor returns nothing for den 0 before
 * pourcText is reached.
 */
#include "end_of_list.h"

#include "common/clock.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "pool.h"
#include "revision.h"

#include <QDate>
#include <QTime>

#include <vector>

namespace tv {
namespace {

// The list's name in the history line.
QString historyListName(const QString &fich, const QString &toue) {
    QString name = fileNameOf(fich);
    // Only mode "R" strips the prefix, so "rev-vb7.txt" is named "vb7.txt".
    if (toue == u"R" && name.startsWith(QStringLiteral("rev-"))) name.remove(0, 4);
    return name;
}

// One line of hist.dat.
QString ligneHistorique(const QDate &date, const QTime &time, const QString &pourc, const QString &toue,
                        const QString &listName) {
    // Built from numbers, not from a locale's formats.
    QString line = format00(date.day()) + u'/' + format00(date.month()) + u'/'
                   + QString::number(date.year()).rightJustified(4, u'0') + QStringLiteral(" - ")
                   + format00(time.hour()) + u':' + format00(time.minute()) + QStringLiteral(" - ")
                   + pourc + QStringLiteral("% - ");
    // An empty toue drops both the field and its separator.
    if (!toue.isEmpty()) line += toue + QStringLiteral(" - ");
    return line + listName;
}

} // namespace

bool bilan(Pool &pool, const QList<int> &eliminated) {
    const int n = pool.nbtirages();
    if (!eliminated.isEmpty() && n > 0) {
        // Flags make repeated indexes and any order count once.
        std::vector<char> gone(std::size_t(n), 0);
        bool any = false;
        for (int i : eliminated) {
            if (i >= 0 && i < n) {
                gone[std::size_t(i)] = 1;
                any = true;
            }
        }
        // Only indexes inside the pool set a flag, so a list holding none of them leaves the pool
        // untouched.
        if (any) pool.compact(gone);
    }
    return pool.nbtirages() == 0;
}

QString pourcText(long long den, long long fautes) {
    // Thousandths of the ratio, halves up, are the tenths of the percentage.
    QString s = formatRatio(den - fautes, den, 100, 1);
    // A whole result loses its ".0": "100.0" gives "100", while "85.7" stays.
    if (s.endsWith(QStringLiteral(".0"))) s.chop(2);
    return s;
}

std::optional<QString> historyLineFor(long long den, long long fautes, const QString &toue,
                                      const QString &fich, const Clock &clock) {
    if (den == 0) return std::nullopt;
    return ligneHistorique(clock.today(), clock.timeOfDay(), pourcText(den, fautes), toue,
                           historyListName(fich, toue));
}

QString historyPath(const QString &util) { return joinPath(util, QStringLiteral("hist.dat")); }

bool appendHistory(const QString &util, const QString &line, QString *error) {
    return appendRecord(historyPath(util), line, error);
}

} // namespace tv
