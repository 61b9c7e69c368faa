/*
 * Turns a word list, given as decoded lines or as raw bytes, into a ListContent. parseList and
 * parseListBytes feed ListParser one line at a time. For each line the parser keeps the whole
 * line, the offset of its first ";" and, for Multi lists, the end offsets of up to five fields.
 * The caller's ListContent is written only by finish(), which runs after every line has passed, so
 * a failed parse leaves it as it was. ListEntries later cuts draws and fields out of the stored
 * lines when asked.
 */
#include "list_file.h"

#include "common/cp1252.h"
#include "common/linefile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace tv {

namespace {

// The two forms a list line comes in: text already decoded, or the file's
// own Windows-1252 bytes, decoded only piece by piece as the pool takes
// them (no whole-line string is ever made).
qsizetype findSemicolon(QStringView line, qsizetype from) { return line.indexOf(u';', from); }
// Byte form of the search, returning an index from the line start or -1, like
// QStringView::indexOf, so that add() works on either view. When `from` equals the size, memchr
// scans nothing and the result is -1.
qsizetype findSemicolon(QByteArrayView line, qsizetype from) {
    const void *hit = std::memchr(line.data() + from, ';', size_t(line.size() - from));
    return hit ? static_cast<const char *>(hit) - line.data() : -1;
}
QString textOf(QStringView part) { return part.toString(); }
// Used only to size the parser's reservations. Empty input returns at once, so memchr is never
// given the data of an empty view.
qsizetype countOf(QByteArrayView bytes, char c) {
    qsizetype count = 0;
    if (bytes.isEmpty()) return count;
    const char *s = bytes.data();
    const char *end = s + bytes.size();
    while (const void *hit = std::memchr(s, c, size_t(end - s))) {
        ++count;
        s = static_cast<const char *>(hit) + 1;
    }
    return count;
}
QString textOf(QByteArrayView part) { return decode1252(part); }

class ListParser {
public:
    ListParser(ListKind kind, const QString &name, QString *error, qsizetype expectedLines)
        : kind_(kind), name_(name), error_(error) {
        c_.lines.reserve(expectedLines);
        c_.cuts.reserve(expectedLines);
        // Multi lists take five end slots a line, used or not, so field() finds line i's slots at
        // i * kMaxFields.
        if (kind == ListKind::Multi) c_.ends.reserve(expectedLines * kMaxFields);
    }

    // One line, numbered from 1; false stops the reading.
    template <class View>
    bool add(View line, qsizetype number) {
        // Empty lines are skipped, but the callers still count them in the line numbers.
        if (line.isEmpty()) return true;
        const qsizetype p = findSemicolon(line, 0);
        if (p < 0) return fail(number, "pas de « ; » après le tirage");
        if (kind_ == ListKind::Multi) {
            // Fields are the pieces between the ";" after the draw; count
            // them before taking any, so a bad line leaves nothing behind.
            int fields = 1;
            // For "ABC;X;YZ", p is 3 and one more ";" sits at 5, so fields is 2. A sixth field
            // fails the line before anything is appended.
            for (qsizetype q = findSemicolon(line, p + 1); q >= 0; q = findSemicolon(line, q + 1))
                if (++fields > kMaxFields) return fail(number, "plus de cinq solutions");
            qsizetype start = p + 1;
            for (int f = 0; f < kMaxFields; ++f) {
                if (f >= fields) {
                    c_.ends.append(-1);
                    continue;
                }
                // Every field but the last ends at the next ";", which the count above guarantees.
                // The last field runs to the line end.
                const qsizetype q = f + 1 < fields ? findSemicolon(line, start) : line.size();
                // For "ABC;X;YZ" the ends are 1, then 4, then -1 three times, all counted from
                // offset 4.
                c_.ends.append(qint32(q - (p + 1)));
                start = q + 1;
            }
            // nbcol starts at 2, so a list whose lines all have one field still reports 2.
            c_.nbcol = std::max(c_.nbcol, fields);
        }
        c_.lines.append(textOf(line));
        c_.cuts.append(qint32(p));
        lastDrawAt_ = c_.lines.size() - 1;
        return true;
    }

