/*
 * Judges one page of multi-solution rows and returns everything the window, the pool and the
 * counters need, without changing any of them. corrigerserie gathers each shown row's typed boxes
 * and its draw's solution fields, gets a LineVerdict from verifierligne, then copies that verdict
 * into the row's boxes and collects successes, eliminations, new missed words and revision lines.
 * A word already in the drill's MissedWords, or already missed earlier on this page, is not
 * counted again. applyCorrection must then be called with the same result to raise the success
 * counts and record the new missed words.
 */
#include "correction_multi.h"

#include "pool.h"
#include "revision.h"
#include "series.h"

#include <QSet>

#include <algorithm>

namespace tv {

namespace {

// Whether the word is already among the drill's missed words, those of
// earlier pages or those this page has found so far.
bool motdejarate(const QString &word, const MissedWords &drill, const QSet<QString> &thisPage) {
    return drill.contains(word) || thisPage.contains(word);
}

} // namespace

LineVerdict verifierligne(const QStringList &typed, const QStringList &solutions) {
    LineVerdict v;
    // n stops at the first empty solution or at kMaxFields, so a solution after a gap is never
    // judged: solutions A, B, "", D give n = 2.
    const int fields = int(std::min<qsizetype>(solutions.size(), kMaxFields));
    while (v.n < fields && !solutions[v.n].isEmpty()) ++v.n;
    const QStringList expected = solutions.mid(0, v.n);
    auto typedAt = [&](int i) { return i < typed.size() ? typed[i] : QString(); };

    // Every solution that was typed is no longer missed, wherever it was typed.
    QStringList missed = expected;
    v.found.resize(v.n);
    for (int i = 0; i < v.n; ++i) {
        const QString t = typedAt(i);
        v.found[i] = expected.contains(t);
        if (v.found[i])
            for (QString &m : missed)
                if (m == t) m.clear();
    }

    // The boxes not found show the missed words in column order, and the
    // draw box's tooltip keeps what was typed in them.
    qsizetype next = 0;
    // Example: solutions A, B, C and typed B, B, X. Boxes 0 and 1 are found and clear B; box 2
    // shows A and puts X in the tooltip; missed ends as A, C, so the row is wrong.
    for (int i = 0; i < v.n; ++i) {
        const QString t = typedAt(i);
        if (v.found[i]) {
            v.shown.append(t);
            continue;
        }
        v.drawTooltip = v.drawTooltip.isEmpty() ? QStringLiteral("Vous aviez saisi : ") + t
                                                : v.drawTooltip + QStringLiteral(" - ") + t;
        while (next < missed.size() && missed[next].isEmpty()) ++next;
        // A line that repeats a solution can leave no missed word for this
        // box: it then keeps what was typed.
        v.shown.append(next < missed.size() ? missed[next++] : t);
    }
    for (const QString &m : missed)
        if (!m.isEmpty()) v.missed.append(m);
    v.right = v.missed.isEmpty();
    return v;
}

QString failedLine(const QString &draw, const QStringList &solutions) {
    return draw + u';' + solutions.join(u';');
}

MultiCorrection corrigerserie(const MultiCorrectionInput &in, const Pool &pool,
                              const MissedWords &missed, const MarkerTables &tables) {
    MultiCorrection out;
    const int nbtirages = pool.nbtirages();
    // Clamping nbcol to 1..kMaxFields keeps boxCount and every box index below inside the grid the
    // result describes.
    const int nbcol = std::clamp(in.nbcol, 1, kMaxFields);
    const int boxCount = kMultiRows * nbcol;
    // With fewer draws in the pool than rows on the page, only the first nbtirages rows can be
    // judged.
    const int rows = std::min(kMultiRows, nbtirages);
    auto typedAt = [&](int b) { return b < in.typed.size() ? in.typed[b] : QString(); };

    out.rows.resize(kMultiRows);
    out.boxes.resize(boxCount);
    // Every box starts with its typed text, so boxes outside the judged rows and columns keep what
    // was typed.
    for (int b = 0; b < boxCount; ++b) out.boxes[b].text = typedAt(b);

    const bool toRevision = writesRevision(in.toue, in.app);
    QSet<QString> missedHere;
    int rightCount = 0, shownRows = 0;
    for (int r = 0; r < rows; ++r) {
        const int a = r < in.affiches.size() ? in.affiches[r] : -1;
        if (a < 0 || a >= nbtirages) continue;
        ++shownRows;
        QStringList typed, solutions;
        // The box of row r and column c is r + kMultiRows * (c - 1): row 3, column 2 is box 3 +
        // kMultiRows.
        for (int c = 1; c <= nbcol; ++c) typed.append(typedAt(r + kMultiRows * (c - 1)));
        for (int c = 1; c <= kMaxFields; ++c) solutions.append(pool.sol(a, c));
        const LineVerdict v = verifierligne(typed, solutions);

        for (const QString &word : v.missed) {
            if (motdejarate(word, missed, missedHere)) continue;
            missedHere.insert(word);
            out.newMissedWords.append(word);
        }
        PageRow &row = out.rows[r];
        row.judged = true;
        row.right = v.right;
        row.drawTooltip = v.drawTooltip;
        // Only columns that are both judged and have a box get a colour: a draw with more
        // solutions than nbcol colours nbcol boxes.
        for (int i = 0; i < v.n && i < nbcol; ++i) {
            BoxCorrection &box = out.boxes[r + kMultiRows * i];
            box.judged = true;
            box.colour = v.found[i] ? pagecolours::found : pagecolours::notFound;
            box.text = v.shown[i];
        }
        if (v.right) {
            ++rightCount;
            out.successes.append(a);
            // The threshold is compared with the count this success will reach: with threshold 2
            // and reussites[a] at 1, 2 <= 2 eliminates a. reussites itself only changes in
            // applyCorrection.
            if (in.threshold <= pool.reussites[a] + 1) out.eliminated.append(a);
        } else if (toRevision) {
            // Only the n judged solutions go into the revision line.
            out.revisionLines.append(failedLine(pool.tirage(a), solutions.mid(0, v.n)));
        }
    }
    // An empty draw, now judged and recorded, leaves the pool whatever its verdict.
    for (int a : emptyDrawsShown(pool, in.affiches.mid(0, rows)))
        if (!out.eliminated.contains(a)) out.eliminated.append(a);

    // Markers and hints of the words the boxes show now.
    for (BoxCorrection &box : out.boxes) {
        // Markers are looked up for what each box shows now, which for a box that was not judged
        // is the typed text; empty boxes get none.
        if (box.text.isEmpty()) continue;
        const WordInfo info = tables.lookUp(box.text, HintRule::EveryLine);
        box.markers = info.markers;
        box.hint = info.hint;
    }

    out.score = QString::number(rightCount) + u'/' + QString::number(shownRows);
    out.seriesfaites = in.seriesfaites + 1;
    out.nbseries = seriesDoneText(out.seriesfaites);
    // This matches what applyCorrection will leave in `missed`: the earlier missed words plus this
    // page's new ones.
    out.nbfautes = missed.count() + int(out.newMissedWords.size());
    out.nbftotal = QString::number(out.nbfautes) + u'/' + QString::number(in.nbmots);
    out.tps = timeUsedText(in.tempsserie, in.restant);
    return out;
}

QStringList pageWords(const MultiCorrectionInput &in, const Pool &pool) {
    // Duplicates are kept: the list only has to cover every word a box can show.
    QStringList words = in.typed;
    for (int r = 0; r < kMultiRows && r < in.affiches.size(); ++r) {
        const int a = in.affiches[r];
        if (a < 0 || a >= pool.nbtirages()) continue;
        for (int c = 1; c <= kMaxFields; ++c) words.append(pool.sol(a, c));
    }
    return words;
}

void applyCorrection(const MultiCorrection &c, Pool &pool, MissedWords &missed) {
    // Indexes outside the pool's current size are skipped; missed.insert ignores a word that is
    // already there.
    for (int a : c.successes)
        if (a >= 0 && a < pool.nbtirages()) ++pool.reussites[a];
    for (const QString &word : c.newMissedWords) missed.insert(word);
}

} // namespace tv
