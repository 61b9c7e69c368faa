/*
 * Derives sample sizes from a series count, and reads and writes the five stored settings as
 * lines, in the order seuilch, seuilcb, tempsparmot, nbechantillon, son. readSettings overwrites
 * only those five fields and leaves the derived sizes to affecterechantillons.
 */
#include "reglages.h"

#include "common/items.h"
#include "common/linefile.h"
#include "common/numbers.h"
#include "common/regular_file.h"

#include <algorithm>

namespace tv {

void Reglages::affecterechantillons(const int16_t &nbser) {
    // Zero and negative counts also fall into the fixed branch; 3 series give 90, 48, 30, 24 and
    // 15.
    if (nbser > 1) {
        nbechuni = int16_t(30 * nbser);
        nbechduo = int16_t(16 * nbser);
        nbechtri = int16_t(10 * nbser);
        nbechqua = int16_t(8 * nbser);
        nbechqui = int16_t(5 * nbser);
    } else {
        nbechuni = 30;
        nbechduo = 20;
        nbechtri = 20;
        nbechqua = 10;
        nbechqui = 10;
    }
}

Reglages Reglages::newUser() {
    Reglages r;
    r.seuilch = 95;
    r.seuilcb = 80;
    r.tempsparmot = 8;
    r.nbechantillon = 5;
    r.son = 1;
    return r;
}

bool readSettings(const QString &path, Reglages &r, QString *error) {
    // A missing file gives the new-user values; one that exists but cannot
    // be read (a link loop among them) is an error.
    QStringList items;
    if (!isMissing(path) && !readItems(path, items, error)) return false;
    const Reglages d = Reglages::newUser();
    auto value = [&](int i, int16_t fallback, SettingRange range) -> int16_t {
        if (i >= items.size()) return fallback;
        const double v = leadingNumber(items[i]);
        // Values are clamped before rounding: 150 for seuilch becomes 100, and 1.4 for tempsparmot
        // becomes 2.
        const double clamped = std::clamp(v, double(range.low), double(range.high));
        return roundToInt16(clamped);
    };
    r.seuilch = value(0, d.seuilch, kSeuilch);
    // seuilcb is clamped to its own range and then capped by seuilch. A file holding only "60"
    // gives seuilch 60 and seuilcb min(80, 60) = 60.
    r.seuilcb = std::min(value(1, d.seuilcb, kSeuilcb), r.seuilch);
    r.tempsparmot = value(2, d.tempsparmot, kTempsparmot);
    r.nbechantillon = value(3, d.nbechantillon, kNbechantillon);
    r.son = value(4, d.son, kSon);
    return true;
}

bool writeSettings(const QString &path, const Reglages &r, QString *error) {
    return writeLines(path,
                      {QString::number(r.seuilch), QString::number(r.seuilcb),
                       QString::number(r.tempsparmot), QString::number(r.nbechantillon),
                       QString::number(r.son)},
                      error);
}

} // namespace tv
