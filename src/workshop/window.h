#pragma once
// The workshop's only window: the source, destination and reference path
// boxes, the status line and one button for each command.

#include "workshop/commands.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace workshop {

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

private:
    // Runs a command on the paths typed at this moment and reports in the
    // status line.
    void execute(Command c);
    // Fits the status line to its text in the space left of "Quitter":
    // as many lines as the text needs, two at least. The buttons below the
    // design area make room when it needs more, and the window's minimum
    // size always holds it whole.
    void placeStatus();

    QLineEdit *Text1 = nullptr; // source
    QLineEdit *Text2 = nullptr; // destination
    QLineEdit *Text3 = nullptr; // reference list of the three filters
    QLabel *Label3 = nullptr;   // status line
    QList<QPushButton *> buttons_; // in the order of their designs
};

} // namespace workshop
