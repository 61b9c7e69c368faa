#pragma once
// The menu's mouse-over help: the pointer moving over a watched control
// writes its texts into the help line and the message line. Nothing puts
// a line back when the pointer leaves.

#include "menu/help_texts.h"

#include <QHash>
#include <QObject>
#include <functional>

class QLabel;
class QWidget;

namespace tv {

// Writes the texts of one control into the two lines: the message line
// first (emptied or written), then the help line; an absent text leaves
// its line alone.
void appliquerSurvol(const TextesSurvol &textes, QLabel *aide, QLabel *message);

class AideSurvol : public QObject {
    Q_OBJECT

public:
    // `groupe` gives the code of the group on show when the pointer moves.
    AideSurvol(QLabel *aide, QLabel *message, std::function<QString()> groupe, QObject *parent = nullptr);

    // Watches one control; `row` is its row for the controls of a row.
    void suivre(QWidget *control, Survole kind, int row = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Suivi {
        Survole kind;
        int row;
    };
    QLabel *aide_;
    QLabel *message_;
    std::function<QString()> groupe_;
    QHash<QObject *, Suivi> suivis_;
};

} // namespace tv
