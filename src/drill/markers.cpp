#include "markers.h"

#include "common/cp1252.h"
#include "common/paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#include <thread>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace tv {
namespace {

inline std::uint64_t load64(const char *p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return h;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Bytes that must be readable after the end of any hashed string: short
// strings are loaded eight bytes at a time. The buffers are padded so.
constexpr int kPad = 8;

// A quick hash for short byte strings (words), eight bytes at a time.
std::uint64_t hashBytes(const char *p, std::uint32_t len) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL * (len + 1);
    if (len < 8) {
        std::uint64_t t = 0;
        if (len > 0) {
            if constexpr (kLittleEndian)
                t = load64(p) & (~std::uint64_t(0) >> (64 - 8 * len));
            else
                std::memcpy(&t, p, len);
        }
        return mix((h ^ t) * 0x94D049BB133111EBULL);
    }
    while (len > 8) {
        h = (h ^ load64(p)) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
        p += 8;
        len -= 8;
    }
    // The last eight bytes, overlapping the previous ones when the length is not a multiple of 8.
    return mix((h ^ load64(p + len - 8)) * 0x94D049BB133111EBULL);
}

void pad(QByteArray &bytes) { bytes.append(QByteArray(kPad, '\0')); }

// Reads a whole file into a buffer with room for the padding, so that
// padding it does not copy it. False when it cannot be read.
bool readPadded(const QString &path, qint64 expectedSize, QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 expected = std::max<qint64>(expectedSize, 0);
    bytes.reserve(expected + kPad);
    bytes.resize(expected);
    const qint64 got = expected > 0 ? f.read(bytes.data(), expected) : 0;
    if (got < 0) return false;
    bytes.resize(got);
    // The file may have grown since its size was taken.
    char chunk[65536];
    while (true) {
        const qint64 n = f.read(chunk, sizeof chunk);
        if (n < 0) return false;
        if (n == 0) break;
        if (bytes.size() + n + kPad > bytes.capacity()) bytes.reserve((bytes.size() + n) * 2 + kPad);
        bytes.append(chunk, n);
    }
    return true;
}

// Where a block of 64 bytes holds a CR, an LF, a comma, a double quote:
// bit i for byte i.
struct Masks {
    std::uint64_t cr = 0, lf = 0, comma = 0, quote = 0;
};

// The masks of `blocks` blocks of 64 bytes from p, one vector instruction
// for 16 bytes (SSE2, part of every x86-64 processor) or for 32 (AVX2,
// chosen when the processor has it), or eight bytes at a time elsewhere.
// `Items`: commas and quotes too, else line ends only.
template <bool Items>
void findBytesPortable(const char *p, std::size_t blocks, Masks *out) {
    for (std::size_t b = 0; b < blocks; ++b, p += 64) {
        Masks m;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        const __m128i comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"');
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
            auto bits = [&](__m128i c) {
                return std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)))) << (16 * k);
            };
            m.cr |= bits(cr);
            m.lf |= bits(lf);
            if constexpr (Items) {
                m.comma |= bits(comma);
                m.quote |= bits(quote);
            }
        }
#else
        // The high bit of each byte equal to c, exactly, then the eight high
        // bits gathered into one byte, first byte lowest.
        constexpr std::uint64_t ones = 0x0101010101010101ULL, low7 = 0x7F7F7F7F7F7F7F7FULL;
        auto bits = [](std::uint64_t v, char c) {
            const std::uint64_t x = v ^ (ones * (unsigned char)c);
            const std::uint64_t high = ~(((x & low7) + low7) | x | low7);
            return ((high >> 7) * 0x0102040810204080ULL) >> 56;
        };
        for (int k = 0; k < 8; ++k) {
            std::uint64_t v;
            std::memcpy(&v, p + 8 * k, 8);
            if constexpr (!kLittleEndian) v = std::byteswap(v);
            m.cr |= bits(v, '\r') << (8 * k);
            m.lf |= bits(v, '\n') << (8 * k);
            if constexpr (Items) {
                m.comma |= bits(v, ',') << (8 * k);
                m.quote |= bits(v, '"') << (8 * k);
            }
        }
