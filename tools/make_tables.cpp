// tv_make_tables: draws the two reference tables of the about window, the
// 8- and 7-letter draws with six anagrams or more, from a French word list.
//
//   tv_make_tables <output folder> [word list]
//
// Writes tirages8.png (718 x 358 pixels, 23 draws of 8 letters with 6 to
// 10 anagrams) and tirages7.png (723 x 603 pixels, 39 draws of 7 letters
// with 6 to 12 anagrams): black text on white, one draw a line, the draw's
// letters in alphabetical order and then its anagrams, ";" between items.
// Which draws are kept and which words are set in bold: see
// demo::tableauReference. The word list is one UTF-8 word a line, with or
// without the byte-order mark, by default Debian's /usr/share/dict/french (package wfrench).
//
// The pictures under data/reference/ were made by:
//   build/release/tools/tv_make_tables data/reference

#include "make_demo_rules.h"
#include "offscreen.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

struct Table {
    const char *fichier;
    int longueur, largeur, hauteur, lignes, anagrammesMax;
};
constexpr Table kTables[] = {
    {"tirages8.png", 8, 718, 358, 23, 10},
    {"tirages7.png", 7, 723, 603, 39, 12},
};
constexpr int kMarge = 4;

QFont police(int pixels, bool gras) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The items of a line, each with its weight: the draw, then ";" and each
// anagram.
QList<QPair<QString, bool>> morceaux(const demo::LigneTableau &l) {
    QList<QPair<QString, bool>> m{{QString::fromStdString(l.tirage), false}};
    for (const demo::MotTableau &w : l.mots) {
        m.append({QStringLiteral(";"), false});
        m.append({QString::fromStdString(w.mot), w.gras});
    }
    return m;
}

int largeurLigne(const demo::LigneTableau &l, int pixels) {
    const QFontMetrics normal(police(pixels, false)), gras(police(pixels, true));
    int x = 0;
    for (const auto &[texte, g] : morceaux(l)) x += (g ? gras : normal).horizontalAdvance(texte);
    return x;
}

QImage dessiner(const Table &t, const std::vector<demo::LigneTableau> &lignes) {
    // One line pitch for the whole picture; the letters as large as the
    // pitch and the widest line allow.
    const double pas = double(t.hauteur - 2 * kMarge) / t.lignes;
    int pixels = int(pas * 0.8);
    auto plusLarge = [&](int px) {
        int w = 0;
        for (const demo::LigneTableau &l : lignes) w = std::max(w, largeurLigne(l, px));
        return w;
    };
    while (pixels > 6 && plusLarge(pixels) > t.largeur - 2 * kMarge) --pixels;

    QImage image(t.largeur, t.hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    for (size_t i = 0; i < lignes.size(); ++i) {
        const int haut = kMarge + int(pas * double(i) + 0.5);
        const int basLigne = haut + int(pas * 0.78);
        int x = kMarge;
        for (const auto &[texte, g] : morceaux(lignes[i])) {
            const QFont f = police(pixels, g);
            p.setFont(f);
            p.drawText(x, basLigne, texte);
            x += QFontMetrics(f).horizontalAdvance(texte);
        }
    }
    return image;
}

} // namespace

int main(int argc, char **argv) {
    useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || args[0].startsWith('-')) {
        std::fprintf(stderr, "usage: tv_make_tables <output folder> [word list, default /usr/share/dict/french]\n");
        return 2;
    }
    QString erreur;
    const std::optional<demo::Lexique> lu =
        demo::Lexique::depuisFichier(args.value(1, QStringLiteral("/usr/share/dict/french")), &erreur);
    if (!lu) {
        std::fprintf(stderr, "tv_make_tables: %s\n", qPrintable(erreur));
        return 1;
    }
    const demo::Lexique &lexique = *lu;
    QDir().mkpath(args[0]);
    for (const Table &t : kTables) {
        const auto lignes = demo::tableauReference(lexique, t.longueur, t.lignes, t.anagrammesMax);
        if (int(lignes.size()) < t.lignes) {
            std::fprintf(stderr, "tv_make_tables: only %zu draws of %d letters for %s\n", lignes.size(), t.longueur,
                         t.fichier);
            return 1;
        }
        const QString chemin = QDir(args[0]).filePath(QLatin1String(t.fichier));
        if (!dessiner(t, lignes).save(chemin, "PNG")) {
            std::fprintf(stderr, "tv_make_tables: %s cannot be written\n", qPrintable(chemin));
            return 1;
        }
        std::printf("%s: %zu draws of %d letters\n", qPrintable(chemin), lignes.size(), t.longueur);
    }
    return 0;
}
