#pragma once
// Item reading: a file seen as a sequence of items rather than lines.
//
// A comma or a line end ends an item. An item that starts with a double
// quote is taken up to the next double quote, without the quotes, and what
// follows up to the next comma or line end is dropped. A blank line gives
// one empty item, as do two commas in a row. Items are not trimmed.

#include <QString>
#include <QStringList>

namespace tv {

QStringList splitItems(const QStringList &lines);
bool readItems(const QString &path, QStringList &items, QString *error = nullptr);

} // namespace tv
