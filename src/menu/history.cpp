#include "history.h"

#include "common/cp1252.h"
#include "common/linefile.h"
#include "common/regular_file.h"
#include "drill/end_of_list.h"
#include "menu/catalogue.h"

#include <QCoreApplication>
#include <QList>

namespace tv {
namespace {

QString tr(const char *s) { return QCoreApplication::translate("tv::History", s); }

// One way a line can belong to the row: its last bytes, and how many of
// them the shown line leaves out.
struct Ending {
    QByteArray bytes;
    qsizetype dropped;
};

// " - " and the file name, as hist.dat spells it. A name the code page
// cannot write cannot end a line of the file: it gives no ending.
void addEnding(QList<Ending> &endings, const QString &name, bool wholeList) {
    if (name.isEmpty()) return;
    const QByteArray encoded = encode1252(name);
    if (decode1252(encoded) != name) return;
    const QByteArray ending = " - " + encoded;
    qsizetype dropped;
    if (wholeList)
        dropped = ending.size();
    else
        dropped = name.endsWith(QLatin1String(".txt")) ? 4 : 0;
    endings.append({ending, dropped});
}

} // namespace

QStringList fichiersParties(const QString &fichier, QStringView lettres) {
    QStringList parts;
    for (QChar l : lettres) parts.append(fichierPartie(fichier, l));
    return parts;
}

QStringList historyLines(QByteArrayView histBytes, const QString &fichier, const QStringList &parties) {
    QList<Ending> endings;
    addEnding(endings, fichier, true);
    for (const QString &p : parties) addEnding(endings, p, false);

    QStringList lines;
    if (endings.isEmpty()) return lines;

    const char *s = histBytes.data();
    const qsizetype n = histBytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && s[end] != '\r' && s[end] != '\n') ++end;
        const QByteArrayView line(s + start, end - start);
        for (const Ending &e : endings) {
            if (line.endsWith(e.bytes)) {
                lines.append(decode1252(line.first(line.size() - e.dropped)));
                break;
            }
        }
        if (end < n && s[end] == '\r' && end + 1 < n && s[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

bool lireHistorique(const QString &util, QByteArray &bytes, QString *error) {
    const QString path = historyPath(util);
    if (isMissing(path)) {
        bytes.clear();
        return true;
    }
    return readBytes(path, bytes, error);
}

RowHistory gatherHistory(const QString &util, const QString &fichier, const QStringList &parties) {
    RowHistory h;
    QByteArray bytes;
    QString why;
    if (!lireHistorique(util, bytes, &why)) {
        h.error = tr("Historique illisible (%1).").arg(why);
        return h;
    }
    h.lines = historyLines(bytes, fichier, parties);
    return h;
}

} // namespace tv
