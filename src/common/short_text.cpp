#include "short_text.h"

namespace tv {
namespace {

const QChar kEllipsis(u'\u2026');

// The word shortened to `maxChars` characters: a third of them from its
// start, the rest from its end, where a path has its file name.
QString abreger(QStringView word, int maxChars) {
    qsizetype head = maxChars / 3;
    qsizetype tail = maxChars - 1 - head;
    // A surrogate pair stays whole: the start stops before it, the end
    // begins before it.
    if (head > 0 && word[head - 1].isHighSurrogate()) --head;
    qsizetype from = word.size() - tail;
    if (tail > 0 && word[from].isLowSurrogate()) ++from;
    QString out = word.first(head).toString();
    out += kEllipsis;
    out += word.sliced(from);
    return out;
}

} // namespace

QString abregerMotsLongs(const QString &text, int maxChars) {
    if (maxChars < 1) return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype end = i;
        const bool space = text[i].isSpace();
        while (end < n && text[end].isSpace() == space) ++end;
        const QStringView run = QStringView(text).sliced(i, end - i);
        if (!space && run.size() > maxChars)
            out += abreger(run, maxChars);
        else
            out += run;
        i = end;
    }
    return out;
}

} // namespace tv
