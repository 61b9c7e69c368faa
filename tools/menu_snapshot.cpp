// tv_menu_snapshot: the start-up window and the menu with a group open,
// saved to PNGs on the offscreen platform, so that they can be looked at
// without a display.
//
//   tv_menu_snapshot <out prefix> [group code] [data folder]
//
// Without a data folder, a temporary one is made with two users, a few
// lists of group "bt" (one split into parts) and a history, so that the
// menu shows counts, part buttons, marks and coloured results. Writes
// <prefix>-form2.png, -form2-new.png (the new-name row open),
// -form2-refused.png and -form3.png.

#include "offscreen.h"

#include "common/linefile.h"
#include "menu/catalogue.h"
#include "menu/menu_window.h"
#include "users/reglages.h"
#include "users/startup_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

using namespace tv;

namespace {

QStringList lines(int n, const QString &prefix) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("%1%2;%1%2S").arg(prefix).arg(i);
    return l;
}

void demoFolder() {
    QDir().mkpath("listes");
    QDir().mkpath("anne");
    writeLines("users.dat", {"anne", "paul"});
    writeLines("anne/settings.dat", {"95", "80", "8", "5", "1"});
    writeLines("listes/3lc.txt", lines(120, "A"));
    writeLines("listes/3lt.txt", lines(480, "B"));
    writeLines("listes/vb45.txt", lines(246, "C"));
    writeLines("listes/vb6.txt", lines(712, "D"));
    writeLines("listes/5lc.txt", lines(300, "E"));
    writeLines("anne/hist.dat", {"12/03/2024 - 18:02 - 97.5% - T - 3lc.txt",
                                 "13/03/2024 - 19:15 - 86.3% - E - 3lt.txt",
                                 "14/03/2024 - 20:40 - 61% - T - vb45.txt",
                                 "15/03/2024 - 21:05 - 88.4% - vb6_a.txt",
                                 "16/03/2024 - 09:12 - 92% - vb6_b.txt"});
}

} // namespace

int main(int argc, char **argv) {
    useOffscreenPlatform();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tv_menu_snapshot <out prefix> [group code] [data folder]\n");
        return 2;
    }
    const QString prefix = QFileInfo(args[0]).absoluteFilePath();
    const QString code = args.value(1, "bt");
    QTemporaryDir temp;
    if (args.size() > 2) {
        QDir::setCurrent(args[2]);
    } else {
        QDir::setCurrent(temp.path());
        demoFolder();
    }

    Reglages reglages;
    Form3 menu(reglages);
    Form2 start(menu);
    start.show();
    settle();
    start.grab().save(prefix + "-form2.png");

    start.Command2_Click();
    start.Text2->setText("zoe");
    settle();
    start.grab().save(prefix + "-form2-new.png");
    start.Command3_Click();

    start.user->setEditText("../anne");
    start.Command1_Click();
    settle();
    start.grab().save(prefix + "-form2-refused.png");

    start.user->setEditText(start.user->itemText(0));
    start.Command1_Click();
    const GroupeCatalogue *g = groupeCatalogue(code);
    if (g) {
        if (auto *b = menu.findChild<QPushButton *>(g->bouton.toString())) b->click();
    }
    settle();
    menu.grab().save(prefix + "-form3.png");
    std::printf("%s-form2.png, -form2-new.png, -form2-refused.png, -form3.png\n", qPrintable(prefix));
    return 0;
}