#endif
        out[b] = m;
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TV_MARKERS_AVX2 1
// Bit i set when byte i of lo:hi equals the byte of c.
[[gnu::target("avx2")]] inline std::uint64_t equalBytes(__m256i lo, __m256i hi, __m256i c) {
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c))))
           | std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)))) << 32;
}

template <bool Items>
[[gnu::target("avx2")]] void findBytesAvx2(const char *p, std::size_t blocks, Masks *out) {
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
    const __m256i comma = _mm256_set1_epi8(','), quote = _mm256_set1_epi8('"');
    for (std::size_t b = 0; b < blocks; ++b, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        Masks m;
        m.cr = equalBytes(lo, hi, cr);
        m.lf = equalBytes(lo, hi, lf);
        if constexpr (Items) {
            m.comma = equalBytes(lo, hi, comma);
            m.quote = equalBytes(lo, hi, quote);
        }
        out[b] = m;
    }
}
#endif

template <bool Items>
void findBytes(const char *p, std::size_t blocks, Masks *out) {
#ifdef TV_MARKERS_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return findBytesAvx2<Items>(p, blocks, out);
#endif
    findBytesPortable<Items>(p, blocks, out);
}

// The number of bits set. std::popcount() is a library call on processors
// taken as having no instruction for it (the x86-64 baseline).
inline int bitCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
}

constexpr std::size_t kStopped = ~std::size_t(0);

// Walks the bytes [from, to) span by span: a span ends at an LF, at a CR
// that no LF follows, and, when `Items`, at a comma; f(start, end) gets
// each one, `end` being the position of the byte that ends it, or `to` for
// a last span without end. A span that a CR LF ends thus ends at the LF and
// holds the CR. `from` must start a span (the start of the bytes, or the
// byte after a span's end), and s[to] must be readable.
//
// With `Items`, the walk stops at the first span that is empty (one that
// starts at a CR, an LF or a comma: a blank line, two commas in a row, a
// comma at the end of a line) or that starts with a double quote, and
// returns where that span starts; otherwise it returns `to`, or kStopped
// when f returned false.
//
// The bytes are read 64 at a time, their span ends found with a few
// vector instructions and written down for some 2 KB; then f is called in
// a plain loop over them, which the processor predicts well. f is taken by
// value, so that what it holds stays in registers.
template <bool Items, class F>
std::size_t forEachSpan(const char *s, std::size_t from, std::size_t to, F f) {
    constexpr std::size_t kBlocks = 32;
    std::uint32_t ends[kBlocks * 64 + 16]; // offsets from the batch's start
    std::size_t start = from;
    std::uint64_t startsCarry = 1; // a span starts at `from`
    Masks masks[kBlocks];
    for (std::size_t batch = from; batch < to; batch += kBlocks * 64) {
        const std::size_t batchEnd = std::min(to, batch + kBlocks * 64);
        const std::size_t blocks = (batchEnd - batch + 63) / 64;
        const std::size_t full = (batchEnd - batch) / 64;
        findBytes<Items>(s + batch, full, masks);
        if (full < blocks) {
            char tail[64] = {}; // zero bytes end no span
            std::memcpy(tail, s + batch + 64 * full, batchEnd - batch - 64 * full);
            findBytes<Items>(tail, 1, masks + full);
        }
        std::size_t count = 0;
        std::size_t stopAt = kStopped; // where an empty or quoted span starts
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t base = batch + 64 * b;
            const Masks &m = masks[b];
            const bool lfNext = to - base > 64 && s[base + 64] == '\n'; // the byte after these 64 is an LF
            const std::uint64_t crBeforeLf = m.cr & ((m.lf >> 1) | (std::uint64_t(lfNext) << 63));
            std::uint64_t bits = m.comma | m.lf | (m.cr & ~crBeforeLf);
            if constexpr (Items) {
                const std::uint64_t starts = (bits << 1) | startsCarry;
                startsCarry = bits >> 63;
                const std::uint64_t special = starts & (m.cr | m.lf | m.comma | m.quote);
                if (special) {
                    const int at = std::countr_zero(special);
                    bits &= (std::uint64_t(1) << at) - 1; // the spans before it
                    stopAt = base + std::size_t(at);
                }
            }
            // Written eight at a time, whether there are so many or not,
            // without a branch: the bit or-ed in keeps the count of
            // trailing zeros from taking one for a zero word (the values
            // past the n-th are left unused).
            const auto offset = std::uint32_t(base - batch);
            const int n = bitCount(bits);
            std::uint32_t *out = ends + count;
            for (int k = 0; k < n; k += 8) {
                for (int j = 0; j < 8; ++j) {
                    out[k + j] = offset + std::uint32_t(std::countr_zero(bits | (std::uint64_t(1) << 63)));
                    bits &= bits - 1;
                }
            }
            count += std::size_t(n);
            if (stopAt != kStopped) break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t end = batch + ends[i];
            if (!f(start, end)) return kStopped;
            start = end + 1;
        }
        if (stopAt != kStopped) return stopAt;
    }
    if (start < to && !f(start, to)) return kStopped;
    return to;
}

