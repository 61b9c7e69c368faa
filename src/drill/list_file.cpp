#include "list_file.h"

#include "common/linefile.h"
#include "common/paths.h"

#include <QCoreApplication>

namespace tv {

QString drawOf(const QString &line) {
    const qsizetype p = line.indexOf(u';');
    return p < 0 ? line : line.left(p);
}

bool parseList(const QStringList &lines, ListKind kind, const QString &name,
               ListContent &out, QString *error) {
    ListContent c;
    const qsizetype n = lines.size();
    c.tirages.reserve(n);
    c.sols.reserve(kind == ListKind::Single ? n : n * kMaxFields);
    for (qsizetype i = 0; i < n; ++i) {
        const QString &line = lines[i];
        if (line.isEmpty()) continue;
        const qsizetype p = line.indexOf(u';');
        auto fail = [&](const char *why) {
            if (error)
                *error = QCoreApplication::translate("tv::ListFile", "%1, ligne %2 : %3")
                             .arg(name)
                             .arg(i + 1)
                             .arg(QCoreApplication::translate("tv::ListFile", why));
            return false;
        };
        if (p < 0) return fail("pas de « ; » après le tirage");
        c.tirages.append(line.left(p));
        if (kind == ListKind::Single) {
            c.sols.append(line.mid(p + 1));
        } else {
            const QStringList fields = line.mid(p + 1).split(u';');
            if (fields.size() > kMaxFields) return fail("plus de cinq solutions");
            c.nbcol = std::max<int>(c.nbcol, fields.size());
            c.sols.append(fields);
            for (qsizetype f = fields.size(); f < kMaxFields; ++f) c.sols.append(QString());
        }
        c.lastDraw = c.tirages.last();
    }
    out = std::move(c);
    return true;
}

bool readList(const QString &path, ListKind kind, ListContent &out, QString *error) {
    QStringList lines;
    if (!readLines(path, lines, error)) return false;
    return parseList(lines, kind, path, out, error);
}

} // namespace tv
