// tv_make_demo: writes the demo lists, every list file of the menu's
// catalogue, from a French word list.
//
//   tv_make_demo <data folder> [word list]
//
// The files go into <data folder>/listes/, which is created when missing.
// A listes/ folder that already holds one of the catalogue's files is left
// alone: the player's own lists are never written over. The word list is
// one UTF-8 word a line, with or without the byte-order mark, by default Debian's /usr/share/dict/french
// (package wfrench).
//
// Exit status: 0 when the lists were written or left alone, 1 when the
// word list cannot be read, a list would come out empty or a file cannot
// be written (then nothing, or not everything, is written), 2 on bad use.

#include "make_demo_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || args[0].startsWith('-')) {
        std::fprintf(stderr, "usage: tv_make_demo <data folder> [word list, default /usr/share/dict/french]\n");
        return 2;
    }
    const QString dossier = args[0];
    const QString liste = args.value(1, QStringLiteral("/usr/share/dict/french"));

    const auto laisse = [](const QString &dejaLa) {
        std::printf("tv_make_demo: %s already exists: the lists there are left as they are\n", qPrintable(dejaLa));
        return 0;
    };
    // A folder that already holds lists is known before the word list is read.
    QString dejaLa = demo::listeDejaLa(dossier);
    if (!dejaLa.isEmpty()) return laisse(dejaLa);

    QElapsedTimer temps;
    temps.start();
    QString erreur;
    const std::optional<demo::Lexique> lu = demo::Lexique::depuisFichier(liste, &erreur);
    if (!lu) {
        std::fprintf(stderr, "tv_make_demo: %s\n", qPrintable(erreur));
        return 1;
    }
    const demo::Lexique &lexique = *lu;
    const std::vector<demo::FichierDemo> fichiers = demo::fichiersDemo(lexique);

    QStringList vides;
    qint64 lignes = 0;
    for (const demo::FichierDemo &f : fichiers) {
        if (f.lignes == 0) vides << f.nom;
        lignes += f.lignes;
    }
    if (!vides.isEmpty()) {
        std::fprintf(stderr, "tv_make_demo: the word list %s leaves these lists empty, nothing written: %s\n",
                     qPrintable(liste), qPrintable(vides.join(QStringLiteral(", "))));
        return 1;
    }

    if (!demo::ecrireDemo(dossier, fichiers, &dejaLa, &erreur)) {
        std::fprintf(stderr, "tv_make_demo: %s\n", qPrintable(erreur));
        return 1;
    }
    if (!dejaLa.isEmpty()) return laisse(dejaLa); // lists put there meanwhile
    std::printf("tv_make_demo: %zu files, %lld lines, written into %s from %zu words of %s in %lld ms\n",
                fichiers.size(), static_cast<long long>(lignes),
                qPrintable(QDir::toNativeSeparators(QDir(dossier).filePath(QStringLiteral("listes")))),
                lexique.mots().size(), qPrintable(liste), static_cast<long long>(temps.elapsed()));
    return 0;
}
