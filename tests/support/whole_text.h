#pragma once
// Whether a text box shows its text whole, as the box itself lays it out.
// A line edit whose text is wider than its room scrolls the text so that
// the cursor stays in view: the text then starts at another place when the
// box was painted with the cursor at its end than with the cursor at its
// start. A text that fits starts at the same place either way.

#include <QLineEdit>

inline bool showsTextWhole(QLineEdit *box) {
    const int cursor = box->cursorPosition();
    // Where the first character starts once the box has painted itself
    // with the cursor at `at` (a line edit places its text when it paints).
    auto startAfterPaintingWith = [box](int at) {
        box->setCursorPosition(at);
        box->grab();
        box->setCursorPosition(0);
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const int withCursorAtEnd = startAfterPaintingWith(int(box->text().size()));
    const int withCursorAtStart = startAfterPaintingWith(0);
    box->setCursorPosition(cursor);
    return withCursorAtEnd == withCursorAtStart;
}