// The first CR or LF (or comma, when `commas`) at or after i, or n.
std::size_t scalarEnd(const char *s, std::size_t i, std::size_t n, bool commas) {
    for (; i < n; ++i)
        if (s[i] == '\r' || s[i] == '\n' || (commas && s[i] == ',')) return i;
    return n;
}

// Calls f(offset, length) for each item of a dictionary list of `n` bytes
// (s[n] readable) up to its first empty one, as the item reading of text
// files defines them: a comma or a line end (CR LF, LF or CR) ends an item;
// an item that starts with a double quote runs to the next quote on its
// line, without the quotes, and the rest up to the next comma or line end
// is dropped; a blank line and two commas in a row give an empty item, and
// so does a comma at the end of a line. Stops early when f returns false.
// An item that a CR LF ends comes with the CR: see withoutCr().
template <class F>
void forEachItem(const char *s, std::size_t n, F f) {
    std::size_t at = 0;
    while (true) {
        at = forEachSpan<true>(s, at, n, [f](std::size_t start, std::size_t end) mutable { return f(start, end - start); });
        if (at >= n || s[at] != '"') return; // the end, or an empty item
        // A quoted item.
        const std::size_t from = at + 1;
        const std::size_t lineEnd = scalarEnd(s, from, n, false);
        const void *q = std::memchr(s + from, '"', lineEnd - from);
        const std::size_t stop = q ? std::size_t(static_cast<const char *>(q) - s) : lineEnd;
        const std::size_t end = q ? scalarEnd(s, stop + 1, n, true) : lineEnd;
        if (stop == from) return; // empty
        if (!f(from, stop - from) || end >= n) return;
        at = end + 1;
        if (at < n && s[end] == '\r' && s[at] == '\n') ++at; // CR LF is one line end
    }
}

// The length of an item of forEachItem() without the CR of a CR LF
// (`len` > 0, s[off + len] readable). No item holds a CR otherwise.
inline std::size_t withoutCr(const char *s, std::size_t off, std::size_t len) {
    return len - std::size_t((s[off + len - 1] == '\r') & (s[off + len] == '\n'));
}

// Calls f(offset, length, next) for each line of `n` bytes (s[n] readable;
// CR LF, LF or CR ends one; a last line without an end counts), `next`
// being where the following line starts (n after the last line). Stops
// early when f returns false.
template <class F>
void forEachLine(const char *s, std::size_t n, F f) {
    forEachSpan<false>(s, 0, n, [s, n, f](std::size_t start, std::size_t end) mutable {
        const std::size_t len = end - start - std::size_t(end < n && s[end] == '\n' && end > start && s[end - 1] == '\r');
        return f(start, len, std::min(end + 1, n));
    });
}

