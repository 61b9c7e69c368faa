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
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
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
    void build(const char *data, std::vector<Key> keys);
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
} // namespace detail

// One dictionary list: its words kept as the file's bytes (Windows-1252)
// with a hash index over them.
class WordList {
public:
    WordList() = default;
    // The items of the file's bytes up to the first empty one.
    explicit WordList(QByteArray bytes);
    // Exact comparison: same characters, case counts. An empty word is never found.
    bool contains(QStringView word) const { return contains(detail::WordKey::of(word)); }
    bool contains(const detail::WordKey &key) const;
    std::size_t size() const { return index_.size(); }

private:
    QByteArray bytes_;
    detail::ByteIndex index_;
};

// The hint file: for each rule, each word's hint (when a word occurs twice,
// the later hint wins). A word on the file's last line has an empty hint.
class HintFile {
public:
    HintFile() = default;
    explicit HintFile(QByteArray bytes);
    std::optional<QString> hint(QStringView word, HintRule rule) const {
        return hint(detail::WordKey::of(word), rule);
    }
    std::optional<QString> hint(const detail::WordKey &key, HintRule rule) const;

private:
    QByteArray bytes_;
    std::vector<detail::ByteIndex::Key> lines_;
    // The word lines of each rule; the hint of the word at line m is line m + 1.
    detail::ByteIndex wordLines_, everyLine_;
    std::vector<std::uint32_t> wordLineAt_, everyLineAt_; // line index of each key
};

// What the files say about one word.
struct WordInfo {
    MarkerFlags markers;
    std::optional<QString> hint; // set when the word has a hint (possibly empty)
};

// The six files as read at one moment. Cheap to copy (shared, immutable).
struct MarkerTables {
    std::shared_ptr<const WordList> lists[kMarkerLists];
    std::shared_ptr<const HintFile> hints;

    MarkerFlags markersOf(QStringView word) const;
    std::optional<QString> hintOf(QStringView word, HintRule rule) const;
    WordInfo lookUp(QStringView word, HintRule rule) const;
};

// The six files of a data folder, read again only when they change, so
// that an edited file takes effect at the next correction while an
// unchanged one costs a look at its size, times and inode.
class MarkerLibrary {
public:
    // `folder`: the data folder (empty: the current folder).
    explicit MarkerLibrary(QString folder = QString());
    ~MarkerLibrary();
    MarkerLibrary(const MarkerLibrary &) = delete;
    MarkerLibrary &operator=(const MarkerLibrary &) = delete;

    // The tables as the files are now. Never fails: a missing or unreadable
    // file gives an empty table.
    MarkerTables tables();
    // How many files the last call to tables() read again (for tests).
    int lastReads() const { return lastReads_; }

private:
    struct Entry;
    QString folder_;
    std::unique_ptr<Entry[]> entries_; // five lists, then the hint file
    int lastReads_ = 0;
};

} // namespace tv
