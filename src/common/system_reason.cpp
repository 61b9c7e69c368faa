#include "system_reason.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace tv {
namespace {

// The French reason of a common system error, or an empty text.
QString frenchReason(int code) {
    switch (code) {
    case ENOSPC: return QString::fromUtf8("plus de place sur le disque");
    case EFBIG: return QString::fromUtf8("fichier trop volumineux");
    case ENOENT: return QString::fromUtf8("fichier ou dossier introuvable");
    case EACCES:
    case EPERM: return QString::fromUtf8("accès refusé");
    case EROFS: return QString::fromUtf8("système de fichiers en lecture seule");
    case EISDIR: return QString::fromUtf8("c'est un dossier, pas un fichier");
    case ENOTDIR: return QString::fromUtf8("une partie du chemin n'est pas un dossier");
    case ENAMETOOLONG: return QString::fromUtf8("nom de fichier trop long");
    case ELOOP: return QString::fromUtf8("trop de liens symboliques");
    case EIO: return QString::fromUtf8("erreur d'entrée-sortie du disque");
    // Opening a named pipe for writing without waiting fails so when no
    // program reads it (a pipe put in a file's place after the look).
    case ENXIO: return QString::fromUtf8("c'est un tube nommé sans lecteur, pas un fichier");
    default: return QString();
    }
}

} // namespace

QString systemReason(int code) {
    const QString french = frenchReason(code);
    return french.isEmpty() ? QString::fromLocal8Bit(std::strerror(code)) : french;
}

QString fileReason(const QFileDevice &file) {
    const int code = errno;
    // Opening a folder as a file fails without any system error.
    if (QFileInfo(file.fileName()).isDir()) return frenchReason(EISDIR);
    const QString french = frenchReason(code);
    return french.isEmpty() ? file.errorString() : french;
}

} // namespace tv
