#pragma once
// A push button whose caption wraps onto several lines when it is wider
// than the button, as the menu's long captions need ("TECHNIQUE
// APPROFONDIE", "Quatuors et plus  7 et 8 L"). The caption stays one text.

#include <QPushButton>

namespace tv {

class WrapButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tv
