#include "pool.h"

#include "common/clock.h"

namespace tv {

QList<int> drawWithoutRepetition(int n, int t, PickRemoval removal, RandomSource &random,
                                 const Clock &clock) {
    QList<int> picks;
    if (n <= 0 || t <= 0) return picks;
    t = std::min(t, n);
    QList<int> candidates(n);
    for (int j = 0; j < n; ++j) candidates[j] = j;
    int top = n - 1;
    random.seed(clock.secondsSinceMidnight());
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

void Pool::load(ListContent &&content, ListKind k) {
    kind = k;
    tirages = std::move(content.tirages);
    sols = std::move(content.sols);
    nbcol = content.nbcol;
    reussites.fill(0, tirages.size());
}

void Pool::sample(int size, RandomSource &random, const Clock &clock) {
    const int k = nbtirages();
    const QList<int> picks = drawWithoutRepetition(k, std::min(size, k), PickRemoval::LastIntoPlace,
                                                   random, clock);
    QStringList t;
    QStringList s;
    t.reserve(picks.size());
    s.reserve(picks.size() * stride());
    for (int p : picks) {
        t.append(tirages[p]);
        for (int c = 0; c < stride(); ++c) s.append(sols[qsizetype(p) * stride() + c]);
    }
    tirages = std::move(t);
    sols = std::move(s);
    reussites.fill(0, tirages.size());
}

} // namespace tv
