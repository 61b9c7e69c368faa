#pragma once
// The files a correction looks its words up in (the five dictionary lists
// and infosouris.txt), filled with random words for the correction
// benchmarks.

#include "common/linefile.h"
#include "drill/markers.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace bench {

// A word of 4 to 12 capital letters.
inline QString randomWord(std::mt19937 &rng) {
    std::uniform_int_distribution<int> len(4, 12);
    std::uniform_int_distribution<int> letter('A', 'Z');
    QString w;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) w += QChar(letter(rng));
    return w;
}

inline QStringList randomWords(std::mt19937 &rng, int count) {
    QStringList words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) words.append(randomWord(rng));
    return words;
}

// `count` lines of a hint file: a word, then its hint, and so on.
inline QStringList randomHintLines(std::mt19937 &rng, int count) {
    QStringList lines;
    for (int i = 0; i < count / 2; ++i) {
        lines.append(randomWord(rng));
        lines.append(QStringLiteral("indice ") + randomWord(rng) + QStringLiteral(", ") + randomWord(rng));
    }
    return lines;
}

inline void writeOrDie(const QString &path, const QStringList &lines) {
    if (!tv::writeLines(path, lines)) qFatal("cannot write %s", qPrintable(path));
}

// Reads the bytes of the six files in `folder`; how many there were.
inline std::int64_t readSixFiles(const QDir &folder) {
    std::int64_t bytes = 0;
    QByteArray b;
    for (int k = 0; k < tv::kMarkerLists; ++k) {
        tv::readBytes(folder.filePath(tv::markerListPath(tv::MarkerList(k))), b);
        bytes += b.size();
    }
    tv::readBytes(folder.filePath(tv::hintFilePath()), b);
    return bytes + b.size();
}

} // namespace bench
