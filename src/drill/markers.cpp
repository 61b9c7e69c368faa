#include "markers.h"

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/regular_file.h"

#include <QDateTime>
#include <QFile>
#include <QSet>

#include <array>
#include <functional>
#include <future>
#include <vector>

#include <sys/stat.h>

namespace tv {
namespace {

// Calls f(line) for each line of the bytes, until f returns false. CR LF,
// LF or CR ends a line; a last line without an end counts.
template <class F>
void forEachLine(QByteArrayView bytes, F f) {
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        if (!f(bytes.sliced(start, i - start))) return;
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) f(bytes.sliced(start));
}

// Calls f(item) for each item of a dictionary list, up to its end: its
// first empty item. A comma or a line end (CR LF, LF or CR) ends an item;
// an item that starts with a double quote runs to the next quote on its
// line, without the quotes, and what follows it up to the next comma or
// line end is dropped. An empty line is an empty item, and so is what
// follows a comma at the end of a line.
template <class F>
void forEachListItem(QByteArrayView bytes, F f) {
    const qsizetype n = bytes.size();
    auto isLineEnd = [&](qsizetype i) { return bytes[i] == '\r' || bytes[i] == '\n'; };
    // The first comma or line end from i on, or n.
    auto endOfItem = [&](qsizetype i) {
        while (i < n && bytes[i] != ',' && !isLineEnd(i)) ++i;
        return i;
    };
    qsizetype i = 0; // the start of an item
    while (i < n) {
        QByteArrayView item;
        if (bytes[i] == '"') {
            qsizetype close = i + 1;
            while (close < n && bytes[close] != '"' && !isLineEnd(close)) ++close;
            item = bytes.sliced(i + 1, close - i - 1);
            i = endOfItem(close);
        } else {
            const qsizetype end = endOfItem(i);
            item = bytes.sliced(i, end - i);
            i = end;
        }
        if (item.isEmpty()) return;
        f(item);
        if (i == n) return;
        if (bytes[i] == ',') {
            ++i;
            if (i == n || isLineEnd(i)) return; // an empty last item
        } else {
            if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
            ++i;
        }
    }
}

// The word as the files spell it; empty when the word is empty or when
// the code page cannot hold it (such a word is in no file).
QByteArray fileSpelling(QStringView word) {
    return firstMissingFrom1252(word).isEmpty() ? encode1252(word) : QByteArray();
}

// The words a correction asks about, as the files spell them. Most items
// of a file are none of them: whether an asked word has the item's length
// and first byte is looked up first, in a small table.
class AskedWords {
public:
    // `spellings` must outlive this: the set holds views of them. Empty ones are left out.
    explicit AskedWords(const QList<QByteArray> &spellings) {
        for (const QByteArray &w : spellings) {
            if (w.size() > longest_) longest_ = w.size();
            if (!w.isEmpty()) words_.insert(w);
        }
        starts_.resize(std::size_t(longest_ + 1) * 256);
        for (const QByteArray &w : spellings)
            if (!w.isEmpty()) starts_[slot(w)] = true;
    }
    bool isEmpty() const { return words_.isEmpty(); }
    bool contains(QByteArrayView item) const {
        return !item.isEmpty() && item.size() <= longest_ && starts_[slot(item)] && words_.contains(item);
    }

private:
    static std::size_t slot(QByteArrayView w) { return std::size_t(w.size()) * 256 + quint8(w.front()); }
    qsizetype longest_ = 0;
    std::vector<bool> starts_; // by length and first byte: some asked word starts so
    QSet<QByteArrayView> words_;
};

// The asked words that a dictionary list holds, in one pass over its items.
QSet<QByteArrayView> findListed(QByteArrayView list, const AskedWords &asked) {
    QSet<QByteArrayView> found;
    forEachListItem(list, [&](QByteArrayView item) {
        if (asked.contains(item)) found.insert(item);
    });
    return found;
}

// The hints of the asked words under each rule (indexed by HintRule), in
// one pass over the hint file's lines. The hint of the word at line m is
// line m + 1; insert() replaces, so the later hint wins.
using FoundHints = std::array<QHash<QByteArrayView, QByteArrayView>, 2>;
FoundHints findHints(QByteArrayView file, const AskedWords &asked) {
    FoundHints found;
    bool searching[2] = {true, true}; // by HintRule: the search not ended yet
    bool waits[2] = {false, false};   // `waiting` waits for its hint under the rule
    QByteArrayView waiting;           // a word found on the line before
    bool wordLine = true;             // lines 1, 3, 5, ...
    auto giveHint = [&](QByteArrayView hint) {
        for (int rule = 0; rule < 2; ++rule)
            if (waits[rule]) found[rule].insert(waiting, hint);
        waits[0] = waits[1] = false;
    };
    constexpr int wordLines = int(HintRule::WordLines), everyLine = int(HintRule::EveryLine);
    forEachLine(file, [&](QByteArrayView line) {
        giveHint(line);
        if (line.isEmpty()) {
            searching[everyLine] = false;
            if (wordLine) searching[wordLines] = false;
        }
        if (!searching[wordLines] && !searching[everyLine]) return false;
        const bool compared = searching[everyLine] || wordLine;
        if (compared && asked.contains(line)) {
            waiting = line;
            waits[wordLines] = searching[wordLines] && wordLine;
            waits[everyLine] = searching[everyLine];
        }
        wordLine = !wordLine;
        return true;
    });
    giveHint(QByteArrayView()); // a word on the last line: an empty hint
    return found;
}

} // namespace