using Key = detail::ByteIndex::Key;

// Checks for a stop request once every so many steps of a long loop.
constexpr std::size_t kStopCheckEvery = 1 << 15;

// The items of a list's `n` bytes, or nothing when `stop` was requested
// meanwhile (`stopped` then set).
std::vector<Key> listItems(const char *s, std::size_t n, const std::stop_token &stop, bool &stopped) {
    std::vector<Key> items;
    items.reserve(n / 8 + 1);
    stopped = false;
    forEachItem(s, n, [&](std::size_t off, std::size_t len) {
        if (items.size() % kStopCheckEvery == 0 && stop.stop_requested()) {
            stopped = true;
            return false;
        }
        items.push_back(Key{std::uint32_t(off), std::uint32_t(withoutCr(s, off, len))});
        return true;
    });
    return items;
}

// The line that starts at `at` of `n` bytes, decoded (empty when the
// bytes end there).
QString lineAt(const char *s, std::size_t n, std::size_t at) {
    if (at >= n) return QString();
    const std::size_t end = scalarEnd(s, at, n, false);
    return decode1252(QByteArrayView(s + at, qsizetype(end - at)));
}

} // namespace

namespace detail {

bool ByteIndex::build(const char *data, std::vector<Key> keys, const std::stop_token &stop) {
    start_.clear();
    entries_.clear();
    shift_ = 64;
    const std::size_t n = keys.size();
    // About eight keys a bucket: the bucket counts stay in the processor's
    // cache while they are filled, and a lookup reads one short run.
    int bits = 0;
    while ((std::size_t(1) << bits) < n / 8) ++bits;
    const int shift = 64 - bits;
    const std::size_t buckets = std::size_t(1) << bits;
    auto bucketOf = [&](std::uint64_t h) { return bits ? std::size_t(h >> shift) : std::size_t(0); };
    std::vector<std::uint64_t> hashes(n);
    std::vector<std::uint32_t> start(buckets + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (k % kStopCheckEvery == 0 && stop.stop_requested()) return false;
        const std::uint64_t h = hashBytes(data + keys[k].off, keys[k].len);
        hashes[k] = h;
        ++start[bucketOf(h) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    std::vector<Entry> entries(n);
    // In key order, so that within a bucket a later key comes later.
    for (std::size_t k = 0; k < n; ++k) {
        if (k % kStopCheckEvery == 0 && stop.stop_requested()) return false;
        const std::uint64_t h = hashes[k];
        entries[fill[bucketOf(h)]++] = Entry{std::uint32_t(h), keys[k].off, keys[k].len, std::uint32_t(k)};
    }
    start_ = std::move(start);
    entries_ = std::move(entries);
    shift_ = shift;
    return true;
}

std::int64_t ByteIndex::findLast(const char *data, const char *p, std::uint32_t len) const {
    if (entries_.empty()) return -1;
    const std::uint64_t h = hashBytes(p, len);
    const std::size_t b = shift_ < 64 ? std::size_t(h >> shift_) : 0;
    for (std::uint32_t e = start_[b + 1]; e > start_[b]; --e) {
        const Entry &entry = entries_[e - 1];
        if (entry.tag == std::uint32_t(h) && entry.len == len && std::memcmp(data + entry.off, p, len) == 0)
            return entry.key;
    }
    return -1;
}

WordSet::WordSet(const QStringList &words) {
    for (const QString &w : words) {
        WordKey k = WordKey::of(w);
        if (k.valid && find(k) < 0) {
            positions_.emplace(std::string_view(k.bytes.constData(), k.len), int(keys_.size()));
            keys_.push_back(std::move(k)); // moving keeps the bytes where the view points
        }
    }
    for (const WordKey &k : keys_) {
        addToFilter(k.bytes.constData(), k.len);
        // In a pass, an item that a CR LF ends holds the CR.
        QByteArray withCr = k.bytes.left(k.len) + '\r';
        pad(withCr);
        addToFilter(withCr.constData(), k.len + 1);
    }
}

void WordSet::addToFilter(const char *p, std::uint32_t len) {
    const std::uint64_t slot = quickHash(p, len) >> (64 - kFilterBits);
    filter_[slot / 64] |= std::uint64_t(1) << (slot % 64);
}

int WordSet::find(const char *p, std::uint32_t len) const {
    const auto it = positions_.find(std::string_view(p, len));
    return it == positions_.end() ? -1 : it->second;
}

bool BuildOnce::run(const std::function<bool(const std::stop_token &)> &work, const std::stop_token &stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        const int state = state_.load(std::memory_order_relaxed);
        if (state == kDone) return true;
        if (state == kIdle) break;
        // Another thread runs it: wait until it is done or gives up.
        if (!changed_.wait(lock, stop, [&] { return state_.load(std::memory_order_relaxed) != kRunning; }))
            return false;
    }
    state_.store(kRunning, std::memory_order_relaxed);
    lock.unlock();
    bool done = false;
    try {
        done = work(stop);
    } catch (...) {
        lock.lock();
        state_.store(kIdle, std::memory_order_relaxed);
        changed_.notify_all();
        throw;
    }
    lock.lock();
    state_.store(done ? kDone : kIdle, std::memory_order_release);
    changed_.notify_all();
    return done;
}

} // namespace detail

WordList::WordList(QByteArray bytes) : bytes_(std::move(bytes)) { pad(bytes_); }

bool WordList::buildIndex(const std::stop_token &stop) const {
    if (built_.done()) return true;
    return built_.run(
        [this](const std::stop_token &st) {
            bool stopped = false;
            std::vector<Key> items = listItems(bytes_.constData(), std::size_t(bytes_.size()) - kPad, st, stopped);
            return !stopped && index_.build(bytes_.constData(), std::move(items), st);
        },
        stop);
}

std::size_t WordList::size() const {
    buildIndex();
    return index_.size();
}

detail::WordKey detail::WordKey::of(QStringView word) {
    WordKey k;
    if (word.isEmpty()) return k;
    k.bytes = encode1252(word);
    if (decode1252(k.bytes) != word) return k;
    k.len = std::uint32_t(k.bytes.size());
    pad(k.bytes);
    k.valid = true;
    return k;
}

bool WordList::contains(const detail::WordKey &key) const {
    if (!key.valid) return false;
    buildIndex();
    return index_.findLast(bytes_.constData(), key.bytes.constData(), key.len) >= 0;
}

std::vector<bool> WordList::find(const detail::WordSet &words) const {
    std::vector<bool> found(words.size(), false);
    if (words.size() == 0) return found;
    const char *const s = bytes_.constData();
    const detail::WordSet *const set = &words;
    std::vector<bool> *const out = &found;
    forEachItem(s, std::size_t(bytes_.size()) - kPad, [s, set, out](std::size_t off, std::size_t len) {
        if (set->mayHold(s + off, std::uint32_t(len))) {
            const int i = set->find(s + off, std::uint32_t(withoutCr(s, off, len)));
            if (i >= 0) (*out)[std::size_t(i)] = true;
        }
        return true;
    });
    return found;
}

HintFile::HintFile(QByteArray bytes) : bytes_(std::move(bytes)) { pad(bytes_); }

bool HintFile::buildIndex(const std::stop_token &stop) const {
    if (built_.done()) return true;
    return built_.run(
        [this](const std::stop_token &st) {
            const char *s = bytes_.constData();
            lines_.clear();
            forEachLine(s, std::size_t(bytes_.size()) - kPad, [&](std::size_t off, std::size_t len, std::size_t) {
                lines_.push_back(Key{std::uint32_t(off), std::uint32_t(len)});
                return true;
            });
            const std::size_t n = lines_.size();
            std::vector<Key> keys;
            wordLineAt_.clear();
            everyLineAt_.clear();
            // Word lines 0, 2, 4, ... up to the first empty one.
            for (std::size_t m = 0; m < n && lines_[m].len > 0; m += 2) {
                keys.push_back(lines_[m]);
                wordLineAt_.push_back(std::uint32_t(m));
            }
            if (!wordLines_.build(s, std::move(keys), st)) return false;
            keys.clear();
            // Every line up to the first empty one.
            for (std::size_t m = 0; m < n && lines_[m].len > 0; ++m) {
                keys.push_back(lines_[m]);
                everyLineAt_.push_back(std::uint32_t(m));
            }
            return everyLine_.build(s, std::move(keys), st);
        },
        stop);
}

std::optional<QString> HintFile::hint(const detail::WordKey &key, HintRule rule) const {
    if (!key.valid) return std::nullopt;
    buildIndex();
    const bool single = rule == HintRule::WordLines;
    const detail::ByteIndex &index = single ? wordLines_ : everyLine_;
    // The later hint wins: the last key equal to the word.
    const std::int64_t found = index.findLast(bytes_.constData(), key.bytes.constData(), key.len);
    if (found < 0) return std::nullopt;
    const std::size_t line = std::size_t((single ? wordLineAt_ : everyLineAt_)[std::size_t(found)]) + 1;
    // Past the end of the file there is no hint line: the hint is empty.
    if (line >= lines_.size()) return QString();
    const Key k = lines_[line];
    return decode1252(QByteArrayView(bytes_.constData() + k.off, k.len));
}

std::vector<HintFile::Found> HintFile::find(const detail::WordSet &words) const {
    std::vector<Found> found(words.size());
    if (words.size() == 0) return found;
    // Where the line after each word's last matching line starts.
    constexpr std::size_t none = ~std::size_t(0);
    std::vector<std::size_t> afterWordLine(words.size(), none), afterEveryLine(words.size(), none);
    const char *s = bytes_.constData();
    const std::size_t n = std::size_t(bytes_.size()) - kPad;
    bool wordLines = true, everyLine = true; // the searches still going
    std::size_t m = 0;
    forEachLine(s, n, [&](std::size_t off, std::size_t len, std::size_t next) {
        const bool wordLine = m++ % 2 == 0;
        if (len == 0) {
            everyLine = false; // an empty line ends the search of every line,
            if (wordLine) wordLines = false; // an empty word line that of the word lines
        } else if (everyLine || (wordLines && wordLine)) {
            const int i = words.mayHold(s + off, std::uint32_t(len)) ? words.find(s + off, std::uint32_t(len)) : -1;
            if (i >= 0) {
                if (everyLine) afterEveryLine[std::size_t(i)] = next;
                if (wordLines && wordLine) afterWordLine[std::size_t(i)] = next;
            }
        }
        return wordLines || everyLine;
    });
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (afterWordLine[i] != none) found[i].wordLines = lineAt(s, n, afterWordLine[i]);
        if (afterEveryLine[i] != none) found[i].everyLine = lineAt(s, n, afterEveryLine[i]);
    }
    return found;
}

