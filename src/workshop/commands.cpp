#include "commands.h"

#include "common/cp1252.h"
#include "common/linefile.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace workshop {
namespace {

using Size = qsizetype;

// Counts and positions come from a line's length as a fraction
// ((length - 2) / 2 and the like), rounded to whole numbers, halves to even.
// The fractions have a denominator of 2 or 4, so whole numbers do it exactly.
Size r(Size num, Size den) {
    Size q = num / den, rem = num % den;
    if (rem < 0) --q, rem += den; // floor, for negative numerators
    if (2 * rem < den) return q;
    if (2 * rem > den) return q + 1;
    return q % 2 == 0 ? q : q + 1;
}
Size len(Line s) { return static_cast<Size>(s.size()); }

// The first k characters: the whole line when k is at least its length.
Line left(Line s, Size k) { return k <= 0 ? Line{} : s.substr(0, static_cast<size_t>(k)); }
// The last k characters.
Line right(Line s, Size k) {
    const size_t n = static_cast<size_t>(std::clamp<Size>(k, 0, static_cast<Size>(s.size())));
    return s.substr(s.size() - n);
}
// The k characters from position p (1 is the first), stopping at the end of
// the line; none when p lies past it.
Line mid(Line s, Size p, Size k) {
    if (p < 1 || k <= 0 || p > static_cast<Size>(s.size())) return {};
    return s.substr(static_cast<size_t>(p - 1), static_cast<size_t>(k));
}

// Characters are ordered by their Windows-1252 code, that is as unsigned bytes.
void sortByCode(char *begin, char *end) {
    std::sort(begin, end, [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

// An output file being built: every line followed by CR LF. Bytes go
// straight into a buffer that grows by doubling.
class Writer {
public:
    explicit Writer(Size reserve) : bytes_(std::max<Size>(reserve, 64), Qt::Uninitialized) {}
    void add(Line s) {
        if (!s.empty()) std::memcpy(room(len(s)), s.data(), s.size());
        used_ += len(s);
    }
    void add(char c) {
        *room(1) = c;
        ++used_;
    }
    void end() { add("\r\n"); }
    void line(Line s) {
        add(s);
        end();
    }
    void line(Line a, char sep, Line b) {
        add(a);
        add(sep);
        add(b);
        end();
    }
    // Appends the characters of `word` sorted by code.
    void addSorted(Line word) {
        const Size at = used_;
        add(word);
        sortByCode(bytes_.data() + at, bytes_.data() + used_);
    }
    // The file's bytes; the writer is done with.
    QByteArray take() {
        bytes_.truncate(used_);
        return std::move(bytes_);
    }

private:
    // Where the next n bytes go.
    char *room(Size n) {
        if (used_ + n > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + n));
        return bytes_.data() + used_;
    }
    QByteArray bytes_;
    Size used_ = 0;
};

Size byteSize(const Lines &lines) {
    Size total = 0;
    for (Line l : lines) total += len(l) + 2;
    return total;
}

// Commands that write zero or one line for each source line, independently
// of the others.
template <class PerLine>
QByteArray eachLine(const Lines &source, Size reserve, PerLine perLine) {
    Writer out(reserve);
    for (Line l : source) perLine(out, l);
    return out.take();
}

// A line whose last character is "*" without it; nothing for other lines.
void transfererEtoile(Writer &out, Line l) {
    if (!l.empty() && l.back() == '*') out.line(l.substr(0, l.size() - 1));
}

// The draw, ";" and the line (its final "*" removed). The word is the text
// before the first ";" when that ";" is not the last character, else the
// whole line.
void ajouterTirage(Writer &out, Line l) {
    if (!l.empty() && l.back() == '*') l.remove_suffix(1);
    const size_t semi = l.find(';');
    const Line word = (semi != Line::npos && semi + 1 < l.size()) ? l.substr(0, semi) : l;
    out.addSorted(word);
    out.add(';');
    out.line(l);
}

// The text after the first ";". A line without ";" has no draw column to
// remove and is written as it is.
void supprimerTirage(Writer &out, Line l) {
    const size_t semi = l.find(';');
    out.line(semi == Line::npos ? l : l.substr(semi + 1));
}

// AIMER gives AIME, FINIR gives FINI.
void verbe(Writer &out, Line l) {
    const bool ending = l.size() >= 2 && l.back() == 'R' && (l[l.size() - 2] == 'E' || l[l.size() - 2] == 'I');
    out.line(ending ? l.substr(0, l.size() - 1) : l);
}

// The length of each half of a line made of two halves around `middle`
// characters ((length - middle) / 2, rounded). A line too short to hold one
// character on each side has no halves: the commands that reshape halves
// write it unchanged rather than lose its characters.
std::optional<Size> halfLength(Line l, int middle) {
    const Size k = r(len(l) - middle, 2);
    if (k < 1) return std::nullopt;
    return k;
}
// The short word of an extension pair (CHAT;CHATS, RIME;PRIME).
std::optional<Size> shortWord(Line l) { return halfLength(l, 2); }

// Right half, ";", left half; the middle character gives way to the ";".
void inverserColonnes(Writer &out, Line l) {
    const auto k = halfLength(l, 1);
    if (k)
        out.line(mid(l, r(len(l) + 3, 2), *k), ';', left(l, *k));
    else
        out.line(l);
}

// An extension pair whose longer word is the short one with a letter added
// at the back (CHAT;CHATS gives CHAT;S) or in front (RIME;PRIME gives
// RIME;P): the short word, ";" and the added letter.
template <bool kAtBack>
void rallonge(Writer &out, Line l) {
    const auto k = shortWord(l);
    const Size longer = r(len(l) + 2, 2); // position of the longer word
    if (k && left(l, *k) == (kAtBack ? mid(l, longer, *k) : right(l, *k)))
        out.line(left(l, *k), ';', kAtBack ? l.substr(l.size() - 1) : mid(l, longer, 1));
    else
        out.line(l);
}

void quarnel(Writer &out, Line l) {
    const Size c = r(len(l) - 4, 2);
    out.line(c > 0 ? left(l, static_cast<Size>(l.size()) - c) : l);
}

// Front extensions of one short word, on adjacent lines, gathered on one line:
// ANE;CANE, ANE;MANE, ANE;PANE give ?ANE;CMP. A line with no such neighbour
// is written unchanged.
QByteArray rallongesAssemblage(const Lines &source, Size size) {
    Writer out(size);
    const size_t count = source.size();
    for (size_t i = 0; i < count;) {
        const Line first = source[i];
        const auto k = shortWord(first);
        if (!k || i + 1 == count || left(source[i + 1], *k) != left(first, *k)) {
            out.line(first);
            ++i;
            continue;
        }
        const Size added = r(len(first) + 2, 2); // position of the added letter
        out.add('?');
        out.add(left(first, *k));
        out.add(';');
        out.add(mid(first, added, 1));
        size_t j = i + 1;
        out.add(mid(source[j], added, 1));
        while (j + 1 < count && left(source[j + 1], *k) == left(source[j], *k)) {
            ++j;
            out.add(mid(source[j], added, 1));
        }
        out.end();
        i = j + 1;
    }
    return out.take();
}

// Adjacent repeats removed and counted; the line before the first counts as
// an empty line.
QByteArray supprimerDoublons(const Lines &source, Size size, Size &removed) {
    Writer out(size);
    removed = 0;
    Line previous;
    for (Line l : source) {
        if (l == previous) {
            ++removed;
            continue;
        }
        out.line(l);
        previous = l;
    }
    return out.take();
}

// A line whose solutions (its text from the first ";") repeat those of the
// line before it is not written. A line without ";" has no solutions to
// compare: it is written, and the line after it is too.
QByteArray idemTiragesDiff(const Lines &source, Size size) {
    Writer out(size);
    std::optional<Line> previous;
    for (Line l : source) {
        const size_t semi = l.find(';');
        const std::optional<Line> tail = semi == Line::npos ? std::nullopt : std::optional<Line>(l.substr(semi));
        if (!(tail && previous && *tail == *previous)) out.line(l);
        previous = tail;
    }
    return out.take();
}

QList<QByteArray> diviser(const Lines &source, Size size, int parts) {
    std::vector<Writer> out;
    const Size share = size / parts + 64;
    for (int p = 0; p < parts; ++p) out.emplace_back(share);
    int k = 0;
    for (Line l : source) {
        out[k].line(l);
        if (++k == parts) k = 0;
    }
    QList<QByteArray> files;
    for (Writer &w : out) files.append(w.take());
    return files;
}

// The three filters hold the reference in memory once: the lines of one
// side go into a hash set, and each line of the other side is looked up in
// it, so that their time grows with the length of the source plus that of
// the reference.

// "qrn inv": the two halves swapped when the left one is a reference line.
QByteArray qrnInv(const Lines &source, Size size, const Lines &reference) {
    QSet<QByteArrayView> known;
    known.reserve(static_cast<Size>(reference.size()));
    for (Line ref : reference) known.insert(ref);
    Writer out(size);
    for (Line l : source) {
        const auto k = halfLength(l, 1);
        if (k && known.contains(left(l, *k)))
            out.line(right(l, *k), ';', left(l, *k));
        else
            out.line(l);
    }
    return out.take();
}

// The two filters that drop lines compare a key of each source line with
// parts of the reference lines. A key is a tag (a count, a length) and a
// text: a part holds a key when both are equal.
using Key = std::pair<size_t, QByteArrayView>;

// The source lines less those whose key a reference part holds.
// `keyOf(line)` gives a source line's key, if it has one;
// `referenceParts(line, look)` calls look(part) for each part of a reference
// line that may be a key.
template <class KeyOf, class ReferenceParts>
QByteArray dropHeld(const Lines &source, Size size, const Lines &reference, KeyOf keyOf,
                    ReferenceParts referenceParts) {
    QSet<Key> keys, held;
    keys.reserve(static_cast<Size>(source.size()));
    for (Line l : source) {
        if (const std::optional<Key> key = keyOf(l)) keys.insert(*key);
    }
    for (Line ref : reference) {
        referenceParts(ref, [&](const Key &part) {
            if (keys.contains(part)) held.insert(part);
        });
    }
    Writer out(size);
    for (Line l : source) {
        const std::optional<Key> key = keyOf(l);
        if (!key || !held.contains(*key)) out.line(l);
    }
    return out.take();
}

// "supp pluriels": on a line of four fields (a draw and three words), n being
// (length - 3) / 4, the second field w (r(n) characters from position
// r(n + 2)) is dropped when it ends with "S" and some reference line holds,
// from position r(n + 1), the first r(n - 1) characters of w.
// Rounding halves to even keeps the parity of whole steps, so
// r(n + 1) = r(n - 1) + 2: the count alone fixes the position, and a key is
// those characters, tagged with their count.
std::optional<Key> pluralKey(Line l) {
    const Size k = r(len(l) - 3, 4);
    if (k < 1) return std::nullopt;
    const Line w = mid(l, r(len(l) + 5, 4), k);
    if (w.empty() || w.back() != 'S') return std::nullopt;
    const Size count = r(len(l) - 7, 4);
    return Key{static_cast<size_t>(count), left(w, count)};
}

QByteArray supprimerPluriels(const Lines &source, Size size, const Lines &reference) {
    // A reference line is looked at only for the counts that some source key
    // has: every count its length allows would read the line once for each,
    // and a line of a million characters half a million times.
    std::vector<size_t> counts;
    for (Line l : source) {
        if (const std::optional<Key> key = pluralKey(l)) counts.push_back(key->first);
    }
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return dropHeld(source, size, reference, pluralKey, [&counts](Line ref, auto look) {
        // c characters from position c + 2, for each count c the line is long
        // enough for.
        for (size_t c : counts) {
            if (c == 0) look(Key{0, {}}); // no characters: any line holds them
            else if (2 * c + 1 <= ref.size()) look(Key{c, ref.substr(c + 1, c)});
            else break; // the counts come in increasing order
        }
    });
}

// "supp anag": an extension pair goes when its last r(n) characters (RIME
// in RIME;PRIME) are the first or the last half of a reference line one
// character shorter than the pair (EMIR;RIME). Its key is tagged with the
// length of the reference lines it may come from.
std::optional<Key> anagramKey(Line l) {
    const auto k = shortWord(l);
    if (!k) return std::nullopt;
    return Key{l.size() - 1, right(l, *k)};
}

QByteArray supprimerAnagrammes(const Lines &source, Size size, const Lines &reference) {
    return dropHeld(source, size, reference, anagramKey, [](Line ref, auto look) {
        const Size k = r(len(ref) - 1, 2);
        if (k < 1) return; // empty halves: every key holds a character at least
        look(Key{ref.size(), left(ref, k)});
        look(Key{ref.size(), right(ref, k)});
    });
}

Lines encodeLines(const QStringList &lines, QByteArray &buffer) {
    std::vector<Size> ends;
    for (const QString &l : lines) {
        buffer += tv::encode1252(l);
        ends.push_back(buffer.size());
    }
    Lines views;
    Size start = 0;
    for (Size end : ends) {
        views.emplace_back(buffer.constData() + start, static_cast<size_t>(end - start));
        start = end;
    }
    return views;
}

} // namespace

int partCount(Command c) {
    switch (c) {
    case Command::Diviser2: return 2;
    case Command::Diviser3: return 3;
    case Command::Diviser4: return 4;
    case Command::Diviser5: return 5;
    default: return 0;
    }
}

bool readsReference(Command c) {
    return c == Command::SupprimerPluriels || c == Command::QrnInv || c == Command::SupprimerAnagrammes;
}

Lines splitLines(QByteArrayView bytes) {
    Lines lines;
    lines.reserve(static_cast<size_t>(bytes.size() / 8)); // word lists have short lines; more makes it grow
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // The next LF at or after p (or the end), kept while it lies ahead, so
    // that a file of lone CRs is not searched again for each line.
    const char *lf = nullptr;
    while (p < end) {
        if (lf == nullptr || lf < p) {
            lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (lf == nullptr) lf = end;
        }
        // A CR before that LF ends the line first.
        const auto *cr = static_cast<const char *>(std::memchr(p, '\r', static_cast<size_t>(lf - p)));
        const char *stop = cr ? cr : lf;
        lines.emplace_back(p, static_cast<size_t>(stop - p));
        if (stop == end) break; // the last line, without an end
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n') ++p; // CR LF is one end
    }
    return lines;
}

Output run(Command c, const Lines &source, const Lines &reference) {
    const Size size = byteSize(source);
    switch (c) {
    case Command::TransfererEtoiles:
        return {{eachLine(source, size, transfererEtoile)}, QStringLiteral("Lignes * copiees OK")};
    case Command::AjouterTirages:
        return {{eachLine(source, 2 * size, ajouterTirage)}, QStringLiteral("Creation tirages OK")};
    case Command::SupprimerTirages:
        return {{eachLine(source, size, supprimerTirage)}, QStringLiteral("Supp tirages OK")};
    case Command::Diviser2:
    case Command::Diviser3:
    case Command::Diviser4:
    case Command::Diviser5:
        return {diviser(source, size, partCount(c)), QStringLiteral("Division en %1 OK").arg(partCount(c))};
    case Command::VerbesErE:
        return {{eachLine(source, size, verbe)}, QStringLiteral("Verbes OK")};
    case Command::InverserColonnes:
        return {{eachLine(source, size + 2 * static_cast<Size>(source.size()), inverserColonnes)}, QStringLiteral("Inv OK")};
    case Command::RallongesArriere:
        return {{eachLine(source, size, rallonge<true>)}, QStringLiteral("Rallonges OK")};
    case Command::RallongesAvant:
        return {{eachLine(source, size, rallonge<false>)}, QStringLiteral("Rallonges OK")};
    case Command::RallongesAssemblage:
        return {{rallongesAssemblage(source, size)}, QStringLiteral("Rallonges ass OK")};
    case Command::SupprimerDoublons: {
        Size removed = 0;
        QByteArray out = supprimerDoublons(source, size, removed);
        // The count is shown as the number-to-text conversion shows a number
        // that is not negative: with a blank in front.
        return {{std::move(out)}, QStringLiteral("Suppression OK (") + u' ' + QString::number(removed) + QStringLiteral(" supp.)")};
    }
    case Command::IdemTiragesDiff:
        return {{idemTiragesDiff(source, size)}, QStringLiteral("Suppression OK")};
    case Command::Quarnel:
        return {{eachLine(source, size, quarnel)}, QStringLiteral(" OK")};
    case Command::SupprimerPluriels:
        return {{supprimerPluriels(source, size, reference)}, QStringLiteral("pluriels OK")};
    case Command::QrnInv:
        return {{qrnInv(source, size, reference)}, QStringLiteral(" OK")};
    case Command::SupprimerAnagrammes:
        return {{supprimerAnagrammes(source, size, reference)}, QStringLiteral("anags OK")};
    }
    return {};
}

TextOutput run(Command c, const QStringList &source, const QStringList &reference) {
    QByteArray sourceBytes, referenceBytes;
    const Lines s = encodeLines(source, sourceBytes);
    const Lines ref = encodeLines(reference, referenceBytes);
    const Output out = run(c, s, ref);
    TextOutput text;
    text.status = out.status;
    for (const QByteArray &file : out.files) text.files.append(tv::splitLines(file));
    return text;
}

QString calcultirage(QStringView word) {
    QByteArray bytes = tv::encode1252(word);
    sortByCode(bytes.data(), bytes.data() + bytes.size());
    return tv::decode1252(bytes);
}

int poidslettre(QChar c) {
    switch (c.unicode()) {
    case u'D': case u'G': case u'M': return 1;
    case u'B': case u'C': case u'P': return 2;
    case u'F': case u'H': case u'V': return 3;
    case u'J': case u'Q': return 7;
    case u'K': case u'W': case u'X': case u'Y': case u'Z': return 9;
    default: return 0;
    }
}

int poidsmot(QStringView word) {
    int total = 0;
    for (QChar c : word) total += poidslettre(c);
    return total;
}

} // namespace workshop
