#include "commands.h"

#include "common/cp1252.h"
#include "common/linefile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    uint32_t counts_[256] = {}; // for addSorted, zero between calls
};

uint64_t load64(const char *p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
uint64_t load32(const char *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

#if defined(__SSE2__)
// The bytes of a rotation by S lanes: lane i holds lane (i + S) mod 16.
template <int S> __m128i rotated(__m128i v) { return _mm_or_si128(_mm_srli_si128(v, S), _mm_slli_si128(v, 16 - S)); }

// Sorts a word of 1 to 16 bytes into `d`, which has room for 16. Each byte's
// place is the number of bytes below it plus the number of equal bytes
// before it; the 16 lanes count these at once, comparing every lane with
// every other by rotating the word through the 15 other positions. Lanes past
// the word hold 0xFF and come after every byte of the word.
void sortShort(Line word, char *d) {
    const size_t n = word.size();
    const char *p = word.data();
    // The word in two 64-bit halves, loaded without reading past its end.
    uint64_t lo, hi = ~uint64_t{0};
    if (n >= 8) {
        lo = load64(p);
        if (n > 8) hi = (load64(p + n - 8) >> (8 * (16 - n))) | (n == 16 ? 0 : ~uint64_t{0} << (8 * (n - 8)));
    } else if (n >= 4) {
        lo = load32(p) | (load32(p + n - 4) >> (8 * (8 - n))) << 32 | ~uint64_t{0} << (8 * n);
    } else {
        lo = ~uint64_t{0} << (8 * n);
        for (size_t i = 0; i < n; ++i) lo = (lo & ~(uint64_t{0xFF} << (8 * i))) | uint64_t(uint8_t(p[i])) << (8 * i);
    }
    const __m128i raw = _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
    // Signed comparisons order unsigned bytes once their top bit is flipped.
    const __m128i x = _mm_xor_si128(raw, _mm_set1_epi8(static_cast<char>(0x80)));
    // After a rotation by S, lane i meets lane i + S - 16, which comes before
    // it, in lanes 16 - S and up.
    static const auto wrapped = [] {
        std::array<std::array<uint8_t, 16>, 16> m{};
        for (int s = 0; s < 16; ++s)
            for (int i = 16 - s; i < 16; ++i) m[s][i] = 0xFF;
        return m;
    }();
    __m128i place = _mm_setzero_si128();
    auto step = [&]<int S>(std::integral_constant<int, S>) {
        const __m128i y = rotated<S>(x);
        const __m128i tie = _mm_and_si128(_mm_cmpeq_epi8(x, y), _mm_loadu_si128(reinterpret_cast<const __m128i *>(wrapped[S].data())));
        place = _mm_sub_epi8(place, _mm_or_si128(_mm_cmpgt_epi8(x, y), tie));
    };
    [&]<int... S>(std::integer_sequence<int, S...>) { (step(std::integral_constant<int, S + 1>{}), ...); }(std::make_integer_sequence<int, 15>{});
    alignas(16) uint8_t places[16], bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(places), place);
    _mm_store_si128(reinterpret_cast<__m128i *>(bytes), raw);
    for (size_t i = 0; i < n; ++i) d[places[i]] = static_cast<char>(bytes[i]);
}
#endif

void Writer::addSorted(Line word) {
    const size_t n = word.size();
    if (n == 0) return;
    char *d = room(static_cast<Size>(n) + 16);
#if defined(__SSE2__)
    if (n <= 16) {
        sortShort(word, d);
        used_ += static_cast<Size>(n);
        return;
    }
#endif
    // Longer words: a counting sort. How many of each byte, then every byte
    // from the smallest to the largest seen, written as many times as
    // counted, 8 at a time.
    unsigned low = 255, high = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(word[i]);
        ++counts_[b];
        low = std::min<unsigned>(low, b);
        high = std::max<unsigned>(high, b);
    }
    for (unsigned b = low; b <= high; ++b) {
        const size_t count = counts_[b];
        counts_[b] = 0;
        const uint64_t run = b * 0x0101010101010101ull;
        std::memcpy(d, &run, 8);
        if (count > 8) std::memset(d + 8, static_cast<int>(b), count - 8);
        d += count;
    }
    used_ += static_cast<Size>(n);
}

