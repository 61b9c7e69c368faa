/*
 * Turns a catalogue group into what its menu rows show. Each list's lines are counted through a
 * counter the caller passes in, so the caller chooses how files are read. The line rules here
 * treat CR LF, LF and a lone CR alike.
 */
#include "group_display.h"

#include "common/linefile.h"

#include <algorithm>

namespace tv {

// Counts the LFs, then adds each CR not followed by an LF, then adds one for a last line without
// an end. For example, "a\r\nb\rc" gives 1 + 1 + 1 = 3, and "a\n\n" gives 2.
qint64 compterLignes(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0) return 0;
    const char *s = bytes.data();
    qint64 fins = std::count(s, s + n, '\n');
    // A CR is a line end of its own unless a LF follows it.
    for (qsizetype i = bytes.indexOf('\r'); i >= 0; i = bytes.indexOf('\r', i + 1))
        if (i + 1 == n || s[i + 1] != '\n') ++fins;
    const char last = s[n - 1];
    return fins + (last != '\n' && last != '\r' ? 1 : 0);
}

QByteArrayView derniereLigne(QByteArrayView bytes) {
    qsizetype fin = bytes.size();
    if (fin == 0) return {};
    // Past the line end of the last line, if it has one.
    if (bytes[fin - 1] == '\n') --fin;
    // After an LF has been stripped, bytes[fin] is that LF, so this test also removes the CR of a
    // CR LF; when no LF was stripped, it removes a lone CR.
    if (fin > 0 && bytes[fin - 1] == '\r' && (fin == bytes.size() || bytes[fin] == '\n')) --fin;
    qsizetype debut = fin;
    while (debut > 0 && bytes[debut - 1] != '\n' && bytes[debut - 1] != '\r') --debut;
    return bytes.sliced(debut, fin - debut);
}

std::optional<qint64> compterLignesFichier(const QString &path, QString *error) {
    QByteArray bytes;
    if (!readBytes(path, bytes, error)) return std::nullopt;
    return compterLignes(bytes);
}

// Counts ';' over the whole line: "A;B;C" has two and is multi, while "A;B" is not.
bool estPersoMulti(QByteArrayView derniere) { return derniere.count(';') > 1; }

GroupeAffiche afficherGroupe(const GroupeCatalogue &groupe, const Compteur &compter) {
    GroupeAffiche out;
    qint64 total = 0;
    int verbes = 0, lettres = 0;
    for (const LigneCatalogue &l : groupe.lignes) {
        LigneAffichee a;
        a.titre = l.titre.toString();
        a.parties = l.parties.toString();
        a.icone = l.icone;
        if (l.icone == Icone::Verbe) a.image = verbes++;
        if (l.icone == Icone::LettreChere) a.image = lettres++;
        // The personal row keeps an empty count and adds nothing to the total. An unreadable list
        // does the same, but its reason is kept.
        if (!l.personnelle) {
            QString error;
            const std::optional<qint64> n = compter(l.fichier.toString(), &error);
            if (n) {
                a.compte = QString::number(*n);
                total += *n;
            } else {
                out.illisibles << error;
            }
        }
        out.lignes.append(a);
    }
    if (groupe.total) out.total = QStringLiteral("Tot=") + QString::number(total);
    return out;
}

} // namespace tv
