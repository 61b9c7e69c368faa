#pragma once
// The menu's small windows (history, about) are shown modeless beside it: a
// window that is already open is brought forward unchanged.

#include <QWidget>

namespace tv {

inline void bringForward(QWidget *w) {
    if (w->isVisible())
        w->raise();
    else
        w->show();
}

} // namespace tv