// A fast hash of a tag and a byte string, read 8 bytes at a time: each step
// folds the 128-bit product of two 64-bit words.
inline uint64_t fold(uint64_t a, uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}
[[gnu::always_inline]] inline uint64_t hashLine(Line s, uint32_t tag) {
    constexpr uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull, k2 = 0x8ebc6af09c88c6e3ull;
    const char *p = s.data();
    size_t n = s.size();
    uint64_t h = fold(tag ^ k0, n ^ k1);
    for (; n > 8; n -= 8, p += 8) h = fold(h ^ load64(p), k2);
    // The last 1 to 8 bytes, in loads that stay inside the string (they
    // overlap when shorter than 8 bytes; the length tells them apart).
    uint64_t last = 0;
    if (n >= 4)
        last = load32(p) | load32(p + n - 4) << 32;
    else if (n > 0)
        last = uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
    return fold(h ^ last ^ k1, k2 ^ k0);
}

// Whether n bytes at a and b are alike: short lines in two loads each.
[[gnu::always_inline]] inline bool sameBytes(const char *a, const char *b, size_t n) {
    if (n >= 8 && n <= 16) return load64(a) == load64(b) && load64(a + n - 8) == load64(b + n - 8);
    if (n >= 4 && n < 8) return load32(a) == load32(b) && load32(a + n - 4) == load32(b + n - 4);
    return n == 0 || std::memcmp(a, b, n) == 0;
}

// A set of lines, each with a tag (a length, say), numbered in the order
// they were first added. The lines are views into buffers that outlive the
// set. Open addressing over 8-byte slots (a check taken from the hash and a
// line's number), so that a lookup that misses seldom reads a line; callers
// with many lookups compute the hashes ahead and prefetch the slots. A
// filter of 16 bits a slot, 2 of them set for each line, small enough to
// stay in the processor's cache, turns away most lookups that miss before
// they reach the slots.
class LineSet {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    explicit LineSet(size_t expected) { reserve(expected); }

    static uint64_t hash(Line s, uint32_t tag) { return hashLine(s, tag); }
    void prefetch(uint64_t h) const { __builtin_prefetch(&slots_[h & mask_]); }
    // False when no line with this hash is in the set.
    bool mayHold(uint64_t h) const {
        const uint64_t bits = filterBits(h);
        return (filter_[(h >> 44) & filterMask_] & bits) == bits;
    }

    // The number of the line, added when new.
    uint32_t insert(Line s, uint32_t tag, uint64_t h) {
        if ((keys_.size() + 1) * 10 > slots_.size() * 7) reserve(2 * keys_.size() + 1);
        const auto check = static_cast<uint32_t>(h >> 32);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot &slot = slots_[i];
            if (slot.number == 0) {
                keys_.push_back(Key{s.data(), static_cast<uint32_t>(s.size()), tag});
                slot = Slot{check, static_cast<uint32_t>(keys_.size())};
                filter_[(h >> 44) & filterMask_] |= filterBits(h);
                return slot.number - 1;
            }
            if (slot.check == check && keys_[slot.number - 1].is(s, tag)) return slot.number - 1;
        }
    }
    // The number of the line, or kNone.
    uint32_t find(Line s, uint32_t tag, uint64_t h) const {
        const auto check = static_cast<uint32_t>(h >> 32);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot &slot = slots_[i];
            if (slot.number == 0) return kNone;
            if (slot.check == check && keys_[slot.number - 1].is(s, tag)) return slot.number - 1;
        }
    }
    size_t size() const { return keys_.size(); }

private:
    struct Slot {
        uint32_t check = 0;
        uint32_t number = 0; // the line's number plus one; 0 for an empty slot
    };
    struct Key {
        const char *data;
        uint32_t size, tag;
        bool is(Line s, uint32_t t) const {
            return size == s.size() && tag == t && sameBytes(data, s.data(), size);
        }
    };
    // Room for `count` lines with the slots at most 70% full.
    void reserve(size_t count) {
        size_t cap = 16;
        while (cap * 7 < count * 10) cap *= 2;
        if (cap <= slots_.size()) return;
        slots_.assign(cap, Slot{});
        mask_ = cap - 1;
        filter_.assign(cap / 4, 0);
        filterMask_ = cap / 4 - 1;
        keys_.reserve(count);
        for (size_t k = 0; k < keys_.size(); ++k) {
            const Key &key = keys_[k];
            const uint64_t h = hash(Line(key.data, key.size), key.tag);
            size_t i = h & mask_;
            while (slots_[i].number != 0) i = (i + 1) & mask_;
            slots_[i] = Slot{static_cast<uint32_t>(h >> 32), static_cast<uint32_t>(k + 1)};
            filter_[(h >> 44) & filterMask_] |= filterBits(h);
        }
    }
    static uint64_t filterBits(uint64_t h) { return uint64_t{1} << ((h >> 32) & 63) | uint64_t{1} << ((h >> 38) & 63); }
    std::vector<Slot> slots_;
    std::vector<Key> keys_;
    size_t mask_ = 0;
    std::vector<uint64_t> filter_;
    size_t filterMask_ = 0;
};

