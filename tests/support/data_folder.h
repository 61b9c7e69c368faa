#pragma once
// A test's data folder: a fresh temporary folder made the current one, and
// what the code under test wrote there read back.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The bytes of a file, empty when it cannot be read.
inline QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes a fresh, empty temporary folder the current folder. When it goes,
// the folder current before is current again and the temporary one is
// removed.
class DataFolder {
public:
    DataFolder() { QDir::setCurrent(dir_.path()); }
    ~DataFolder() { QDir::setCurrent(home_); }
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

private:
    QString home_ = QDir::currentPath();
    QTemporaryDir dir_;
};
