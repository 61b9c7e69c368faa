#include "linefile.h"

#include "cp1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tv {
namespace {

QString tr(const char *s) { return QCoreApplication::translate("tv::LineFile", s); }

void setError(QString *error, const QString &text) {
    if (error) *error = text;
}

QString describe(const QString &path, const QString &why) {
    return tr("%1 : %2").arg(QDir::toNativeSeparators(path), why);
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

bool readBytes(const QString &path, QByteArray &bytes, QString *error) {
    QFileInfo info(path);
    if (info.isDir()) {
        setError(error, describe(path, tr("c'est un dossier, pas un fichier")));
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, describe(path, f.errorString()));
        return false;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        setError(error, describe(path, f.errorString()));
        return false;
    }
    return true;
}

bool readLines(const QString &path, QStringList &lines, QString *error) {
    QByteArray bytes;
    if (!readBytes(path, bytes, error)) return false;
    lines = splitLines(bytes);
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, describe(path, f.errorString()));
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        setError(error, describe(path, f.errorString()));
        f.cancelWriting();
        return false;
    }
    return true;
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
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, describe(path, f.errorString()));
        return false;
    }
    const QByteArray bytes = encode1252(line) + "\r\n";
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        setError(error, describe(path, f.errorString()));
        return false;
    }
    return true;
}

bool touchFile(const QString &path, QString *error) {
    if (QFileInfo(path).isFile()) return true;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, describe(path, f.errorString()));
        return false;
    }
    return true;
}

} // namespace tv
