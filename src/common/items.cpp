/*
 * Splits each line into items at commas, a double-quoted item running to its closing quote;
 * readItems gets the lines from readLines and passes them through splitItems.
 */
#include "items.h"

#include "linefile.h"

namespace tv {

QStringList splitItems(const QStringList &lines) {
    QStringList items;
    for (const QString &line : lines) {
        const qsizetype n = line.size();
        qsizetype i = 0;
        while (true) {
            QString item;
            qsizetype end;
            if (i < n && line[i] == u'"') {
                const qsizetype close = line.indexOf(u'"', i + 1);
                // An opening quote with no closing one takes the rest of the line, quote dropped.
                if (close < 0) {
                    item = line.mid(i + 1);
                    end = n;
                } else {
                    item = line.mid(i + 1, close - i - 1);
                    // Text between the closing quote and the next comma is skipped: "a,b"x,c gives
                    // the items a,b and c.
                    end = line.indexOf(u',', close + 1);
                    if (end < 0) end = n;
                }
            } else {
                end = line.indexOf(u',', i);
                if (end < 0) end = n;
                item = line.mid(i, end - i);
            }
            items.append(item);
            if (end >= n) break;
            i = end + 1; // past the comma: a comma at the very end gives one more, empty item
            if (i == n) {
                items.append(QString());
                break;
            }
        }
    }
    return items;
}

bool readItems(const QString &path, QStringList &items, QString *error) {
    QStringList lines;
    if (!readLines(path, lines, error)) return false;
    items = splitItems(lines);
    return true;
}

} // namespace tv