    void finish(ListContent &out) {
        // With no stored line, lastDraw stays empty.
        if (lastDrawAt_ >= 0) c_.lastDraw = c_.tirage(int(lastDrawAt_));
        // Replaces the whole of `out`, including any content it held before.
        out = std::move(c_);
    }

private:
    // The message is built only when the caller passed an error string. It returns false so add()
    // can return its result directly.
    bool fail(qsizetype number, const char *why) {
        if (error_)
            *error_ = QCoreApplication::translate("tv::ListFile", "%1, ligne %2 : %3")
                          .arg(name_)
                          .arg(number)
                          .arg(QCoreApplication::translate("tv::ListFile", why));
        return false;
    }

    ListKind kind_;
    // Held by reference: both parse functions keep the name alive for the parser's whole life.
    const QString &name_;
    QString *error_;
    ListContent c_;
    qsizetype lastDrawAt_ = -1;
};

} // namespace

QString ListEntries::field(int i, int c) const {
    const QString &line = lines[i];
    const qint32 rest = cuts[i] + 1;
    // Entries without their five end slots have only field 1, the rest of the line. These are
    // single-solution lists and draws added through append().
    if (ends.size() < (qsizetype(i) + 1) * kMaxFields) return c == 1 ? line.mid(rest) : QString();
    if (c < 1 || c > kMaxFields) return QString();
    const qint32 *e = ends.constData() + qsizetype(i) * kMaxFields;
    if (e[c - 1] < 0) return QString();
    // With ends 1, 4 and a rest offset of 4, field 2 starts at 1 + 1 = 2 and takes 4 - 2
    // characters: "YZ".
    const qint32 start = c == 1 ? 0 : e[c - 2] + 1;
    return line.mid(rest + start, e[c - 1] - start);
}

QStringList ListEntries::tirageList() const {
    QStringList l;
    l.reserve(lines.size());
    for (int i = 0; i < size(); ++i) l.append(tirage(i));
    return l;
}

void ListEntries::append(const QString &draw, const QString &solution) {
    // Adds no end slots, so field() reads this entry as single-solution.
    lines.append(draw + u';' + solution);
    cuts.append(qint32(draw.size()));
}

bool parseList(const QStringList &lines, ListKind kind, const QString &name,
               ListContent &out, QString *error) {
    ListParser parser(kind, name, error, lines.size());
    for (qsizetype i = 0, n = lines.size(); i < n; ++i)
        if (!parser.add(QStringView(lines[i]), i + 1)) return false;
    parser.finish(out);
    return true;
}

bool parseListBytes(QByteArrayView bytes, ListKind kind, const QString &name,
                    ListContent &out, QString *error) {
    // Line ends as in splitLines: CR LF, a lone LF or a lone CR; a last line
    // without an end still counts.
    const char *s = bytes.data();
    const qsizetype n = bytes.size();
    // Line count for the reservations. Files that end lines with CR alone have no LF, so CR is
    // counted instead; the +1 below covers a last line without an end.
    qsizetype expected = countOf(bytes, '\n');
    if (expected == 0) expected = countOf(bytes, '\r');
    ListParser parser(kind, name, error, expected + 1);
    qsizetype start = 0;
    qsizetype number = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != '\r' && c != '\n') continue;
        if (!parser.add(QByteArrayView(s + start, i - start), ++number)) return false;
        // CR LF ends a single line. For "A;1\r\n\r\nB;2" the lines are numbered 1, 2 (the empty
        // one, skipped) and 3.
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line with no end is still read. Trailing line ends add nothing.
    if (start < n && !parser.add(QByteArrayView(s + start, n - start), ++number)) return false;
    parser.finish(out);
    return true;
}

bool readList(const QString &path, ListKind kind, ListContent &out, QString *error) {
    QByteArray bytes;
    // readBytes fills `error` on failure. The path then names the file in parse messages.
    if (!readBytes(path, bytes, error)) return false;
    return parseListBytes(bytes, kind, path, out, error);
}

} // namespace tv
