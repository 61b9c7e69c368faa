#include "commands.h"

#include "common/cp1252.h"
#include "common/numbers.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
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

// An output file being built: every line followed by CR LF. Bytes go
// straight into a buffer that grows by doubling.
class Writer {
public:
    explicit Writer(Size reserve = 0) : bytes_(std::max<Size>(reserve, 64), Qt::Uninitialized) {}
    void add(Line s) {
        char *d = room(static_cast<Size>(s.size()));
        if (!s.empty()) std::memcpy(d, s.data(), s.size());
        used_ += static_cast<Size>(s.size());
    }
    void add(char c) {
        *room(1) = c;
        ++used_;
    }
    void end() {
        char *d = room(2);
        d[0] = '\r';
        d[1] = '\n';
        used_ += 2;
    }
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
    void addSorted(Line word);
    // The file's bytes; the writer is done with.
    QByteArray take() {
        bytes_.truncate(used_);
        return std::move(bytes_);
    }

private:
    char *room(Size n) {
        if (used_ + n > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + n));
        return bytes_.data() + used_;
    }
    QByteArray bytes_;
    Size used_ = 0;
};

void Writer::addSorted(Line word) {
    auto *b = reinterpret_cast<unsigned char *>(room(static_cast<Size>(word.size())));
    auto *e = b + word.size();
    add(word);
    if (word.size() > 32) { // a whole file without line ends, say
        std::sort(b, e);
        return;
    }
    // Insertion sort for words; equal characters are alike, so any sort
    // gives the draw.
    for (auto *i = b + 1; i < e; ++i) {
        const unsigned char c = *i;
        auto *j = i;
        for (; j > b && j[-1] > c; --j) *j = j[-1];
        *j = c;
    }
}

// A set of lines, each with a tag (a length, say), by open addressing; the
// lines are views into a buffer that outlives the set.
class LineSet {
public:
    explicit LineSet(size_t expected) {
        size_t cap = 16;
        while (cap < expected * 2) cap *= 2;
        slots_.assign(cap, Slot{});
    }
    void insert(Line s, uint32_t tag = 0) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        place(Slot{s.data(), static_cast<uint32_t>(s.size()), tag, hash(s, tag)});
    }
    bool contains(Line s, uint32_t tag = 0) const {
        const size_t h = hash(s, tag);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot &slot = slots_[i];
            if (slot.hash == kEmpty) return false;
            if (slot.hash == h && slot.tag == tag && slot.line() == s) return true;
        }
    }

private:
    static constexpr size_t kEmpty = 0;
    struct Slot {
        const char *data = nullptr;
        uint32_t size = 0;
        uint32_t tag = 0;
        size_t hash = kEmpty;
        Line line() const { return Line(data, size); }
    };
    static size_t hash(Line s, uint32_t tag) {
        const size_t h = std::hash<Line>{}(s) ^ (size_t(tag) * 0x9E3779B97F4A7C15ull);
        return h == kEmpty ? 1 : h;
    }
    void place(const Slot &s) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = s.hash & mask;; i = (i + 1) & mask) {
            Slot &slot = slots_[i];
            if (slot.hash == kEmpty) {
                slot = s;
                ++count_;
                return;
            }
            if (slot.hash == s.hash && slot.tag == s.tag && slot.line() == s.line()) return;
        }
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (const Slot &slot : old)
            if (slot.hash != kEmpty) place(slot);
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
    const Size k = r((len(l) - middle) / 2);
    if (k < 1) return std::nullopt;
    return k;
}
// The short word of an extension pair (CHAT;CHATS, RIME;PRIME).
std::optional<Size> shortWord(Line l) { return halfLength(l, 2); }

// Right half, ";", left half; the middle character gives way to the ";".
void inverserColonnes(Writer &out, Line l) {
    const auto k = halfLength(l, 1);
    if (k)
        out.line(mid(l, r((len(l) - 1) / 2 + 2), *k), ';', left(l, *k));
    else
        out.line(l);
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
    return out.take();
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
    return out.take();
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
    return out.take();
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
    for (Writer &w : out) files.append(w.take());
    return files;
}

