// A Qt Widgets program that shows one empty window and ends as soon as it
// has been painted: the baseline of tiravox's start-up (for bench_menu).
#include <QApplication>
#include <QWidget>

#include "probe_paint.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget window;
    QuitOnFirstPaint quit(window);
    window.show();
    return app.exec();
}
