/*
 * Turns list-style paths into ones with "/", joins and splits them, and decides whether a name may
 * stand as one file or folder name, which isPlainName settles with the Windows-1252 check and the
 * length check.
 */
#include "paths.h"

#include "cp1252.h"

#include <QFile>

#include <climits>

namespace tv {

QString dataPath(const QString &relative) {
    QString p = relative;
    p.replace(u'\\', u'/');
    return p;
}

QString joinPath(const QString &folder, const QString &name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith(u'/')) return folder + name;
    return folder + u'/' + name;
}

QString fileNameOf(const QString &path) {
    // With no separator both indexes are -1, so the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// Counts the bytes of the name in the file system's encoding, not its characters.
bool isTooLongForAName(const QString &name) { return QFile::encodeName(name).size() > NAME_MAX; }

bool isPlainName(const QString &name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F); // C0, DEL and C1
        if (c == u'/' || c == u'\\' || control) return false;
    }
    return firstMissingFrom1252(name).isEmpty() && !isTooLongForAName(name);
}

} // namespace tv
