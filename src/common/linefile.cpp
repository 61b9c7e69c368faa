#include "linefile.h"

#include "cp1252.h"
#include "regular_file.h"
#include "system_reason.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace tv {
namespace {

QString tr(const char *s) { return QCoreApplication::translate("tv::LineFile", s); }

void setError(QString *error, const QString &text) {
    if (error) *error = text;
}

QString describe(const QString &path, const QString &why) {
    return tr("%1 : %2").arg(QDir::toNativeSeparators(path), why);
}

// Writes all of `bytes` to a file opened unbuffered. A write the system
// cuts short is continued, so that a full disk fails on a write of its own
// and errno gives the system's reason (no space left), not an unknown
// error.
bool writeWhole(QFileDevice &f, QByteArrayView bytes) {
    const char *p = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 n = f.write(p, left);
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

QStringList splitLines(QByteArrayView bytes) {
    QStringList lines;
    const char *s = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != '\r' && c != '\n') continue;
        lines.append(decode1252(QByteArrayView(s + start, i - start)));
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(decode1252(QByteArrayView(s + start, n - start)));
    return lines;
}

bool readRawBytes(const QString &path, QByteArray &bytes, QString *error) {
    QString why;
    if (!readRegularFile(path, bytes, &why)) {
        setError(error, describe(path, why));
        return false;
    }
    return true;
}

bool readBytes(const QString &path, QByteArray &bytes, QString *error) {
    QByteArray read;
    if (!readRawBytes(path, read, error)) return false;
    qsizetype line = 0;
    QString character;
    if (!fromMarkedUtf8(read, &line, &character)) {
        setError(error, describe(path, tr("ligne %1 : le caractère %2 n'existe pas en Windows-1252")
                                           .arg(line)
                                           .arg(readableCharacter(character))));
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool readLines(const QString &path, QStringList &lines, QString *error) {
    QByteArray bytes;
    if (!readBytes(path, bytes, error)) return false;
    lines = splitLines(bytes);
    return true;
}

bool replaceFiles(const QStringList &paths, const QList<QByteArray> &contents, QString *error) {
    // Unbuffered, so that each write's failure is seen here: the last flush
    // inside QSaveFile::commit() is not checked before the rename.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A pipe or a device is never replaced by a file (QSaveFile would
        // rename its new file over /dev/null, say).
        if (const QString why = notAFileReason(paths[i]); !why.isEmpty()) {
            setError(error, describe(paths[i], why));
            return false;
        }
        auto file = std::make_unique<QSaveFile>(paths[i]);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeWhole(*file, contents[i])) {
            setError(error, describe(paths[i], fileReason(*file)));
            return false; // the unfinished temporary files are removed with their QSaveFile
        }
        files.push_back(std::move(file));
    }
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!files[i]->commit()) {
            setError(error, describe(paths[i], fileReason(*files[i])));
            return false;
        }
    }
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error) {
    return replaceFiles({path}, {bytes}, error);
}

bool writeLines(const QString &path, const QStringList &lines, QString *error) {
    qsizetype total = 0;
    for (const QString &l : lines) total += l.size() + 2;
    QByteArray bytes;
    bytes.reserve(total);
    for (const QString &l : lines) {
        bytes += encode1252(l);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes, error);
}

bool appendLine(const QString &path, const QString &line, QString *error) {
    const bool existed = QFileInfo::exists(path);
    QFile f;
    QString why;
    if (!openRegularFile(path, f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, &why)) {
        setError(error, describe(path, why));
        return false;
    }
    const qint64 before = f.size();
    if (!writeWhole(f, encode1252(line) + "\r\n")) {
        setError(error, describe(path, fileReason(f)));
        // Whatever part of the line reached the file goes again.
        if (existed)
            f.resize(before);
        else
            QFile::remove(path);
        return false;
    }
    return true;
}

bool touchFile(const QString &path, QString *error) {
    if (QFileInfo(path).isFile()) return true;
    QFile f;
    QString why;
    if (!openRegularFile(path, f, QIODevice::WriteOnly | QIODevice::Append, &why)) {
        setError(error, describe(path, why));
        return false;
    }
    return true;
}

} // namespace tv
