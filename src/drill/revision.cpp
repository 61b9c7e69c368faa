#include "revision.h"

#include "common/linefile.h"
#include "common/paths.h"
#include "common/regular_file.h"

#include <QFile>
#include <QSet>

namespace tv {
namespace {

// Reads the file's bytes; a missing file is an empty one.
bool readRevision(const QString &path, QByteArray &bytes, QString *error) {
    bytes.clear();
    if (isMissing(path)) return true;
    return readBytes(path, bytes, error);
}

bool endsLine(char c) { return c == '\n' || c == '\r'; }

// "vb6_a.txt" -> "vb6.txt": a name whose sixth character from the end is
// "_" (a part: "_", one letter, ".txt") loses its last six characters and
// ends in ".txt" again. Any other name is returned unchanged.
QString wholeListName(const QString &fileName) {
    const qsizetype n = fileName.size();
    if (n >= 6 && fileName[n - 6] == u'_') return fileName.left(n - 6) + QStringLiteral(".txt");
    return fileName;
}

} // namespace

QString revisionPath(const QString &util, const QString &fich) {
    return joinPath(util, QStringLiteral("rev-") + wholeListName(fileNameOf(fich)));
}

bool writesRevision(const QString &toue, bool app) { return toue != u"R" && !app; }

bool absentrevision(const QString &path, const QString &line, bool *ok, QString *error) {
    QByteArray bytes;
    const bool read = readRevision(path, bytes, error);
    if (ok) *ok = read;
    if (!read) return false;
    return !splitLines(bytes).contains(line);
}

bool appendToRevision(const QString &path, const QStringList &lines, QStringList *written,
                      QString *error) {
    if (written) written->clear();
    if (lines.isEmpty()) return true;
    QByteArray bytes;
    if (!readRevision(path, bytes, error)) return false;
    const QStringList existing = splitLines(bytes);
    QSet<QString> present(existing.cbegin(), existing.cend());
    // The bytes just read tell whether the last line lacks its end (as
    // appendRecord() checks): only the first line written then needs one.
    bool endMissing = !bytes.isEmpty() && !endsLine(bytes.back());
    for (const QString &line : lines) {
        if (present.contains(line)) continue;
        if (!appendLine(path, endMissing ? QStringLiteral("\r\n") + line : line, error)) return false;
        endMissing = false;
        present.insert(line);
        if (written) written->append(line);
    }
    return true;
}

bool appendRecord(const QString &path, const QString &line, QString *error) {
    // A file that cannot be read here is left to appendLine(), which says why.
    QFile f;
    if (openRegularFile(path, f, QIODevice::ReadOnly, nullptr) && f.size() > 0) {
        char last = '\n';
        f.seek(f.size() - 1);
        f.getChar(&last);
        f.close();
        // One write: the missing line end, then the new line with its own.
        if (!endsLine(last)) return appendLine(path, QStringLiteral("\r\n") + line, error);
    }
    return appendLine(path, line, error);
}

} // namespace tv
