#include "markers.h"

#include "common/cp1252.h"
#include "common/linefile.h"
#include "common/paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstring>
#include <thread>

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

// The first comma, CR or LF at or after i, or n; eight bytes at a time.
inline std::size_t plainItemEnd(const char *s, std::size_t i, std::size_t n) {
    if constexpr (kLittleEndian) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t v = load64(s + i);
            const std::uint64_t m = zeroBytes(v ^ (ones * ',')) | zeroBytes(v ^ (ones * '\r'))
                                    | zeroBytes(v ^ (ones * '\n'));
            if (m) return i + std::size_t(std::countr_zero(m) / 8);
        }
    }
    for (; i < n; ++i)
        if (s[i] == ',' || s[i] == '\r' || s[i] == '\n') return i;
    return n;
}

using Key = detail::ByteIndex::Key;

// Item classes of a byte: 0 plain, 1 comma, 2 line end, 3 double quote.
struct ByteClasses {
    unsigned char c[256] = {};
    constexpr ByteClasses() {
        c[unsigned(',')] = 1;
        c[unsigned('\r')] = 2;
        c[unsigned('\n')] = 2;
        c[unsigned('"')] = 3;
    }
};
constexpr ByteClasses kClasses;

// The items of a dictionary list up to its first empty one, as the item
// reading of text files defines them: a comma or a line end (CR LF, LF or
// CR) ends an item; an item that starts with a double quote runs to the
// next quote on its line, without the quotes, and the rest up to the next
// comma or line end is dropped; a blank line and two commas in a row give
// an empty item, and so does a comma at the end of a line.
std::vector<Key> listItems(const QByteArray &bytes) {
    std::vector<Key> items;
    const char *s = bytes.constData();
    const std::size_t n = std::size_t(bytes.size());
    items.reserve(n / 8 + 1);
    std::size_t i = 0;
    auto delimiterFrom = [&](std::size_t k, bool commas) {
        // The first line end (or comma) at or after k, or n.
        while (k < n) {
            const unsigned char c = kClasses.c[(unsigned char)s[k]];
            if (c == 2 || (commas && c == 1)) break;
            ++k;
        }
        return k;
    };
    while (i < n) {
        // One item starts at i, inside a line.
        std::size_t start = i;
        std::size_t stop; // end of the item's text
        std::size_t end;  // the delimiter after the item: a comma, a line end, or n
        if (s[i] == '"') {
            const std::size_t lineEnd = delimiterFrom(i + 1, false);
            const void *q = std::memchr(s + i + 1, '"', lineEnd - i - 1);
            start = i + 1;
            if (!q) {
                stop = end = lineEnd;
            } else {
                stop = std::size_t(static_cast<const char *>(q) - s);
                end = delimiterFrom(stop + 1, true);
            }
        } else {
            stop = end = plainItemEnd(s, i, n);
        }
        if (stop == start) break; // an empty item ends the list
        items.push_back(Key{std::uint32_t(start), std::uint32_t(stop - start)});
        if (end >= n) break;
        i = end + 1;
        if (s[end] == ',') {
            // A comma at the end of a line or of the file gives an empty item.
            if (i >= n || kClasses.c[(unsigned char)s[i]] == 2) break;
        } else if (s[end] == '\r' && i < n && s[i] == '\n') {
            ++i; // CR LF is one line end
        }
    }
    return items;
}

// Every line of the file (CR LF, LF or CR ends one; a last line without an
// end counts), as spans.
std::vector<Key> fileLines(const QByteArray &bytes) {
    std::vector<Key> lines;
    const char *s = bytes.constData();
    const std::size_t n = std::size_t(bytes.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(Key{std::uint32_t(start), std::uint32_t(i - start)});
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.push_back(Key{std::uint32_t(start), std::uint32_t(n - start)});
    return lines;
}

} // namespace

