// extracteur: the workshop that prepares word-list files.
#include "workshop/window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    workshop::Form1 window;
    window.show();
    return app.exec();
}
