/*
 * Maps a letter count to its table's resource path; only 8 and 7 have one.
 */
#include "reference_tables.h"

namespace tv {

QString referenceTable(int lettres) {
    switch (lettres) {
    case 8: return QStringLiteral(":/reference/tirages8.png");
    case 7: return QStringLiteral(":/reference/tirages7.png");
    default: return {};
    }
}

} // namespace tv