// "supp pluriels": on a line of four fields (a draw and three words), the
// second field w is dropped when it ends with "S" and some reference line
// holds, at the place the line's length gives, the first r(n - 1)
// characters of w.
struct PluralLookup {
    Size position, count; // where in a reference line
    Line key;             // what must stand there
};
std::optional<PluralLookup> pluralLookup(Line l) {
    const double n = (len(l) - 3) / 4;
    const Size k = r(n);
    if (k < 1) return std::nullopt;
    const Line w = mid(l, r(n + 2), k);
    if (w.empty() || w.back() != 'S') return std::nullopt;
    return PluralLookup{r(n + 1), r(n - 1), left(w, r(n - 1))};
}

QByteArray supprimerPluriels(const Lines &source, const Lines &reference) {
    // A line's length fixes the place its key is looked for. For each length:
    // the keys the source looks for, then, in one pass over the reference,
    // those it holds.
    struct Place {
        Size position = 0, count = 0;
        size_t keys = 0;
        LineSet wanted{0}, found{0};
    };
    std::map<size_t, Place> places;
    for (Line l : source) {
        if (const auto q = pluralLookup(l)) {
            Place &p = places[l.size()];
            p.position = q->position;
            p.count = q->count;
            ++p.keys;
        }
    }
    for (auto &[length, p] : places) p.wanted = LineSet(p.keys), p.found = LineSet(p.keys);
    for (Line l : source) {
        if (const auto q = pluralLookup(l)) places[l.size()].wanted.insert(q->key);
    }
    for (auto &[length, p] : places) {
        for (Line ref : reference) {
            const Line slice = mid(ref, p.position, p.count);
            // Every key holds `count` characters: a shorter slice cannot match.
            if (static_cast<Size>(slice.size()) == p.count && p.wanted.contains(slice)) p.found.insert(slice);
        }
    }
    return eachLine(source, byteSize(source), [&](Writer &out, Line l) {
        const auto q = pluralLookup(l);
        if (!q || !places[l.size()].found.contains(q->key)) out.line(l);
    });
}

// "qrn inv": the two halves swapped when the left one is a reference line.
QByteArray qrnInv(const Lines &source, const Lines &reference) {
    LineSet known(reference.size());
    for (Line ref : reference) known.insert(ref);
    return eachLine(source, byteSize(source), [&](Writer &out, Line l) {
        const auto k = halfLength(l, 1);
        if (k && known.contains(left(l, *k)))
            out.line(right(l, *k), ';', left(l, *k));
        else
            out.line(l);
    });
}

// "supp anag": an extension pair goes when its last r(n) characters (RIME
// in RIME;PRIME) are the first or the last half of a reference line one
// character shorter than the pair (EMIR;RIME).
QByteArray supprimerAnagrammes(const Lines &source, const Lines &reference) {
    LineSet halves(2 * reference.size()); // tagged with the reference line's length
    for (Line ref : reference) {
        const Size k = r((len(ref) - 1) / 2);
        const auto tag = static_cast<uint32_t>(ref.size());
        halves.insert(left(ref, k), tag);
        halves.insert(right(ref, k), tag);
    }
    return eachLine(source, byteSize(source), [&](Writer &out, Line l) {
        const auto k = shortWord(l);
        if (!k || !halves.contains(right(l, *k), static_cast<uint32_t>(l.size() - 1))) out.line(l);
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
    const char *const end = s + bytes.size();
    lines.reserve(static_cast<size_t>(bytes.size() / 8 + 1));
    // The next CR and the next LF at or after the start of the line; each is
    // searched for again only once the line start has passed it.
    auto next = [end](const char *from, char c) {
        const void *found = std::memchr(from, c, static_cast<size_t>(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *cr = s == end ? end : next(s, '\r');
    const char *lf = s == end ? end : next(s, '\n');
    while (s < end) {
        const char *stop = std::min(cr, lf);
        if (stop == end) {
            lines.emplace_back(s, static_cast<size_t>(end - s)); // the last line, without an end
            break;
        }
        lines.emplace_back(s, static_cast<size_t>(stop - s));
        s = stop + 1;
        if (*stop == '\r' && s < end && *s == '\n') ++s; // CR LF is one end
        if (cr < s) cr = s < end ? next(s, '\r') : end;
        if (lf < s) lf = s < end ? next(s, '\n') : end;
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
    return tv::decode1252(w.take());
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
