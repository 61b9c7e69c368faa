#pragma once
// Markers and hints shown after a correction.
//
// Five dictionary lists under listes/ mark the expected words: those that
// entered the official word list in January 2008 (ods5.txt), 2012
// (ods6.txt) and 2016 (ods7.txt), verbs whose past participle is invariable
// (vbi.txt) and invariable words (inv.txt). infosouris.txt gives some words
// a hint: pairs of lines, a word line then its hint line.
//
// A dictionary list is read item by item (a comma or a line end ends an
// item, a quoted item loses its quotes) and its first empty item, a blank
// line for instance, ends it: the words after it are never found. A missing
// or unreadable file is an empty list.
//
// Both drill windows use these lookups; they differ only in how the hint
// file is searched (HintRule).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tv {

// The five markers of a word.
struct MarkerFlags {
    bool ods5 = false; // Image1, "Entré en janvier 2008"
    bool ods6 = false; // Image4, "Entré en janvier 2012"
    bool ods7 = false; // Image5, "Entré en janvier 2016"
    bool vbi = false;  // Image2, "Participe passé invariable !"
    bool inv = false;  // Image3, "Mot invariable !"
    bool any() const { return ods5 || ods6 || ods7 || vbi || inv; }
    bool operator==(const MarkerFlags &) const = default;
};

enum class MarkerList { Ods5, Ods6, Ods7, Vbi, Inv };
constexpr int kMarkerLists = 5;
// "listes/ods5.txt", ...; the hint file is "infosouris.txt".
QString markerListPath(MarkerList which);
QString hintFilePath();

// How the hint file is searched for a word.
enum class HintRule {
    // Single-solution window: only the word lines (lines 1, 3, 5, ...) are
    // compared, an empty word line ends the search; an empty hint line does not.
    WordLines,
    // Multi-solution window: every line is compared, hint lines included,
    // and the first empty line of the file ends the search.
    EveryLine,
};

namespace detail {
// A hash index over byte strings that lie in one buffer, built once from a
// known list of keys: the keys sorted into buckets by their hash (a counting
// sort, which walks memory in order and so builds quickly).
class ByteIndex {
public:
    struct Key {
        std::uint32_t off;
        std::uint32_t len;
    };
    // False when `stop` was requested before the end (the index is then empty).
    bool build(const char *data, std::vector<Key> keys, const std::stop_token &stop = {});
    // The position in the build's list of the last key equal to the `len`
    // bytes at `p`, or -1.
    std::int64_t findLast(const char *data, const char *p, std::uint32_t len) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t tag; // low half of the hash
        std::uint32_t off;
        std::uint32_t len;
        std::uint32_t key; // position in the build's list
    };
    std::vector<std::uint32_t> start_; // bucket b holds entries_[start_[b] .. start_[b + 1])
    std::vector<Entry> entries_;
    int shift_ = 64;
};

// A looked-up word as the files spell it (Windows-1252), padded for the
// hash; not valid when empty or when the code page cannot hold it (such a
// word is in no file).
struct WordKey {
    QByteArray bytes;
    std::uint32_t len = 0;
    bool valid = false;
    static WordKey of(QStringView word);
};

// A few words looked for in one pass over a file: each item or line of the
// file is tested against all of them at once. A quick filter on the length
// and first bytes turns away nearly every item before any comparison.
class WordSet {
public:
    // The valid words of `words`, each once.
    explicit WordSet(const QStringList &words);
    std::size_t size() const { return keys_.size(); }
    const WordKey &key(std::size_t i) const { return keys_[i]; }
    // Whether the `len` bytes at `p` (`len` > 0, 8 bytes readable at `p`)
    // may be one of the words, or one of them followed by a CR (the CR of a
    // CR LF, see markers.cpp). Inline, branch-free: a pass asks it for every
    // item. About one item in a thousand passes that is neither.
    bool mayHold(const char *p, std::uint32_t len) const {
        const std::uint64_t slot = quickHash(p, len) >> (64 - kFilterBits);
        return (filter_[slot / 64] >> (slot % 64)) & 1;
    }
    // The position of the word of `len` bytes at `p`, or -1.
    int find(const char *p, std::uint32_t len) const;
    int find(const WordKey &key) const { return key.valid ? find(key.bytes.constData(), key.len) : -1; }

private:
    // 32,768 bits (4 KB), which stay in the processor's first cache.
    static constexpr int kFilterBits = 15;
    // The first `k` bytes of eight loaded, k = 0 .. 8.
    static constexpr std::array<std::uint64_t, 9> kFirstBytes = [] {
        std::array<std::uint64_t, 9> m{};
        for (int k = 1; k <= 8; ++k)
            m[k] = std::endian::native == std::endian::little ? ~std::uint64_t(0) >> (64 - 8 * k)
                                                              : ~std::uint64_t(0) << (64 - 8 * k);
        return m;
    }();
    // A hash of the length and the first eight bytes (fewer when `len` is less).
    static std::uint64_t quickHash(const char *p, std::uint32_t len) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        v &= kFirstBytes[len < 8 ? len : 8];
        return (v ^ (std::uint64_t(len) << 56)) * 0x9E3779B97F4A7C15ULL;
    }
    void addToFilter(const char *p, std::uint32_t len);

    std::vector<WordKey> keys_;
    std::unordered_map<std::string_view, int> positions_; // views of keys_' bytes
    std::array<std::uint64_t, (std::size_t(1) << kFilterBits) / 64> filter_{};
};

