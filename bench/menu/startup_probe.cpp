// The start-up of tiravox as its main() does it, ending as soon as the
// start-up window has been painted (for bench_menu). Run in a data folder.
#include "menu/menu_window.h"
#include "users/reglages.h"
#include "users/startup_window.h"

#include <QApplication>
#include <QTimer>

#include "probe_paint.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    tv::Reglages reglages;
    tv::Form3 menu(reglages);
    tv::Form2 start(menu);
    QuitOnFirstPaint quit(start);
    start.show();
    return app.exec();
}
