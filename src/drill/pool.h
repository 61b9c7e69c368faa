#pragma once
// The pool of a drill: the draws still in play, their solutions and how
// many times each was answered right.

#include "list_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace tv {

class RandomSource;
class Clock;

// How a pick leaves the list of candidates in the draw without repetition.
enum class PickRemoval {
    LastIntoPlace, // the last candidate moves into the pick's place
    ShiftDown,     // the candidates after the pick move down one place
};

// Picks t distinct indexes among 0..n-1 (t is cut to n), in the order
// drawn. The random source is seeded afresh from the clock's seconds since
// midnight before the first pick.
QList<int> drawWithoutRepetition(int n, int t, PickRemoval removal, RandomSource &random,
                                 const Clock &clock);

struct Pool {
    ListKind kind = ListKind::Single;
    ListEntries entries;  // the draws in play, one whole line each
    QList<int> reussites; // right answers a draw
    int nbcol = 2;        // Multi: answer columns of the drill

    int nbtirages() const { return entries.size(); }
    QString tirage(int i) const { return entries.tirage(i); }
    // Solution column c (1..5; Single has only 1) of draw i.
    QString sol(int i, int c = 1) const { return entries.field(i, c); }
    QStringList tirageList() const { return entries.tirageList(); }

    // Takes a list's content; every success count starts at 0.
    void load(ListContent &&content, ListKind k);
    // Keeps a random sample of `size` draws (all of them, shuffled, when the
    // pool is smaller), in the order drawn.
    void sample(int size, RandomSource &random, const Clock &clock);
    // Keeps the draws whose entry of `gone` is 0, in their order.
    void compact(const std::vector<char> &gone);
};

// The pool indexes shown (`affiches`, -1 for an empty row) whose draw is
// empty. An answer box takes no more letters than its row's draw, so such a
// draw can never be answered: once a correction has judged and recorded
// it, it leaves the pool with the eliminated draws, or the list could
// never end.
QList<int> emptyDrawsShown(const Pool &pool, const QList<int> &affiches);

} // namespace tv
