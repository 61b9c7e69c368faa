#pragma once
// Markers and hints shown after a correction.
//
// Five dictionary lists under listes/ mark the expected words: those that
// entered the official word list in January 2008 (ods5.txt), 2012
// (ods6.txt) and 2016 (ods7.txt), verbs whose past participle is invariable
// (vbi.txt) and invariable words (inv.txt). infosouris.txt gives some words
// a hint: pairs of lines, a word line then its hint line.
//
// The way in: MarkerLibrary::tables() before each correction, then
// MarkerTables::lookUp() for each word the correction shows.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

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

// One dictionary list. It is read item by item (a comma or a line end ends
// an item, a quoted item loses its quotes) and its first empty item, a
// blank line for instance, ends it: the words after it are never found.
class WordList {
public:
    WordList() = default;
    explicit WordList(QByteArray bytes);
    // Not copied: the set holds views of the bytes.
    WordList(const WordList &) = delete;
    WordList &operator=(const WordList &) = delete;

    // Exact comparison: same characters, case counts. An empty word is never found.
    bool contains(QStringView word) const;
    // How many different words the list holds.
    qsizetype size() const { return words_.size(); }

private:
    QByteArray bytes_;           // the file as read (Windows-1252)
    QSet<QByteArrayView> words_; // views of bytes_
};

// The hint file: each word's hint under each rule. When a word occurs
// twice, the later hint wins; a word on the file's last line has an empty hint.
class HintFile {
public:
    HintFile() = default;
    explicit HintFile(QByteArray bytes);
    HintFile(const HintFile &) = delete;
    HintFile &operator=(const HintFile &) = delete;

    // Set when the word has a hint (possibly empty).
    std::optional<QString> hint(QStringView word, HintRule rule) const;

private:
    QByteArray bytes_;
    // Word line -> hint line, both views of bytes_.
    QHash<QByteArrayView, QByteArrayView> wordLines_, everyLine_;
};

// What the files say about one word.
struct WordInfo {
    MarkerFlags markers;
    std::optional<QString> hint; // set when the word has a hint (possibly empty)
};

// The six files as read at one moment. Cheap to copy (shared, immutable);
// a default one holds no word.
struct MarkerTables {
    std::shared_ptr<const WordList> lists[kMarkerLists];
    std::shared_ptr<const HintFile> hints;

    WordInfo lookUp(QStringView word, HintRule rule) const;
    MarkerFlags markersOf(QStringView word) const;
    std::optional<QString> hintOf(QStringView word, HintRule rule) const;
};

// The six files of a data folder, read again only when they change, so
// that an edited file takes effect at the next correction while an
// unchanged one costs a look at its size, times and inode. A missing or
// unreadable file is empty.
class MarkerLibrary {
public:
    // `folder`: the data folder (empty: the current folder).
    explicit MarkerLibrary(QString folder = QString());

    // The tables as the files are now. Never fails.
    MarkerTables tables();
    // How many files the last call to tables() read again (for tests).
    int lastReads() const { return lastReads_; }

private:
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
    struct File {
        QString path;
        bool read = false;
        Stamp stamp;          // as it was when read
        bool settled = false; // read long enough after its last change to trust the stamp
    };
    static constexpr int kFiles = kMarkerLists + 1; // the five lists, then the hint file
    static Stamp stampOf(const QString &path);
    void reread(int k, const Stamp &before);

    File files_[kFiles];
    MarkerTables current_;
    int lastReads_ = 0;
};

} // namespace tv