QList<QByteArrayView> listItems(QByteArrayView list) {
    QList<QByteArrayView> items;
    forEachListItem(list, [&items](QByteArrayView item) { items.append(item); });
    return items;
}

QString markerListPath(MarkerList which) {
    static const char *const names[kMarkerLists] = {"ods5.txt", "ods6.txt", "ods7.txt", "vbi.txt", "inv.txt"};
    return QStringLiteral("listes/") + QLatin1String(names[int(which)]);
}

QString hintFilePath() { return QStringLiteral("infosouris.txt"); }

MarkerTables::MarkerTables(const MarkerFiles &files, const QStringList &words) {
    QList<QByteArray> spellings; // of `words`, in their order
    for (const QString &word : words) spellings.append(fileSpelling(word));
    const AskedWords asked(spellings);
    if (asked.isEmpty()) return;

    // Lists of some 400,000 words: the six passes run side by side.
    std::vector<std::future<QSet<QByteArrayView>>> listing;
    for (const QByteArray &list : files.lists) {
        const auto policy = list.isEmpty() ? std::launch::deferred : std::launch::async; // no thread for nothing
        listing.push_back(std::async(policy, findListed, QByteArrayView(list), std::cref(asked)));
    }
    const FoundHints hints = findHints(files.hints, asked);
    QSet<QByteArrayView> listed[kMarkerLists];
    for (int k = 0; k < kMarkerLists; ++k) listed[k] = listing[std::size_t(k)].get();

    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArray &bytes = spellings[i];
        const MarkerFlags markers{listed[0].contains(bytes), listed[1].contains(bytes), listed[2].contains(bytes),
                                  listed[3].contains(bytes), listed[4].contains(bytes)};
        for (int rule = 0; rule < 2; ++rule) {
            const auto hint = hints[rule].constFind(bytes);
            WordInfo info{markers, std::nullopt};
            if (hint != hints[rule].cend()) info.hint = decode1252(*hint);
            words_[rule].insert(words[i], info);
        }
    }
}

WordInfo MarkerTables::lookUp(QStringView word, HintRule rule) const {
    return words_[int(rule)].value(word.toString());
}

MarkerFlags MarkerTables::markersOf(QStringView word) const { return lookUp(word, HintRule::WordLines).markers; }

std::optional<QString> MarkerTables::hintOf(QStringView word, HintRule rule) const { return lookUp(word, rule).hint; }

// ---------------------------------------------------------------------------

namespace {

// File times are coarse (a few milliseconds, up to seconds on some file
// systems): a file written within this margin of our reading could be
// written again with the same size and times, so it is read again until it
// is older. Later writes to an older file change its modification time.
constexpr qint64 kSettleNs = 2'000'000'000;

} // namespace

MarkerLibrary::MarkerLibrary(QString folder) {
    for (int k = 0; k < kFiles; ++k)
        files_[k].path = joinPath(folder, k == kMarkerLists ? hintFilePath() : markerListPath(MarkerList(k)));
}

MarkerLibrary::Stamp MarkerLibrary::stampOf(const QString &path) {
    Stamp s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
    return s;
}

// Reads file k again. Touches file k's entries only, so the files can be
// read side by side.
void MarkerLibrary::reread(int k, const Stamp &before) {
    File &file = files_[k];
    const qint64 readAtNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    QByteArray bytes;
    // Unreadable or too large: empty.
    if (before.exists && !readRegularFile(file.path, bytes, nullptr)) bytes.clear();
    // The stamp of what was read, taken again in case the file changed meanwhile.
    file.stamp = stampOf(file.path);
    file.settled = file.stamp == before && readAtNs - file.stamp.mtimeNs > kSettleNs;
    file.read = true;
    bytesOf(k) = std::move(bytes);
}

MarkerTables MarkerLibrary::tables(const QStringList &words) {
    // The changed files are read each by its own thread.
    std::vector<std::future<void>> reading;
    for (int k = 0; k < kFiles; ++k) {
        const Stamp now = stampOf(files_[k].path);
        const File &file = files_[k];
        if (file.read && file.settled && file.stamp == now) continue;
        reading.push_back(std::async(std::launch::async | std::launch::deferred, [this, k, now] { reread(k, now); }));
    }
    for (std::future<void> &done : reading) done.get();
    lastReads_ = int(reading.size());
    return MarkerTables(bytes_, words);
}

} // namespace tv
