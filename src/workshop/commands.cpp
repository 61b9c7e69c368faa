#include "commands.h"

#include "common/cp1252.h"
#include "common/numbers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace workshop {
namespace {

using Size = qsizetype;

// Counts and positions computed from a line's length as a real number
// ((length - 2) / 2 and the like) are rounded to whole numbers, halves to even.
Size r(double x) { return static_cast<Size>(tv::roundHalfEven(x)); }
double len(Line s) { return static_cast<double>(s.size()); }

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

// An output file being built: every line followed by CR LF.
class Writer {
public:
    explicit Writer(Size reserve = 0) { bytes.reserve(reserve); }
    void add(Line s) { bytes.append(s.data(), static_cast<Size>(s.size())); }
    void add(char c) { bytes.append(c); }
    void end() { bytes.append("\r\n", 2); }
    void line(Line s) { add(s); end(); }
    void line(Line a, char sep, Line b) {
        add(a);
        add(sep);
        add(b);
        end();
    }
    // Appends the characters of `word` sorted by code.
    void addSorted(Line word);

    QByteArray bytes;
};

void Writer::addSorted(Line word) {
    const Size start = bytes.size();
    add(word);
    auto *b = reinterpret_cast<unsigned char *>(bytes.data()) + start;
    auto *e = b + word.size();
    if (word.size() <= 32) {
        for (auto *i = b + 1; i < e; ++i) { // insertion: equal characters stay as they are
            const unsigned char c = *i;
            auto *j = i;
            for (; j > b && j[-1] > c; --j) *j = j[-1];
            *j = c;
        }
    } else {
        std::sort(b, e);
    }
}

// A set of lines, open addressing; the lines are views into a buffer that
// outlives the set.
class LineSet {
public:
    explicit LineSet(size_t expected = 0) {
        size_t cap = 16;
        while (cap < expected * 2) cap *= 2;
        slots_.assign(cap, Slot{});
    }
    void insert(Line s) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        place(s, std::hash<Line>{}(s));
    }
    bool contains(Line s) const {
        const size_t h = std::hash<Line>{}(s);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot &slot = slots_[i];
            if (!slot.used) return false;
            if (slot.hash == h && slot.line == s) return true;
        }
    }

private:
    struct Slot {
        Line line;
        size_t hash = 0;
        bool used = false;
    };
    void place(Line s, size_t h) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &slot = slots_[i];
            if (!slot.used) {
                slot = Slot{s, h, true};
                ++count_;
                return;
            }
            if (slot.hash == h && slot.line == s) return;
        }
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (const Slot &slot : old)
            if (slot.used) place(slot.line, slot.hash);
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

Size byteSize(const Lines &lines) {
    Size total = 0;
    for (Line l : lines) total += static_cast<Size>(l.size()) + 2;
    return total;
}