QString markerListPath(MarkerList which) {
    static const char *const names[kMarkerLists] = {"ods5.txt", "ods6.txt", "ods7.txt", "vbi.txt", "inv.txt"};
    return QStringLiteral("listes/") + QLatin1String(names[int(which)]);
}

QString hintFilePath() { return QStringLiteral("infosouris.txt"); }

namespace {

MarkerFlags markersOfKey(const MarkerTables &t, const detail::WordKey &key) {
    MarkerFlags f;
    auto in = [&](MarkerList l) {
        const auto &list = t.lists[int(l)];
        return list && list->contains(key);
    };
    f.ods5 = in(MarkerList::Ods5);
    f.ods6 = in(MarkerList::Ods6);
    f.ods7 = in(MarkerList::Ods7);
    f.vbi = in(MarkerList::Vbi);
    f.inv = in(MarkerList::Inv);
    return f;
}

} // namespace

MarkerFlags MarkerTables::markersOf(QStringView word) const { return lookUp(word, HintRule::WordLines).markers; }

std::optional<QString> MarkerTables::hintOf(QStringView word, HintRule rule) const { return lookUp(word, rule).hint; }

WordInfo MarkerTables::lookUp(QStringView word, HintRule rule) const {
    const detail::WordKey key = detail::WordKey::of(word); // encoded once for the six files
    if (ahead) {
        const int i = ahead->words.find(key);
        if (i >= 0) return ahead->info(std::size_t(i), rule);
    }
    return WordInfo{markersOfKey(*this, key), hints ? hints->hint(key, rule) : std::nullopt};
}

