// tiravox: the training program. The current folder is its data folder
// (users.dat, the users' folders, listes/, images/, the sound).
#include "menu/menu_window.h"
#include "users/reglages.h"
#include "users/startup_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The program ends by "Quitter" or a close box, never because its
    // windows are hidden for a moment.
    QApplication::setQuitOnLastWindowClosed(false);
    tv::Reglages reglages;
    tv::Form3 menu(reglages);
    tv::Form2 start(menu);
    start.show();
    return app.exec();
}
