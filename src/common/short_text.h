#pragma once
// Messages that quote a path or a name keep their reason in sight: a word
// (a run of characters without a space) too long for the line it is shown
// on is shortened in its middle.

#include <QString>

namespace tv {

// `text` with every run of non-space characters longer than `maxChars`
// shortened to `maxChars` characters: a third from its start, the rest from
// its end, joined by "…" ("listes/" and ".txt" of a long list name stay, so
// does the file name at the end of a path). Spaces and line ends are kept;
// a character written as a surrogate pair is never cut in two.
QString abregerMotsLongs(const QString &text, int maxChars);

} // namespace tv