// ---------------------------------------------------------------------------

namespace {

// What identifies a file's content without reading it.
struct Stamp {
    bool exists = false;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const Stamp &) const = default;
};

// `native`: the path as the system spells it (QFile::encodeName).
Stamp stampOf(const QString &path, const QByteArray &native) {
    Stamp s;
#ifdef Q_OS_UNIX
    (void)path;
    struct stat st;
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
#else
    (void)native;
    const QFileInfo info(path);
    if (!info.isFile()) return s;
    s.exists = true;
    s.size = info.size();
    s.mtimeNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    s.ctimeNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

// File times are coarse (a few milliseconds, up to seconds on some file
// systems): a file written within this margin of our reading could be
// written again with the same size and times, so it is read again until it
// is older. Later writes to an older file change its modification time.
constexpr qint64 kRacyMarginNs = 2'000'000'000;

// Below this many bytes to read or pass over, threads cost more than they save.
constexpr qint64 kParallelFrom = 1 << 20;

} // namespace

struct MarkerLibrary::Entry {
    QString path;
    QByteArray native;
    Stamp stamp;
    bool trusted = false; // the stamp was taken long enough after the last change
    std::shared_ptr<const void> table;
};

MarkerLibrary::MarkerLibrary(QString folder)
    : folder_(std::move(folder)), entries_(new Entry[kMarkerLists + 1]) {
    for (int k = 0; k <= kMarkerLists; ++k) {
        entries_[k].path = joinPath(folder_, k == kMarkerLists ? hintFilePath() : markerListPath(MarkerList(k)));
        entries_[k].native = QFile::encodeName(entries_[k].path);
    }
}

