#pragma once
// The menu's small windows (history, about): shown modeless beside it,
// with a fixed border and only a close box, and deleted once closed.

#include "widgets/twips.h"

#include <QWidget>

namespace tv {

constexpr Qt::WindowFlags kSmallWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The design of a small window: name, caption, and its client area and
// place on the screen in twips.
inline void designSmallWindow(QWidget *w, const QString &name, const QString &caption, double leftTw,
                              double topTw, double widthTw, double heightTw) {
    w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(caption);
    w->setFixedSize(tw(widthTw), tw(heightTw));
    w->move(tw(leftTw), tw(topTw));
}

// A window that is already open is brought forward unchanged.
inline void bringForward(QWidget *w) {
    if (w->isVisible())
        w->raise();
    else
        w->show();
}

} // namespace tv
