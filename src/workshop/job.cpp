#include "job.h"

#include "common/linefile.h"
#include "common/paths.h"
#include "common/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

namespace workshop {
namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// A file to read: its path must be given, exist and not be a folder. A
// path that cannot be looked at for another reason (a link loop, a name
// too long) is left to the reading, which tells why.
std::optional<QString> checkInput(const QString &role, const QString &path) {
    if (path.isEmpty()) return QStringLiteral("%1 : aucun chemin").arg(role);
    if (QFileInfo(path).isDir()) return QStringLiteral("%1 : %2 est un dossier").arg(role, shown(path));
    if (tv::isMissing(path)) return QStringLiteral("%1 introuvable : %2").arg(role, shown(path));
    return std::nullopt;
}

// A file to write: a path that is not a folder and is neither input.
std::optional<QString> checkOutput(const QString &role, const QString &path, const QString &source,
                                   const QString &reference) {
    if (path.isEmpty()) return QStringLiteral("%1 : aucun chemin").arg(role);
    if (QFileInfo(path).isDir()) return QStringLiteral("%1 : %2 est un dossier").arg(role, shown(path));
    if (sameFile(path, source))
        return QStringLiteral("%1 refusée : %2 est le fichier source").arg(role, shown(path));
    if (!reference.isEmpty() && sameFile(path, reference))
        return QStringLiteral("%1 refusée : %2 est la liste de référence").arg(role, shown(path));
    return std::nullopt;
}

// Where a path leads: the file itself when it exists, else its folder (as
// far as it exists) and its name.
QString whereTo(const QString &path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = info.absolutePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    return QDir::cleanPath((real.isEmpty() ? folder : real) + u'/' + info.fileName());
}

std::filesystem::path fsPath(const QString &p) { return std::filesystem::path(QFile::encodeName(p).toStdString()); }

} // namespace

bool sameFile(const QString &a, const QString &b) {
    std::error_code error;
    if (std::filesystem::equivalent(fsPath(a), fsPath(b), error) && !error) return true;
    return whereTo(a) == whereTo(b);
}

QStringList partNames(const QString &sourcePath, int parts) {
    const QString stem = sourcePath.left(sourcePath.size() - 4);
    QStringList names;
    for (int i = 0; i < parts; ++i) names.append(stem + u'_' + QChar(u'a' + i) + QStringLiteral(".txt"));
    return names;
}

JobResult runJob(Command c, const QString &sourceText, const QString &destinationText, const QString &referenceText) {
    const QString source = tv::dataPath(sourceText);
    const QString reference = readsReference(c) ? tv::dataPath(referenceText) : QString();

    if (auto why = checkInput(QStringLiteral("Source"), source)) return {false, *why};
    if (readsReference(c)) {
        if (auto why = checkInput(QStringLiteral("Référence"), reference)) return {false, *why};
    }

    QStringList outputs;
    if (const int parts = partCount(c)) {
        // The parts are named after the source less its last four characters.
        if (source.size() < 4)
            return {false, QStringLiteral("Source : le chemin %1 est trop court pour nommer les parties").arg(shown(source))};
        outputs = partNames(source, parts);
        for (const QString &part : outputs) {
            if (auto why = checkOutput(QStringLiteral("Partie"), part, source, reference)) return {false, *why};
        }
    } else {
        const QString destination = tv::dataPath(destinationText);
        if (auto why = checkOutput(QStringLiteral("Destination"), destination, source, reference))
            return {false, *why};
        outputs = {destination};
    }

    QString error;
    QByteArray sourceBytes, referenceBytes;
    if (!tv::readBytes(source, sourceBytes, &error)) return {false, QStringLiteral("Lecture impossible : ") + error};
    if (readsReference(c) && !tv::readBytes(reference, referenceBytes, &error))
        return {false, QStringLiteral("Lecture impossible : ") + error};

    const Output out = run(c, splitLines(sourceBytes), splitLines(referenceBytes));
    // Every output or none: all are complete before the first replaces its file.
    if (!tv::replaceFiles(outputs, out.files, &error)) return {false, QStringLiteral("Écriture impossible : ") + error};
    return {true, out.status};
}

} // namespace workshop
