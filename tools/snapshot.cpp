// tv_snapshot: starts a drill window on a list and saves what it shows to a
// PNG, on the offscreen platform, so a window can be looked at without a
// display.
//
//   tv_snapshot <form1|multi> <list file> <out.png> [--mode T|E|R] [--list-title TEXT] [--police N]
//               [--corriger]
//
// (Not "--title": on an X display Qt takes -title and --title as its own
// option, the window caption, before the tool sees it.)
//
// The window runs in a temporary data folder holding the marker pictures
// (copied from the source tree's data/images) and the list (copied to
// listes/), exactly as the program's own data folder would, and the
// user's folder, where a corrected series writes its revision lines.

#include "offscreen.h"

#include "drill/multi_window.h"
#include "drill/single_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace tv;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tv_snapshot <form1|multi> <list file> <out.png> [--mode T|E|R] [--list-title TEXT]"
                 " [--police N] [--corriger]\n"
                 "  --mode        T whole list (default), E sample, R revision\n"
                 "  --list-title  the list's title shown in the window (default: the file's name)\n"
                 "  --police      1 to 5: \"Changer de police\" pressed until font N is on the boxes\n"
                 "                (Arial, Verdana, Times New Roman, Lucida Sans, Georgia)\n"
                 "  --corriger    the first series corrected with nothing typed: the boxes show the\n"
                 "                words missed\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    useOffscreenPlatform();
    QApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    QString mode = "T", title;
    int police = 0; // the list's own font
    bool titleGiven = false;
    bool corriger = false;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--mode" && i + 1 < args.size()) {
            mode = args[++i];
        } else if (args[i] == "--list-title" && i + 1 < args.size()) {
            title = args[++i];
            titleGiven = true;
        } else if (args[i] == "--police" && i + 1 < args.size()) {
            bool ok = false;
            police = args[++i].toInt(&ok);
            if (!ok || police < 1 || police > 5) return usage();
        } else if (args[i] == "--corriger") {
            corriger = true;
        } else if (args[i].startsWith("--")) {
            return usage();
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 3 || (mode != "T" && mode != "E" && mode != "R")) return usage();
    const QString kind = positional[0];
    if (kind != "form1" && kind != "multi") return usage();
    const QFileInfo list(positional[1]);
    const QString out = QFileInfo(positional[2]).absoluteFilePath();
    if (!list.isFile()) {
        std::fprintf(stderr, "tv_snapshot: no list file %s\n", qPrintable(positional[1]));
        return 1;
    }
    if (!titleGiven) title = list.completeBaseName();

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "tv_snapshot: cannot make a temporary folder\n");
        return 1;
    }
    const QString home = QDir::currentPath();
    QDir data(dir.path());
    data.mkpath("images");
    data.mkpath("listes");
    for (const QString &f : QDir(TV_IMAGES).entryList({"*.bmp"}))
        QFile::copy(QString(TV_IMAGES) + "/" + f, data.filePath("images/" + f));
    if (!QFile::copy(list.absoluteFilePath(), data.filePath("listes/" + list.fileName()))) {
        std::fprintf(stderr, "tv_snapshot: cannot copy %s\n", qPrintable(list.filePath()));
        return 1;
    }
    QDir::setCurrent(data.path());

    Reglages reglages = Reglages::newUser();
    reglages.affecterechantillons(reglages.nbechantillon);
    SimpleHost host;
    host.mode = mode;
    host.title = title;
    data.mkpath(host.user);
    std::unique_ptr<DrillWindow> window;
    if (kind == "form1")
        window = std::make_unique<Form1>(reglages, host);
    else
        window = std::make_unique<Multi>(reglages, host);

    QString error;
    if (!window->commencer("listes\\" + list.fileName(), &error)) {
        std::fprintf(stderr, "tv_snapshot: %s\n", qPrintable(error));
        QDir::setCurrent(home);
        return 1;
    }
    if (corriger) window->corriger_Click();
    for (int i = 0; i < police; ++i) window->Command3_Click();
    window->show();
    settle();
    const QPixmap shot = window->grab();
    QDir::setCurrent(home);
    if (!shot.save(out, "PNG")) {
        std::fprintf(stderr, "tv_snapshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %dx%d, title \"%s\", font \"%s\"\n", qPrintable(out), shot.width(), shot.height(),
                qPrintable(window->Label7->text()), qPrintable(window->tirage[0]->font().family()));
    return 0;
}
