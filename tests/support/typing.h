#pragma once
// Typing into a control key by key, as a keyboard would (accented letters
// included, which QTest::keyClicks cannot send).

#include <QString>
#include <QTest>
#include <QWidget>

inline void typeText(QWidget *w, const QString &text) {
    for (QChar c : text) {
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(key), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}