// Lines to add to a set or look up in it, queued a few dozen at a time: the
// slot of each is prefetched when it is queued and read when the queue is
// full, so that the memory fetches overlap instead of following each other.
// `done(number, who)` is called for every line, in the order queued, with the
// line's number in the set (kNone for a lookup that failed).
template <bool kInsert, class Done>
class Batch {
public:
    Batch(std::conditional_t<kInsert, LineSet, const LineSet> &set, Done done) : set_(set), done_(std::move(done)) {}
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
    ~Batch() { flush(); }
    void add(Line s, uint32_t tag, size_t who) {
        const uint64_t h = LineSet::hash(s, tag);
        if constexpr (!kInsert) {
            if (!set_.mayHold(h)) {
                done_(LineSet::kNone, who);
                return;
            }
        }
        set_.prefetch(h);
        queue_[used_++] = Item{s, h, who, tag};
        if (used_ == kSize) flush();
    }
    void flush() {
        for (size_t i = 0; i < used_; ++i) {
            const Item &it = queue_[i];
            if constexpr (kInsert)
                done_(set_.insert(it.line, it.tag, it.hash), it.who);
            else
                done_(set_.find(it.line, it.tag, it.hash), it.who);
        }
        used_ = 0;
    }

private:
    static constexpr size_t kSize = 32;
    struct Item {
        Line line;
        uint64_t hash;
        size_t who;
        uint32_t tag;
    };
    std::conditional_t<kInsert, LineSet, const LineSet> &set_;
    Done done_;
    Item queue_[kSize];
    size_t used_ = 0;
};
template <class Done> Batch<true, Done> inserting(LineSet &set, Done done) { return {set, std::move(done)}; }
template <class Done> Batch<false, Done> lookingUp(const LineSet &set, Done done) { return {set, std::move(done)}; }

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

// The three filters run in time proportional to the source plus the
// reference: the keys of one side go into one set, built once, and each line
// of the other side is looked up in it.

// The source lines less those whose key a reference line holds.
// `sourceKeys(add)` calls add(key, tag, i) for each source line i that has a
// key; `referenceParts(look)` calls look(part, tag) for each part of a
// reference line that may be a key.
template <class SourceKeys, class ReferenceParts>
QByteArray dropHeld(const Lines &source, Size size, size_t expected, SourceKeys sourceKeys,
                    ReferenceParts referenceParts) {
    LineSet keys(expected);
    std::vector<uint32_t> keyOf(source.size(), LineSet::kNone);
    {
        auto add = inserting(keys, [&](uint32_t key, size_t i) { keyOf[i] = key; });
        sourceKeys([&](Line key, uint32_t tag, size_t i) { add.add(key, tag, i); });
    }
    std::vector<uint8_t> held(keys.size(), 0);
    {
        auto look = lookingUp(keys, [&](uint32_t key, size_t) {
            if (key != LineSet::kNone) held[key] = 1;
        });
        referenceParts([&](Line part, uint32_t tag) { look.add(part, tag, 0); });
    }
    Writer out(size);
    for (size_t i = 0; i < source.size(); ++i) {
        if (keyOf[i] == LineSet::kNone || !held[keyOf[i]]) out.line(source[i]);
    }
    return out.take();
}

// "supp pluriels": on a line of four fields (a draw and three words), n being
// (length - 3) / 4, the second field w (r(n) characters from position
// r(n + 2)) is dropped when it ends with "S" and some reference line holds,
// from position r(n + 1), the first r(n - 1) characters of w.
// Rounding halves to even keeps the parity of whole steps, so
// r(n + 1) = r(n - 1) + 2: the count alone fixes the position, and a key is
// the count and those characters.
struct PluralKey {
    Line key;
    uint32_t count;
};
std::optional<PluralKey> pluralKey(Line l) {
    const Size k = r(len(l) - 3, 4);
    if (k < 1) return std::nullopt;
    const Line w = mid(l, r(len(l) + 5, 4), k);
    if (w.empty() || w.back() != 'S') return std::nullopt;
    const Size count = r(len(l) - 7, 4);
    return PluralKey{left(w, count), static_cast<uint32_t>(count)};
}