// Commands that write zero or one line for each source line, independently
// of the others.
template <class PerLine>
QByteArray eachLine(const Lines &source, Size reserve, PerLine perLine) {
    Writer out(reserve);
    for (Line l : source) perLine(out, l);
    return std::move(out.bytes);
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

void verbe(Writer &out, Line l) {
    const bool ending = l.size() >= 2 && l.back() == 'R' && (l[l.size() - 2] == 'E' || l[l.size() - 2] == 'I');
    out.line(ending ? l.substr(0, l.size() - 1) : l);
}

// Right half, ";", left half; the middle character gives way to the ";".
void inverserColonnes(Writer &out, Line l) {
    const double n = (len(l) - 1) / 2;
    out.line(mid(l, r(n + 2), r(n)), ';', left(l, r(n)));
}

// The short word of an extension pair of this length (n = (length - 2) / 2
// rounded); a line too short to hold a short word of one letter at least is
// left as it is by the extension commands.
std::optional<Size> shortWord(Line l) {
    const Size k = r((len(l) - 2) / 2);
    if (k < 1) return std::nullopt;
    return k;
}

// CHAT;CHATS gives CHAT;S: the letter added at the back.
void rallongeArriere(Writer &out, Line l) {
    const auto k = shortWord(l);
    if (k && left(l, *k) == mid(l, r((len(l) - 2) / 2 + 2), *k))
        out.line(left(l, *k), ';', l.substr(l.size() - 1));
    else
        out.line(l);
}

// RIME;PRIME gives RIME;P: the letter added in front.
void rallongeAvant(Writer &out, Line l) {
    const auto k = shortWord(l);
    if (k && left(l, *k) == right(l, *k))
        out.line(left(l, *k), ';', mid(l, r((len(l) - 2) / 2 + 2), 1));
    else
        out.line(l);
}

void quarnel(Writer &out, Line l) {
    const Size c = r((len(l) - 4) / 2);
    out.line(c > 0 ? left(l, static_cast<Size>(l.size()) - c) : l);
}

// Front extensions of one short word, on adjacent lines, gathered on one line:
// ANE;CANE, ANE;MANE, ANE;PANE give ?ANE;CMP. A line with no such neighbour
// is written unchanged.
QByteArray rallongesAssemblage(const Lines &source) {
    Writer out(byteSize(source));
    const size_t count = source.size();
    for (size_t i = 0; i < count;) {
        const Line first = source[i];
        const auto k = shortWord(first);
        if (!k || i + 1 == count || left(source[i + 1], *k) != left(first, *k)) {
            out.line(first);
            ++i;
            continue;
        }
        const Size added = r((len(first) - 2) / 2 + 2); // position of the added letter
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
    return std::move(out.bytes);
}

// Adjacent repeats removed and counted; the line before the first counts as
// an empty line.
QByteArray supprimerDoublons(const Lines &source, Size &removed) {
    Writer out(byteSize(source));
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
    return std::move(out.bytes);
}

// A line whose solutions (its text from the first ";") repeat those of the
// line before it is not written. A line without ";" has no solutions to
// compare: it is written, and the line after it is too.
QByteArray idemTiragesDiff(const Lines &source) {
    Writer out(byteSize(source));
    std::optional<Line> previous;
    for (Line l : source) {
        const size_t semi = l.find(';');
        const std::optional<Line> tail = semi == Line::npos ? std::nullopt : std::optional<Line>(l.substr(semi));
        if (!(tail && previous && *tail == *previous)) out.line(l);
        previous = tail;
    }
    return std::move(out.bytes);
}

QList<QByteArray> diviser(const Lines &source, int parts) {
    std::vector<Writer> out;
    const Size share = byteSize(source) / parts + 64;
    for (int p = 0; p < parts; ++p) out.emplace_back(share);
    int k = 0;
    for (Line l : source) {
        out[k].line(l);
        if (++k == parts) k = 0;
    }
    QList<QByteArray> files;
    for (Writer &w : out) files.append(std::move(w.bytes));
    return files;
}

// "supp pluriels": on a line of four fields (a draw and three words), the
// second field w is dropped when it ends with "S" and some reference line
// holds, at the place the line's shape gives, the first r(n - 1) characters
// of w. The reference lines' slices are gathered once for each place.
QByteArray supprimerPluriels(const Lines &source, const Lines &reference) {
    std::map<std::pair<Size, Size>, LineSet> slices; // (position, count) -> slices of the reference
    auto slicesAt = [&](Size p, Size k) -> const LineSet & {
        auto it = slices.find({p, k});
        if (it == slices.end()) {
            LineSet set(reference.size());
            for (Line ref : reference) set.insert(mid(ref, p, k));
            it = slices.emplace(std::make_pair(p, k), std::move(set)).first;
        }
        return it->second;
    };
    return eachLine(source, byteSize(source), [&](Writer &out, Line l) {
        const double n = (len(l) - 3) / 4;
        const Size k = r(n);
        if (k >= 1) {
            const Line w = mid(l, r(n + 2), k);
            if (!w.empty() && w.back() == 'S' && slicesAt(r(n + 1), r(n - 1)).contains(left(w, r(n - 1))))
                return;
        }
        out.line(l);
    });
}

// "qrn inv": the two halves swapped when the left one is a reference line.
QByteArray qrnInv(const Lines &source, const Lines &reference) {
    LineSet known(reference.size());
    for (Line ref : reference) known.insert(ref);
    return eachLine(source, byteSize(source), [&](Writer &out, Line l) {
        const Size k = r((len(l) - 1) / 2);
        if (known.contains(left(l, k)))
            out.line(right(l, k), ';', left(l, k));
        else
            out.line(l);
    });
}

// "supp anag": an extension pair goes when its long word is the first or the
// last half of a reference line one character shorter than the pair.
QByteArray supprimerAnagrammes(const Lines &source, const Lines &reference) {
    std::map<size_t, LineSet> halves; // reference line length -> its halves
    for (Line ref : reference) {
        const Size k = r((len(ref) - 1) / 2);
        LineSet &set = halves[ref.size()];
        set.insert(left(ref, k));
        set.insert(right(ref, k));
    }
    return eachLine(source, byteSize(source), [&](Writer &out, Line l) {
        const auto k = shortWord(l);
        if (k) {
            const auto it = halves.find(l.size() - 1);
            if (it != halves.end() && it->second.contains(right(l, *k))) return;
        }
        out.line(l);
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
    const char *s = bytes.data();
    const size_t n = static_cast<size_t>(bytes.size());
    lines.reserve(n / 8 + 1);
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(s + start, i - start);
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(s + start, n - start);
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
        return {diviser(source, partCount(c)), QStringLiteral("Division en %1 OK").arg(partCount(c))};
    case Command::VerbesErE:
        return {{eachLine(source, size, verbe)}, QStringLiteral("Verbes OK")};
    case Command::InverserColonnes:
        return {{eachLine(source, size + 2 * static_cast<Size>(source.size()), inverserColonnes)}, QStringLiteral("Inv OK")};
    case Command::RallongesArriere:
        return {{eachLine(source, size, rallongeArriere)}, QStringLiteral("Rallonges OK")};
    case Command::RallongesAvant:
        return {{eachLine(source, size, rallongeAvant)}, QStringLiteral("Rallonges OK")};
    case Command::RallongesAssemblage:
        return {{rallongesAssemblage(source)}, QStringLiteral("Rallonges ass OK")};
    case Command::SupprimerDoublons: {
        Size removed = 0;
        QByteArray out = supprimerDoublons(source, removed);
        // The count is shown as the number-to-text conversion shows a number
        // that is not negative: with a blank in front.
        return {{std::move(out)}, QStringLiteral("Suppression OK (") + u' ' + QString::number(removed) + QStringLiteral(" supp.)")};
    }
    case Command::IdemTiragesDiff:
        return {{idemTiragesDiff(source)}, QStringLiteral("Suppression OK")};
    case Command::Quarnel:
        return {{eachLine(source, size, quarnel)}, QStringLiteral(" OK")};
    case Command::SupprimerPluriels:
        return {{supprimerPluriels(source, reference)}, QStringLiteral("pluriels OK")};
    case Command::QrnInv:
        return {{qrnInv(source, reference)}, QStringLiteral(" OK")};
    case Command::SupprimerAnagrammes:
        return {{supprimerAnagrammes(source, reference)}, QStringLiteral("anags OK")};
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
    for (const QByteArray &file : out.files) {
        QStringList lines;
        for (Line l : splitLines(file)) lines.append(tv::decode1252(QByteArrayView(l.data(), static_cast<Size>(l.size()))));
        text.files.append(lines);
    }
    return text;
}

QString calcultirage(QStringView word) {
    const QByteArray bytes = tv::encode1252(word);
    Writer w(bytes.size());
    w.addSorted(Line(bytes.constData(), static_cast<size_t>(bytes.size())));
    return tv::decode1252(w.bytes);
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
