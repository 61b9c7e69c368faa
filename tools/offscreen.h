#pragma once
// What the picture tools share: a window system that needs no display, and
// a short wait that lets a window lay itself out and paint before it is
// grabbed.

#include <QCoreApplication>
#include <QElapsedTimer>

// The offscreen platform and the system's fonts, unless the caller chose
// others. Call before the application object is made.
inline void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) qputenv("QT_QPA_FONTDIR", "/usr/share/fonts");
}

// Lets the windows lay themselves out and paint.
inline void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
    }
}
