#include "markers.h"

#include "common/cp1252.h"
#include "common/paths.h"

#include <QDateTime>
#include <QFile>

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

// Calls f(item) for each item of a line, as the program's item reading
// splits it: a comma ends an item; an item that starts with a double
// quote runs to the next quote, without the quotes, and what follows it
// up to the next comma is dropped; an empty line is one empty item and a
// comma at the end of a line gives a last, empty item. False when f
// returned false.
template <class F>
bool forEachItem(QByteArrayView line, F f) {
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        QByteArrayView item;
        qsizetype comma; // the comma that ends the item, or -1
        if (i < n && line[i] == '"') {
            const qsizetype close = line.indexOf('"', i + 1);
            item = close < 0 ? line.sliced(i + 1) : line.sliced(i + 1, close - i - 1);
            comma = close < 0 ? -1 : line.indexOf(',', close + 1);
        } else {
            comma = line.indexOf(',', i);
            item = line.sliced(i, (comma < 0 ? n : comma) - i);
        }
        if (!f(item)) return false;
        if (comma < 0) return true;
        i = comma + 1;
        if (i == n) return f(QByteArrayView());
    }
}

// The word as the files spell it; empty when the word is empty or when
// the code page cannot hold it (such a word is in no file).
QByteArray fileSpelling(QStringView word) {
    const QByteArray bytes = encode1252(word);
    return decode1252(bytes) == word ? bytes : QByteArray();
}

} // namespace

WordList::WordList(QByteArray bytes) : bytes_(std::move(bytes)) {
    words_.reserve(bytes_.count('\n') + 1); // one word a line, as a rule
    forEachLine(bytes_, [this](QByteArrayView line) {
        return forEachItem(line, [this](QByteArrayView item) {
            if (item.isEmpty()) return false; // the end of the list
            words_.insert(item);
            return true;
        });
    });
}

bool WordList::contains(QStringView word) const {
    const QByteArray bytes = fileSpelling(word);
    return !bytes.isEmpty() && words_.contains(bytes);
}

HintFile::HintFile(QByteArray bytes) : bytes_(std::move(bytes)) {
    std::vector<QByteArrayView> lines;
    forEachLine(bytes_, [&lines](QByteArrayView line) {
        lines.push_back(line);
        return true;
    });
    // The hint of the word at line m is line m + 1; past the end of the
    // file it is empty. insert() replaces: the later hint wins.
    const std::size_t count = lines.size();
    wordLines_.reserve(qsizetype(count / 2 + 1));
    everyLine_.reserve(qsizetype(count));
    auto hintAfter = [&](std::size_t m) { return m + 1 < count ? lines[m + 1] : QByteArrayView(); };
    for (std::size_t m = 0; m < count && !lines[m].isEmpty(); m += 2) wordLines_.insert(lines[m], hintAfter(m));
    for (std::size_t m = 0; m < count && !lines[m].isEmpty(); ++m) everyLine_.insert(lines[m], hintAfter(m));
}

std::optional<QString> HintFile::hint(QStringView word, HintRule rule) const {
    const QByteArray bytes = fileSpelling(word);
    if (bytes.isEmpty()) return std::nullopt;
    const QHash<QByteArrayView, QByteArrayView> &hints = rule == HintRule::WordLines ? wordLines_ : everyLine_;
    const auto found = hints.constFind(bytes);
    if (found == hints.cend()) return std::nullopt;
    return decode1252(*found);
}

QString markerListPath(MarkerList which) {
    static const char *const names[kMarkerLists] = {"ods5.txt", "ods6.txt", "ods7.txt", "vbi.txt", "inv.txt"};
    return QStringLiteral("listes/") + QLatin1String(names[int(which)]);
}

QString hintFilePath() { return QStringLiteral("infosouris.txt"); }

WordInfo MarkerTables::lookUp(QStringView word, HintRule rule) const {
    auto in = [&](MarkerList l) {
        const auto &list = lists[int(l)];
        return list && list->contains(word);
    };
    WordInfo info;
    info.markers.ods5 = in(MarkerList::Ods5);
    info.markers.ods6 = in(MarkerList::Ods6);
    info.markers.ods7 = in(MarkerList::Ods7);
    info.markers.vbi = in(MarkerList::Vbi);
    info.markers.inv = in(MarkerList::Inv);
    if (hints) info.hint = hints->hint(word, rule);
    return info;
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
    for (auto &list : current_.lists) list = std::make_shared<const WordList>();
    current_.hints = std::make_shared<const HintFile>();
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

// Reads file k again and replaces its table. Touches file k's entries
// only, so the files can be read side by side.
void MarkerLibrary::reread(int k, const Stamp &before) {
    File &file = files_[k];
    const qint64 readAtNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    QByteArray bytes;
    QFile f(file.path);
    if (before.exists && f.open(QIODevice::ReadOnly)) {
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) bytes.clear(); // unreadable: empty
    }
    // The stamp of what was read, taken again in case the file changed meanwhile.
    file.stamp = stampOf(file.path);
    file.settled = file.stamp == before && readAtNs - file.stamp.mtimeNs > kSettleNs;
    file.read = true;
    if (k == kMarkerLists)
        current_.hints = std::make_shared<const HintFile>(std::move(bytes));
    else
        current_.lists[k] = std::make_shared<const WordList>(std::move(bytes));
}

MarkerTables MarkerLibrary::tables() {
    // Five lists of some 400,000 words take a while to put into their
    // sets: the changed files are read each by its own thread.
    std::vector<std::future<void>> reading;
    for (int k = 0; k < kFiles; ++k) {
        const Stamp now = stampOf(files_[k].path);
        const File &file = files_[k];
        if (file.read && file.settled && file.stamp == now) continue;
        reading.push_back(std::async(std::launch::async | std::launch::deferred, [this, k, now] { reread(k, now); }));
    }
    for (std::future<void> &done : reading) done.get();
    lastReads_ = int(reading.size());
    return current_;
}

} // namespace tv