// Work done once, by the first thread that needs it; a thread that needs it
// meanwhile waits for it. Work given up (its stop requested) stays to do.
class BuildOnce {
public:
    bool done() const { return state_.load(std::memory_order_acquire) == kDone; }
    // Runs `work` unless it is done or running; waits while another thread
    // runs it. `work` returns false when it gave up. True when done; false
    // only when `stop` was requested.
    bool run(const std::function<bool(const std::stop_token &)> &work, const std::stop_token &stop = {});

private:
    enum { kIdle, kRunning, kDone };
    std::atomic<int> state_{kIdle};
    std::mutex mutex_;
    std::condition_variable_any changed_;
};
} // namespace detail

// One dictionary list: its words kept as the file's bytes (Windows-1252).
// Lookups use a hash index over them, built at the first lookup or ahead of
// it by buildIndex(), from any thread; find() needs no index.
class WordList {
public:
    WordList() : WordList(QByteArray()) {}
    // The items of the file's bytes up to the first empty one.
    explicit WordList(QByteArray bytes);
    // Exact comparison: same characters, case counts. An empty word is never found.
    bool contains(QStringView word) const { return contains(detail::WordKey::of(word)); }
    bool contains(const detail::WordKey &key) const;
    std::size_t size() const;

    // Builds the index unless it is there; waits when another thread builds
    // it. False only when `stop` was requested.
    bool buildIndex(const std::stop_token &stop = {}) const;
    bool hasIndex() const { return built_.done(); }
    // Which of `words` the list holds (found[i] for words.key(i)), by one
    // pass over the bytes, without the index.
    std::vector<bool> find(const detail::WordSet &words) const;

private:
    QByteArray bytes_;
    mutable detail::BuildOnce built_;
    mutable detail::ByteIndex index_;
};

// The hint file: for each rule, each word's hint (when a word occurs twice,
// the later hint wins). A word on the file's last line has an empty hint.
// Its index is built as a word list's is.
class HintFile {
public:
    HintFile() : HintFile(QByteArray()) {}
    explicit HintFile(QByteArray bytes);
    std::optional<QString> hint(QStringView word, HintRule rule) const {
        return hint(detail::WordKey::of(word), rule);
    }
    std::optional<QString> hint(const detail::WordKey &key, HintRule rule) const;

    bool buildIndex(const std::stop_token &stop = {}) const;
    bool hasIndex() const { return built_.done(); }
    // The hints of `words` under both rules, by one pass over the lines,
    // without the index.
    struct Found {
        std::optional<QString> wordLines, everyLine;
    };
    std::vector<Found> find(const detail::WordSet &words) const;

private:
    QByteArray bytes_;
    mutable detail::BuildOnce built_;
    // Built with the index:
    mutable std::vector<detail::ByteIndex::Key> lines_;
    // The word lines of each rule; the hint of the word at line m is line m + 1.
    mutable detail::ByteIndex wordLines_, everyLine_;
    mutable std::vector<std::uint32_t> wordLineAt_, everyLineAt_; // line index of each key
};

// What the files say about one word.
struct WordInfo {
    MarkerFlags markers;
    std::optional<QString> hint; // set when the word has a hint (possibly empty)
};

namespace detail {
// What one pass over the files' bytes found for the words a correction is
// about to look up, for tables whose index was not built yet.
struct FoundAhead {
    explicit FoundAhead(const QStringList &words) : words(words) {}
    WordSet words;
    struct Answer {
        MarkerFlags markers;
        std::optional<QString> wordLines, everyLine; // the hint under each rule
    };
    std::vector<Answer> answers; // answers[i] for words.key(i)
    WordInfo info(std::size_t i, HintRule rule) const {
        return WordInfo{answers[i].markers, rule == HintRule::WordLines ? answers[i].wordLines : answers[i].everyLine};
    }
};
} // namespace detail

// The six files as read at one moment. Cheap to copy (shared, immutable).
struct MarkerTables {
    std::shared_ptr<const WordList> lists[kMarkerLists];
    std::shared_ptr<const HintFile> hints;
    // The words given to MarkerLibrary::tables(), already answered when some
    // table had no index yet; other words use the indexes.
    std::shared_ptr<const detail::FoundAhead> ahead;

    MarkerFlags markersOf(QStringView word) const;
    std::optional<QString> hintOf(QStringView word, HintRule rule) const;
    WordInfo lookUp(QStringView word, HintRule rule) const;
};

// The six files of a data folder, read again only when they change, so
// that an edited file takes effect at the next correction while an
// unchanged one costs a look at its size, times and inode.
//
// Indexing five lists of some 400,000 words takes several times as long as
// reading them, while a correction looks up some thirty words. So the words
// about to be looked up are answered by one pass over the bytes of the
// files just read, and the indexes that later corrections use are built by
// a thread in the background. A lookup that needs an index before it is
// ready waits for it (or builds it).
class MarkerLibrary {
public:
    // `folder`: the data folder (empty: the current folder).
    explicit MarkerLibrary(QString folder = QString());
    ~MarkerLibrary();
    MarkerLibrary(const MarkerLibrary &) = delete;
    MarkerLibrary &operator=(const MarkerLibrary &) = delete;

    // The tables as the files are now. Never fails: a missing or unreadable
    // file gives an empty table. `words`: those about to be looked up,
    // answered ahead when a table has no index yet.
    MarkerTables tables(const QStringList &words = {});
    // How many files the last call to tables() read again (for tests).
    int lastReads() const { return lastReads_; }
    // How many files the last call to tables() passed over for its words
    // because they had no index yet (for tests and measures).
    int lastPasses() const { return lastPasses_; }
    // Waits until the background indexing is done (for tests and measures).
    void waitForIndexes();

private:
    struct Entry;
    QString folder_;
    std::unique_ptr<Entry[]> entries_; // five lists, then the hint file
    int lastReads_ = 0;
    int lastPasses_ = 0;
    // Builds the indexes of the tables read last. Declared last: it is
    // stopped and joined before the rest goes.
    std::jthread indexer_;
};

} // namespace tv
