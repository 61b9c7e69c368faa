#include "markers.h"

#include "common/cp1252.h"
#include "common/linefile.h"
#include "common/paths.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>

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

// A quick hash for short byte strings (words): eight bytes at a time.
std::uint64_t hashBytes(const char *p, std::uint32_t len) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL * (len + 1);
    while (len >= 8) {
        h = (h ^ load64(p)) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
        p += 8;
        len -= 8;
    }
    if (len > 0) {
        std::uint64_t t = 0;
        std::memcpy(&t, p, len);
        h = (h ^ t) * 0x94D049BB133111EBULL;
    }
    return mix(h);
}

// The word as the files spell it, or false when the code page cannot hold
// it (such a word is in no file).
bool wordBytes(QStringView word, QByteArray &out) {
    if (word.isEmpty()) return false;
    out = encode1252(word);
    return decode1252(out) == word;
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
            stop = end = delimiterFrom(i, true);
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

void ByteIndex::build(const char *data, const std::vector<Key> &keys,
                      const std::vector<std::int64_t> *values) {
    keys_.clear();
    values_.clear();
    std::size_t cap = 16;
    while (cap < keys.size() * 2) cap *= 2;
    slots_.assign(cap, 0);
    mask_ = cap - 1;
    keys_.reserve(keys.size());
    if (values) values_.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Key key = keys[k];
        const char *p = data + key.off;
        const std::uint64_t h = hashBytes(p, key.len);
        const std::uint64_t tag = h >> 32;
        std::uint64_t pos = h & mask_;
        while (true) {
            const std::uint64_t slot = slots_[pos];
            if (slot == 0) {
                keys_.push_back(key);
                if (values) values_.push_back((*values)[k]);
                slots_[pos] = (tag << 32) | std::uint64_t(keys_.size());
                break;
            }
            if ((slot >> 32) == tag) {
                const Key other = keys_[(slot & 0xFFFFFFFFu) - 1];
                if (other.len == key.len && std::memcmp(data + other.off, p, key.len) == 0) {
                    if (values) values_[(slot & 0xFFFFFFFFu) - 1] = (*values)[k]; // the later one wins
                    break;
                }
            }
            pos = (pos + 1) & mask_;
        }
    }
}

std::int64_t ByteIndex::find(const char *data, const char *p, std::uint32_t len) const {
    if (keys_.empty()) return -1;
    const std::uint64_t h = hashBytes(p, len);
    const std::uint64_t tag = h >> 32;
    for (std::uint64_t pos = h & mask_;; pos = (pos + 1) & mask_) {
        const std::uint64_t slot = slots_[pos];
        if (slot == 0) return -1;
        if ((slot >> 32) != tag) continue;
        const std::size_t k = (slot & 0xFFFFFFFFu) - 1;
        const Key key = keys_[k];
        if (key.len == len && std::memcmp(data + key.off, p, len) == 0)
            return values_.empty() ? 0 : values_[k];
    }
}

} // namespace detail

WordList::WordList(QByteArray bytes) : bytes_(std::move(bytes)) {
    index_.build(bytes_.constData(), listItems(bytes_), nullptr);
}

bool WordList::contains(QStringView word) const {
    QByteArray b;
    if (!wordBytes(word, b)) return false;
    return index_.find(bytes_.constData(), b.constData(), std::uint32_t(b.size())) >= 0;
}

HintFile::HintFile(QByteArray bytes) : bytes_(std::move(bytes)), lines_(fileLines(bytes_)) {
    const std::int64_t n = std::int64_t(lines_.size());
    std::vector<Key> keys;
    std::vector<std::int64_t> values;
    // Word lines 0, 2, 4, ... up to the first empty one; the hint is the next line.
    for (std::int64_t m = 0; m < n && lines_[m].len > 0; m += 2) {
        keys.push_back(lines_[m]);
        values.push_back(m + 1);
    }
    wordLines_.build(bytes_.constData(), keys, &values);
    keys.clear();
    values.clear();
    // Every line up to the first empty one.
    for (std::int64_t m = 0; m < n && lines_[m].len > 0; ++m) {
        keys.push_back(lines_[m]);
        values.push_back(m + 1);
    }
    everyLine_.build(bytes_.constData(), keys, &values);
}

