#include "paths.h"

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
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

bool isPlainName(const QString &name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    }
    return true;
}

} // namespace tv
