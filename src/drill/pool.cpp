#include "pool.h"

#include "common/clock.h"

#include <QHash>

#include <algorithm>

namespace tv {

namespace {

// The candidate list held whole: n entries, moved as picks leave it.
QList<int> drawDense(int n, int t, PickRemoval removal, RandomSource &random) {
    QList<int> picks;
    QList<int> candidates(n);
    for (int j = 0; j < n; ++j) candidates[j] = j;
    int top = n - 1;
    picks.reserve(t);
    for (int k = 0; k < t; ++k) {
        const double u = random.next();
        int r = static_cast<int>(u * (top + 1));
        r = std::clamp(r, 0, top); // a source returning 1.0 must not step outside
        picks.append(candidates[r]);
        if (removal == PickRemoval::LastIntoPlace)
            candidates[r] = candidates[top];
        else
            candidates.remove(r);
        --top;
    }
    return picks;
}

// The same draw for a few picks among many candidates, without building the
// list: with the last candidate moved into the pick's place, only the
// places that received a candidate are remembered; with the candidates
// shifted down, the list stays in increasing order, so place r holds the
// r-th index not yet picked.
QList<int> drawSparse(int n, int t, PickRemoval removal, RandomSource &random) {
    QList<int> picks;
    picks.reserve(t);
    QHash<int, int> moved;    // place -> candidate, where it is not the place itself
    QList<int> pickedInOrder; // picks in increasing order (shift down)
    int top = n - 1;
    for (int k = 0; k < t; ++k) {
        const double u = random.next();
        int r = static_cast<int>(u * (top + 1));
        r = std::clamp(r, 0, top);
        int pick;
        if (removal == PickRemoval::LastIntoPlace) {
            pick = moved.value(r, r);
            moved.insert(r, moved.value(top, top));
            moved.remove(top);
        } else {
            pick = r;
            for (int p : pickedInOrder)
                if (p <= pick) ++pick;
            pickedInOrder.insert(std::lower_bound(pickedInOrder.begin(), pickedInOrder.end(), pick) -
                                     pickedInOrder.begin(),
                                 pick);
        }
        picks.append(pick);
        --top;
    }
    return picks;
}

} // namespace

QList<int> drawWithoutRepetition(int n, int t, PickRemoval removal, RandomSource &random,
                                 const Clock &clock) {
    if (n <= 0 || t <= 0) return {};
    t = std::min(t, n);
    random.seed(clock.secondsSinceMidnight());
    // A series of 30 among thousands of draws need not lay out all of them.
    if (qint64(t) * 16 < n) return drawSparse(n, t, removal, random);
    return drawDense(n, t, removal, random);
}

void Pool::load(ListContent &&content, ListKind k) {
    kind = k;
    entries = std::move(static_cast<ListEntries &>(content));
    nbcol = content.nbcol;
    reussites.fill(0, entries.size());
}

void Pool::sample(int size, RandomSource &random, const Clock &clock) {
    const int k = nbtirages();
    const QList<int> picks = drawWithoutRepetition(k, std::min(size, k), PickRemoval::LastIntoPlace,
                                                   random, clock);
    const bool fields = !entries.ends.isEmpty();
    ListEntries e;
    e.lines.reserve(picks.size());
    e.cuts.reserve(picks.size());
    if (fields) e.ends.reserve(picks.size() * kMaxFields);
    for (int p : picks) {
        e.lines.append(entries.lines[p]);
        e.cuts.append(entries.cuts[p]);
        if (fields) e.ends.append(entries.ends.sliced(qsizetype(p) * kMaxFields, kMaxFields));
    }
    entries = std::move(e);
    reussites.fill(0, entries.size());
}

void Pool::compact(const std::vector<char> &gone) {
    const int n = nbtirages();
    const bool fields = !entries.ends.isEmpty();
    int w = 0;
    for (int r = 0; r < n; ++r) {
        if (r < int(gone.size()) && gone[std::size_t(r)]) continue;
        if (w != r) {
            entries.lines[w] = std::move(entries.lines[r]);
            entries.cuts[w] = entries.cuts[r];
            reussites[w] = reussites[r];
            if (fields)
                std::copy_n(entries.ends.constData() + qsizetype(r) * kMaxFields, kMaxFields,
                            entries.ends.data() + qsizetype(w) * kMaxFields);
        }
        ++w;
    }
    entries.lines.resize(w);
    entries.cuts.resize(w);
    reussites.resize(w);
    if (fields) entries.ends.resize(qsizetype(w) * kMaxFields);
}

QList<int> emptyDrawsShown(const Pool &pool, const QList<int> &affiches) {
    QList<int> empty;
    for (int a : affiches)
        if (a >= 0 && a < pool.nbtirages() && pool.tirage(a).isEmpty() && !empty.contains(a)) empty.append(a);
    return empty;
}

} // namespace tv