std::optional<QString> HintFile::hint(QStringView word, HintRule rule) const {
    QByteArray b;
    if (!wordBytes(word, b)) return std::nullopt;
    const detail::ByteIndex &index = rule == HintRule::WordLines ? wordLines_ : everyLine_;
    const std::int64_t line = index.find(bytes_.constData(), b.constData(), std::uint32_t(b.size()));
    if (line < 0) return std::nullopt;
    // Past the end of the file there is no hint line: the hint is empty.
    if (line >= std::int64_t(lines_.size())) return QString();
    const Key k = lines_[std::size_t(line)];
    return decode1252(QByteArrayView(bytes_.constData() + k.off, k.len));
}

QString markerListPath(MarkerList which) {
    static const char *const names[kMarkerLists] = {"ods5.txt", "ods6.txt", "ods7.txt", "vbi.txt", "inv.txt"};
    return QStringLiteral("listes/") + QLatin1String(names[int(which)]);
}

QString hintFilePath() { return QStringLiteral("infosouris.txt"); }

MarkerFlags MarkerTables::markersOf(QStringView word) const {
    MarkerFlags f;
    auto in = [&](MarkerList l) {
        const auto &list = lists[int(l)];
        return list && list->contains(word);
    };
    f.ods5 = in(MarkerList::Ods5);
    f.ods6 = in(MarkerList::Ods6);
    f.ods7 = in(MarkerList::Ods7);
    f.vbi = in(MarkerList::Vbi);
    f.inv = in(MarkerList::Inv);
    return f;
}

std::optional<QString> MarkerTables::hintOf(QStringView word, HintRule rule) const {
    if (!hints) return std::nullopt;
    return hints->hint(word, rule);
}

WordInfo MarkerTables::lookUp(QStringView word, HintRule rule) const {
    return WordInfo{markersOf(word), hintOf(word, rule)};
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

Stamp stampOf(const QString &path) {
    Stamp s;
#ifdef Q_OS_UNIX
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
#else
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

} // namespace

struct MarkerLibrary::Entry {
    Stamp stamp;
    bool trusted = false; // the stamp was taken long enough after the last change
    std::shared_ptr<const void> table;
};

MarkerLibrary::MarkerLibrary(QString folder)
    : folder_(std::move(folder)), entries_(new Entry[kMarkerLists + 1]) {}

MarkerLibrary::~MarkerLibrary() = default;

MarkerTables MarkerLibrary::tables() {
    lastReads_ = 0;
    MarkerTables t;
    for (int k = 0; k <= kMarkerLists; ++k) {
        const bool isHints = k == kMarkerLists;
        const QString path = joinPath(folder_, isHints ? hintFilePath() : markerListPath(MarkerList(k)));
        Entry &e = entries_[k];
        const Stamp now = stampOf(path);
        if (!(e.table && e.trusted && now == e.stamp)) {
            const qint64 readAtNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
            QByteArray bytes;
            if (!now.exists || !readBytes(path, bytes)) bytes.clear(); // missing or unreadable: empty
            // The stamp of what was read: taken again in case the file changed meanwhile.
            const Stamp after = stampOf(path);
            e.stamp = after;
            e.trusted = after == now && readAtNs - after.mtimeNs > kRacyMarginNs;
            if (isHints)
                e.table = std::make_shared<const HintFile>(std::move(bytes));
            else
                e.table = std::make_shared<const WordList>(std::move(bytes));
            ++lastReads_;
        }
        if (isHints)
            t.hints = std::static_pointer_cast<const HintFile>(e.table);
        else
            t.lists[k] = std::static_pointer_cast<const WordList>(e.table);
    }
    return t;
}

} // namespace tv
