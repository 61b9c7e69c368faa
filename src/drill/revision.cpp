#include "revision.h"

#include "common/linefile.h"
#include "common/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tv {
namespace {

// Reads the file's lines; a missing file is an empty one.
bool readRevision(const QString &path, QStringList &lines, QString *error) {
    lines.clear();
    if (!QFileInfo::exists(path)) return true;
    return readLines(path, lines, error);
}

} // namespace

QString wholeListName(const QString &fileName) {
    const qsizetype n = fileName.size();
    if (n >= 6 && fileName[n - 6] == u'_') return fileName.left(n - 6) + QStringLiteral(".txt");
    return fileName;
}

QString revisionPath(const QString &util, const QString &fich) {
    return joinPath(util, QStringLiteral("rev-") + wholeListName(fileNameOf(fich)));
}

bool writesRevision(const QString &toue, bool app) { return toue != u"R" && !app; }

bool absentrevision(const QString &path, const QString &line, bool *ok, QString *error) {
    QStringList lines;
    const bool read = readRevision(path, lines, error);
    if (ok) *ok = read;
    if (!read) return false;
    return !lines.contains(line);
}

bool appendToRevision(const QString &path, const QStringList &lines, QStringList *written,
                      QString *error) {
    if (written) written->clear();
    if (lines.isEmpty()) return true;
    QStringList existing;
    if (!readRevision(path, existing, error)) return false;
    QSet<QString> present(existing.cbegin(), existing.cend());
    for (const QString &line : lines) {
        if (present.contains(line)) continue;
        if (!appendRecord(path, line, error)) return false;
        present.insert(line);
        if (written) written->append(line);
    }
    return true;
}

bool appendRecord(const QString &path, const QString &line, QString *error) {
    QFile f(path);
    if (f.exists() && f.size() > 0 && f.open(QIODevice::ReadOnly)) {
        char last = '\n';
        f.seek(f.size() - 1);
        f.getChar(&last);
        f.close();
        // One write: the missing line end, then the new line with its own.
        if (last != '\n' && last != '\r') return appendLine(path, QStringLiteral("\r\n") + line, error);
    }
    return appendLine(path, line, error);
}

} // namespace tv