MarkerLibrary::~MarkerLibrary() = default;

MarkerTables MarkerLibrary::tables(const QStringList &words) {
    constexpr int kFiles = kMarkerLists + 1; // the five lists, then the hint file
    auto list = [&](int k) { return std::static_pointer_cast<const WordList>(entries_[k].table); };
    auto hintFile = [&] { return std::static_pointer_cast<const HintFile>(entries_[kMarkerLists].table); };
    auto hasIndex = [&](int k) { return k == kMarkerLists ? hintFile()->hasIndex() : list(k)->hasIndex(); };

    Stamp stamps[kFiles];
    bool stale[kFiles];
    for (int k = 0; k < kFiles; ++k) {
        const Entry &e = entries_[k];
        stamps[k] = stampOf(e.path, e.native);
        stale[k] = !(e.table && e.trusted && stamps[k] == e.stamp);
    }
    // The files to pass over for the words: those read now and those whose
    // index is not built yet. The words are encoded only then.
    bool pass[kFiles];
    bool anyPass = false;
    for (int k = 0; k < kFiles; ++k) {
        pass[k] = !words.isEmpty() && (stale[k] || !hasIndex(k));
        anyPass = anyPass || pass[k];
    }
    std::shared_ptr<detail::FoundAhead> ahead;
    if (anyPass) {
        ahead = std::make_shared<detail::FoundAhead>(words);
        if (ahead->words.size() == 0) std::fill(std::begin(pass), std::end(pass), false); // no valid word
    }
    std::vector<bool> inList[kMarkerLists];
    std::vector<HintFile::Found> hintsFound;

    auto reload = [&](int k) {
        Entry &e = entries_[k];
        const qint64 readAtNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
        QByteArray bytes;
        if (!stamps[k].exists || !readPadded(e.path, stamps[k].size, bytes)) bytes.clear(); // missing or unreadable: empty
        // The stamp of what was read: taken again in case the file changed meanwhile.
        const Stamp after = stampOf(e.path, e.native);
        e.stamp = after;
        e.trusted = after == stamps[k] && readAtNs - after.mtimeNs > kRacyMarginNs;
        if (k == kMarkerLists)
            e.table = std::make_shared<const HintFile>(std::move(bytes));
        else
            e.table = std::make_shared<const WordList>(std::move(bytes));
    };
    // One file's share of the work: read it if it changed, pass over it for
    // the words if it has no index.
    auto work = [&](int k) {
        if (stale[k]) reload(k);
        if (!pass[k]) return;
        if (k == kMarkerLists)
            hintsFound = hintFile()->find(ahead->words);
        else
            inList[k] = list(k)->find(ahead->words);
    };

    std::vector<int> tasks;
    qint64 bytes = 0;
    for (int k = 0; k < kFiles; ++k) {
        if (stale[k] || pass[k]) {
            tasks.push_back(k);
            bytes += std::max<qint64>(stamps[k].size, 0);
        }
    }
    // Large files are read and passed over side by side, each by one
    // thread, the largest first; each thread has its own entries.
    std::sort(tasks.begin(), tasks.end(), [&](int a, int b) { return stamps[a].size > stamps[b].size; });
    // Asked once: the system reads it from a file each time.
    static const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    const int threads = std::min<int>(int(tasks.size()), cores);
    if (threads > 1 && bytes > kParallelFrom) {
        std::atomic<std::size_t> nextTask{0};
        auto worker = [&] {
            for (std::size_t i; (i = nextTask.fetch_add(1)) < tasks.size();) work(tasks[i]);
        };
        std::vector<std::thread> helpers;
        for (int i = 1; i < threads; ++i) helpers.emplace_back(worker);
        worker();
        for (std::thread &th : helpers) th.join();
    } else {
        for (int k : tasks) work(k);
    }
    int reads = 0, passes = 0;
    for (int k = 0; k < kFiles; ++k) {
        reads += stale[k];
        passes += pass[k];
    }
    lastReads_ = reads;
    lastPasses_ = passes;

    MarkerTables t;
    for (int k = 0; k < kMarkerLists; ++k) t.lists[k] = list(k);
    t.hints = hintFile();
    if (passes > 0) {
        // The words' answers: from the pass where there was one, from the index elsewhere.
        const detail::WordSet &set = ahead->words;
        ahead->answers.resize(set.size());
        for (std::size_t i = 0; i < set.size(); ++i) {
            detail::FoundAhead::Answer &a = ahead->answers[i];
            const detail::WordKey &key = set.key(i);
            bool *flag[kMarkerLists] = {&a.markers.ods5, &a.markers.ods6, &a.markers.ods7, &a.markers.vbi,
                                        &a.markers.inv};
            for (int k = 0; k < kMarkerLists; ++k) *flag[k] = pass[k] ? bool(inList[k][i]) : t.lists[k]->contains(key);
            if (pass[kMarkerLists]) {
                a.wordLines = std::move(hintsFound[i].wordLines);
                a.everyLine = std::move(hintsFound[i].everyLine);
            } else {
                a.wordLines = t.hints->hint(key, HintRule::WordLines);
                a.everyLine = t.hints->hint(key, HintRule::EveryLine);
            }
        }
        t.ahead = std::move(ahead);
    }
    if (reads > 0) {
        // The indexes for the next corrections, built in the background.
        // Replacing the thread stops the one indexing older tables (their
        // indexes are left to whoever needs them).
        indexer_ = std::jthread([t](std::stop_token stop) {
            for (const auto &l : t.lists)
                if (!l->buildIndex(stop)) return;
            t.hints->buildIndex(stop);
        });
    }
    return t;
}

void MarkerLibrary::waitForIndexes() {
    if (indexer_.joinable()) indexer_.join();
}

} // namespace tv