QByteArray supprimerPluriels(const Lines &source, Size size, const Lines &reference) {
    size_t wanted = 0;
    std::vector<uint32_t> counts; // the counts sought, each once
    for (Line l : source) {
        if (const auto q = pluralKey(l)) {
            ++wanted;
            if (q->count >= counts.size()) counts.resize(q->count + 1, 0);
            counts[q->count] = 1;
        }
    }
    std::vector<uint32_t> sought;
    for (uint32_t c = 0; c < counts.size(); ++c)
        if (counts[c]) sought.push_back(c);

    return dropHeld(
        source, size, wanted,
        [&](auto add) {
            for (size_t i = 0; i < source.size(); ++i) {
                if (const auto q = pluralKey(source[i])) add(q->key, q->count, i);
            }
        },
        // Each reference line, for each count it is long enough for.
        [&](auto look) {
            for (Line ref : reference) {
                for (uint32_t c : sought) {
                    if (c == 0) { // no characters: any line holds them
                        look(Line{}, 0);
                        continue;
                    }
                    if (2 * size_t{c} + 1 > ref.size()) break; // from position c + 2, c characters
                    look(ref.substr(c + 1, c), c);
                }
            }
        });
}

// "qrn inv": the two halves swapped when the left one is a reference line.
QByteArray qrnInv(const Lines &source, Size size, const Lines &reference) {
    LineSet known(reference.size());
    {
        auto add = inserting(known, [](uint32_t, size_t) {});
        for (Line ref : reference) add.add(ref, 0, 0);
    }
    std::vector<uint8_t> swap(source.size(), 0);
    {
        auto look = lookingUp(known, [&](uint32_t key, size_t i) { swap[i] = key != LineSet::kNone; });
        for (size_t i = 0; i < source.size(); ++i) {
            if (const auto k = halfLength(source[i], 1)) look.add(left(source[i], *k), 0, i);
        }
    }
    Writer out(size);
    for (size_t i = 0; i < source.size(); ++i) {
        const Line l = source[i];
        if (swap[i]) {
            const Size k = *halfLength(l, 1);
            out.line(right(l, k), ';', left(l, k));
        } else {
            out.line(l);
        }
    }
    return out.take();
}

// "supp anag": an extension pair goes when its last r(n) characters (RIME
// in RIME;PRIME) are the first or the last half of a reference line one
// character shorter than the pair (EMIR;RIME).
QByteArray supprimerAnagrammes(const Lines &source, Size size, const Lines &reference) {
    return dropHeld(
        source, size, source.size(),
        // The pairs' keys, tagged with the length of the reference lines they
        // may come from.
        [&](auto add) {
            for (size_t i = 0; i < source.size(); ++i) {
                const Line l = source[i];
                if (const auto k = shortWord(l)) add(right(l, *k), static_cast<uint32_t>(l.size() - 1), i);
            }
        },
        [&](auto look) {
            for (Line ref : reference) {
                const Size k = r(len(ref) - 1, 2);
                if (k < 1) continue; // empty halves: every key holds a character at least
                const auto tag = static_cast<uint32_t>(ref.size());
                look(left(ref, k), tag);
                look(right(ref, k), tag);
            }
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
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    lines.reserve(static_cast<size_t>(bytes.size() / 8 + 1));
    const char *start = begin; // of the current line
    // Each CR or LF at `at` ends the line begun at `start`, unless it is the
    // LF of a CR LF already taken as one end.
    auto lineEnd = [&](const char *at) {
        if (at < start) return;
        lines.emplace_back(start, static_cast<size_t>(at - start));
        start = at + 1;
        if (*at == '\r' && start < end && *start == '\n') ++start;
    };
    const char *p = begin;
#if defined(__SSE2__)
    // 16 bytes at a time: a bit for each CR or LF among them.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        for (; found != 0; found &= found - 1) lineEnd(p + std::countr_zero(found));
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n') lineEnd(p);
    if (start < end) lines.emplace_back(start, static_cast<size_t>(end - start)); // the last line, without an end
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
