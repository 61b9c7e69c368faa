/*
 * Judges a single-solution series row by row, comparing each typed answer with its draw's expected
 * solution. It packs what every row must show, the pool changes and the counter texts into a
 * SingleCorrection. In time mode, judgeInTime keeps each row's state in etatligne. The focused row
 * is judged first, so its state takes part in the eliminations. FailedLines keeps each failed line
 * once per drill. applyCorrection must follow corrigerserie with the same result to raise the
 * success counts and record the new failed lines.
 */
#include "correction_single.h"

#include "common/numbers.h"
#include "pool.h"
#include "revision.h"
#include "series.h"

#include <algorithm>

namespace tv {

Critere Critere::fromTexts(const QString &label6Caption, const QString &seuilText) {
    Critere c;
    // Only a lowercase 's' selects time mode; any other caption, including an empty one, means
    // successes.
    c.mode = label6Caption.startsWith(u's') ? Time : Successes;
    c.threshold = leadingNumber(seuilText);
    return c;
}

bool FailedLines::insert(const QString &line) {
    const qsizetype before = lines_.size();
    lines_.insert(line);
    // A QSet ignores a duplicate, so an unchanged size means the line was already there.
    return lines_.size() != before;
}

QString voyantText(Voyant v) {
    switch (v) {
    case Voyant::OK: return QStringLiteral("OK");
    case Voyant::NON: return QStringLiteral("NON");
    case Voyant::Unchanged: break;
    }
    return QString();
}

Voyant judgeInTime(const QString &typed, const QString &expected, int tempsligne,
                   double threshold, int &etat) {
    // The time limit is strict: with N = 10, the right word after 7 seconds gives OK, and after 10
    // seconds it gives NON. A wrong word fails at any time.
    if (threshold > tempsligne && typed == expected) {
        if (etat == kFailedInSeries) return Voyant::Unchanged; // failed once, failed for the series
        etat = kFoundInTime;
        return Voyant::OK;
    }
    etat = kFailedInSeries;
    return Voyant::NON;
}

QString failedLine(const QString &draw, const QString &solution) {
    return draw + u';' + solution;
}

SingleCorrection corrigerserie(const SingleCorrectionInput &in, const Pool &pool,
                               const FailedLines &failed, const MarkerTables &tables) {
    SingleCorrection out;
    const int nbtirages = pool.nbtirages();
    const int rows = std::min(kSingleRows, nbtirages);
    auto poolIndex = [&](int k) {
        const int a = k < in.affiches.size() ? in.affiches[k] : -1;
        return a >= 0 && a < nbtirages ? a : -1;
    };
    auto typedAt = [&](int k) { return k < in.typed.size() ? in.typed[k] : QString(); };

    out.etatligne = in.etatligne;
    // Rows missing from the input's etatligne are padded as not judged, so every row index below
    // kSingleRows can be read and written.
    out.etatligne.resize(kSingleRows, kNotJudged);
    out.rows.resize(kSingleRows);

    // In time mode, the row the player is in is judged as leaving it would.
    if (in.critere.mode == Critere::Time && in.focusedRow >= 0 && in.focusedRow < rows) {
        const int a = poolIndex(in.focusedRow);
        if (a >= 0)
            out.voyant = judgeInTime(typedAt(in.focusedRow), pool.sol(a), in.tempsligne,
                                     in.critere.threshold, out.etatligne[in.focusedRow]);
    }

    const bool toRevision = writesRevision(in.toue, in.app);
    QSet<QString> failedHere; // a line repeated in the list fails once per drill
    int rightCount = 0, shownRows = 0;
    for (int k = 0; k < rows; ++k) {
        const int a = poolIndex(k);
        if (a < 0) continue;
        RowCorrection &r = out.rows[k];
        const QString draw = pool.tirage(a);
        const QString expected = pool.sol(a);
        const QString typed = typedAt(k);
        r.judged = true;
        ++shownRows;
        // The expected word's markers and hint; a wrong answer's tooltip
        // below replaces the hint on the answer box only.
        const WordInfo info = tables.lookUp(expected, HintRule::WordLines);
        r.markers = info.markers;
        if (info.hint) {
            r.flat = true;
            r.drawTooltip = r.answerTooltip = *info.hint;
        }
        if (typed == expected) {
            r.right = true;
            r.answerColour = colours::right;
            r.answerText = typed;
            r.drawText = draw;
            ++rightCount;
            // In time mode a right answer adds no success: there, elimination comes only from
            // etatligne.
            if (in.critere.mode == Critere::Successes) {
                out.successes.append(a);
                // With threshold 3 and reussites[a] at 2, this success reaches 3, so a leaves the
                // pool.
                if (in.critere.threshold <= pool.reussites[a] + 1) out.eliminated.append(a);
            }
            continue;
        }
        r.answerColour = colours::wrong;
        if (typed.isEmpty()) {
            r.answerText = draw; // the hint, if any, stays as tooltip
        } else if (in.typ == u"rallong") {
            r.answerText = draw;
            r.answerTooltip = QStringLiteral("Vous aviez saisi: ") + typed;
        } else {
            r.answerText = typed;
            r.strikeOut = true;
            r.answerTooltip = QStringLiteral("Tirage: ") + draw;
        }
        const QString line = failedLine(draw, expected);
        // The line counts as failed once per drill, but it is offered to the revision file every
        // time the row fails.
        if (!failed.contains(line) && !failedHere.contains(line)) {
            failedHere.insert(line);
            out.newFailedLines.append(line);
        }
        if (toRevision) out.revisionLines.append(line);
        // The draw box shows the expected word in green.
        r.drawText = expected;
        r.setDrawColour = true;
        r.drawColour = colours::right;
    }

    if (in.critere.mode == Critere::Time) {
        // All kSingleRows states are scanned, not only the rows shown; poolIndex skips rows
        // without a valid draw.
        for (int i = 0; i < kSingleRows; ++i) {
            const int a = poolIndex(i);
            if (a >= 0 && out.etatligne[i] == kFoundInTime) out.eliminated.append(a);
        }
    }
    // An empty draw, now judged and recorded, leaves the pool whatever the criterion.
    for (int a : emptyDrawsShown(pool, in.affiches.mid(0, rows)))
        if (!out.eliminated.contains(a)) out.eliminated.append(a);

    out.score = QString::number(rightCount) + u'/' + QString::number(shownRows);
    out.seriesfaites = in.seriesfaites + 1;
    out.nbseries = seriesDoneText(out.seriesfaites);
    // This anticipates applyCorrection: the earlier failed lines plus this series' new ones.
    out.nbfautes = failed.count() + int(out.newFailedLines.size());
    out.nbftot = QString::number(out.nbfautes);
    out.tps = timeUsedText(in.tempsserie, in.restant);
    return out;
}

void applyCorrection(const SingleCorrection &c, Pool &pool, FailedLines &failed) {
    // Indexes outside the current pool are skipped; insert ignores a line already recorded.
    for (int a : c.successes)
        if (a >= 0 && a < pool.nbtirages()) ++pool.reussites[a];
    for (const QString &line : c.newFailedLines) failed.insert(line);
}

} // namespace tv
