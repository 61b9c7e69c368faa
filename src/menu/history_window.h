#pragma once
// The history window `Dialog`: the history lines of the rows whose score
// the player clicked in the menu, one row after the other, while it stays
// open. Closing it deletes it; the next click starts a fresh one.

#include "menu/history.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace tv {

class Dialog : public QWidget {
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Historique des scores");

    explicit Dialog(QWidget *parent = nullptr);

    // Adds " - " and the row's title to the caption, then the row's lines
    // (or what kept them from being read) below the text already shown,
    // each followed by a line break.
    void ajouter(const QString &titre, const RowHistory &historique);

    QPlainTextEdit *Text1 = nullptr;
};

// A click on a row's score: shows the history window (created when it is
// not open, brought forward unchanged when it is) and adds the row's
// history. `fenetre` is the menu's handle on the window, `parent` the menu.
// Returns the number of lines added, minus one (the menu's `hcpt`).
int montrerHistorique(QPointer<Dialog> &fenetre, QWidget *parent, const QString &util, const QString &titre,
                      const QString &fichier, const QStringList &parties);

} // namespace tv
