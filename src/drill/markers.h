#pragma once
// Markers and hints shown after a correction.
//
// Five dictionary lists under listes/ mark the expected words: those that
// entered the official word list in January 2008 (ods5.txt), 2012
// (ods6.txt) and 2016 (ods7.txt), verbs whose past participle is invariable
// (vbi.txt) and invariable words (inv.txt). infosouris.txt gives some words
// a hint: pairs of lines, a word line then its hint line.
//
// The way in: MarkerLibrary::tables(words) before each correction, with
// every word the correction may show, then MarkerTables::lookUp() for each
// of them. A correction shows a few dozen words: each file is searched for
// those words alone, in one pass over its bytes, and nothing else is kept.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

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

// The six files' bytes (Windows-1252), as read at one moment; a missing
// file is empty.
//
// A dictionary list is read item by item (a comma or a line end ends an
// item, a quoted item loses its quotes) and its first empty item, a blank
// line for instance, ends it: the words after it are never found. Words
// compare exactly: same characters, case counts.
//
// In the hint file, the hint of a word is the line after it (empty past the
// end of the file); when a word occurs twice, the later hint wins.
struct MarkerFiles {
    QByteArray lists[kMarkerLists]; // in the order of MarkerList
    QByteArray hints;
};

// The items of a dictionary list, in order, up to its end.
QList<QByteArrayView> listItems(QByteArrayView list);

// What the files say about one word.
struct WordInfo {
    MarkerFlags markers;
    std::optional<QString> hint; // set when the word has a hint (possibly empty)
};

// What the files say about the words a correction asked for. Only those
// words are known: any other word gets no marker and no hint. A default
// one knows no word.
class MarkerTables {
public:
    MarkerTables() = default;
    // Searches each file for `words` in one pass over its bytes, the six
    // files side by side. An empty word, or one the code page cannot
    // hold, is in no file.
    MarkerTables(const MarkerFiles &files, const QStringList &words);

    WordInfo lookUp(QStringView word, HintRule rule) const;
    MarkerFlags markersOf(QStringView word) const;
    std::optional<QString> hintOf(QStringView word, HintRule rule) const;

private:
    QHash<QString, WordInfo> words_[2]; // by HintRule: the asked words
};

// The six files of a data folder, read again only when they change, so
// that an edited file takes effect at the next correction while an
// unchanged one costs a look at its size, times and inode. A missing or
// unreadable file is empty.
class MarkerLibrary {
public:
    // `folder`: the data folder (empty: the current folder).
    explicit MarkerLibrary(QString folder = QString());

    // What the files, as they are now, say about `words`: every word the
    // correction may show. Never fails.
    MarkerTables tables(const QStringList &words);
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
    QByteArray &bytesOf(int k) { return k == kMarkerLists ? bytes_.hints : bytes_.lists[k]; }
    void reread(int k, const Stamp &before);

    File files_[kFiles];
    MarkerFiles bytes_;
    int lastReads_ = 0;
};

} // namespace tv