namespace detail {

void ByteIndex::build(const char *data, std::vector<Key> keys) {
    const std::size_t n = keys.size();
    // About eight keys a bucket: the bucket counts stay in the processor's
    // cache while they are filled, and a lookup reads one short run.
    int bits = 0;
    while ((std::size_t(1) << bits) < n / 8) ++bits;
    shift_ = 64 - bits;
    const std::size_t buckets = std::size_t(1) << bits;
    auto bucketOf = [&](std::uint64_t h) { return bits ? std::size_t(h >> shift_) : std::size_t(0); };
    std::vector<std::uint64_t> hashes(n);
    start_.assign(buckets + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t h = hashBytes(data + keys[k].off, keys[k].len);
        hashes[k] = h;
        ++start_[bucketOf(h) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    entries_.resize(n);
    // In key order, so that within a bucket a later key comes later.
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t h = hashes[k];
        entries_[fill[bucketOf(h)]++] = Entry{std::uint32_t(h), keys[k].off, keys[k].len, std::uint32_t(k)};
    }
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

} // namespace detail

WordList::WordList(QByteArray bytes) : bytes_(std::move(bytes)) {
    std::vector<Key> items = listItems(bytes_);
    pad(bytes_);
    index_.build(bytes_.constData(), std::move(items));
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
    return key.valid && index_.findLast(bytes_.constData(), key.bytes.constData(), key.len) >= 0;
}

HintFile::HintFile(QByteArray bytes) : bytes_(std::move(bytes)), lines_(fileLines(bytes_)) {
    pad(bytes_);
    const std::size_t n = lines_.size();
    std::vector<Key> keys;
    // Word lines 0, 2, 4, ... up to the first empty one.
    for (std::size_t m = 0; m < n && lines_[m].len > 0; m += 2) {
        keys.push_back(lines_[m]);
        wordLineAt_.push_back(std::uint32_t(m));
    }
    wordLines_.build(bytes_.constData(), std::move(keys));
    keys.clear();
    // Every line up to the first empty one.
    for (std::size_t m = 0; m < n && lines_[m].len > 0; ++m) {
        keys.push_back(lines_[m]);
        everyLineAt_.push_back(std::uint32_t(m));
    }
    everyLine_.build(bytes_.constData(), std::move(keys));
}

std::optional<QString> HintFile::hint(const detail::WordKey &key, HintRule rule) const {
    if (!key.valid) return std::nullopt;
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

MarkerFlags MarkerTables::markersOf(QStringView word) const {
    return markersOfKey(*this, detail::WordKey::of(word));
}

std::optional<QString> MarkerTables::hintOf(QStringView word, HintRule rule) const {
    if (!hints) return std::nullopt;
    return hints->hint(word, rule);
}

WordInfo MarkerTables::lookUp(QStringView word, HintRule rule) const {
    const detail::WordKey key = detail::WordKey::of(word); // encoded once for the six files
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

// Below this many bytes to read, threads cost more than they save.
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

MarkerTables MarkerLibrary::tables() {
    constexpr int kFiles = kMarkerLists + 1; // the five lists, then the hint file
    Stamp stamps[kFiles];
    std::vector<int> stale;
    for (int k = 0; k < kFiles; ++k) {
        const Entry &e = entries_[k];
        stamps[k] = stampOf(e.path, e.native);
        if (!(e.table && e.trusted && stamps[k] == e.stamp)) stale.push_back(k);
    }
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
    // Large files are read and indexed side by side; each thread has its own entry.
    qint64 bytesToRead = 0;
    for (int k : stale) bytesToRead += std::max<qint64>(stamps[k].size, 0);
    if (stale.size() > 1 && bytesToRead > kParallelFrom) {
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < stale.size(); ++i) threads.emplace_back(reload, stale[i]);
        reload(stale[0]);
        for (std::thread &th : threads) th.join();
    } else {
        for (int k : stale) reload(k);
    }
    lastReads_ = int(stale.size());

    MarkerTables t;
    for (int k = 0; k < kMarkerLists; ++k) t.lists[k] = std::static_pointer_cast<const WordList>(entries_[k].table);
    t.hints = std::static_pointer_cast<const HintFile>(entries_[kMarkerLists].table);
    return t;
}

} // namespace tv
