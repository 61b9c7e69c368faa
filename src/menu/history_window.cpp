/*
 * Builds the history window, one plain-text box with an always-on vertical scroll bar that fills
 * the window, and feeds it rows. montrerHistorique makes the window when the menu's handle is
 * empty, brings it forward, reads the row's lines from hist.dat and passes them to ajouter, which
 * appends them below earlier rows.
 */
#include "history_window.h"

#include "menu/modeless.h"
#include "widgets/twips.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace tv {

Dialog::Dialog(QWidget *parent)
    : QWidget(parent, kSmallWindowFlags) {
    designSmallWindow(this, QStringLiteral("Dialog"), kCaption, 5235, 1830, 4560, 8160);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twRect(0, 0, 4575, 8175));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Dialog::ajouter(const QString &titre, const RowHistory &historique) {
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + titre);

    QString added;
    if (!historique.error.isEmpty()) {
        added = historique.error + u'\n';
    } else {
        // The buffer is sized once: each line plus its break, so lines of 10 and 4 characters
        // reserve 16.
        qsizetype size = 0;
        for (const QString &l : historique.lines) size += l.size() + 1;
        added.reserve(size);
        for (const QString &l : historique.lines) {
            added += l;
            added += u'\n';
        }
    }
    // A readable history with no line for the row adds no text, though the caption has already
    // taken the title.
    if (added.isEmpty()) return;
    QTextCursor end(Text1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
}

int montrerHistorique(QPointer<Dialog> &fenetre, QWidget *parent, const QString &util, const QString &titre,
                      const QString &fichier, const QStringList &parties) {
    if (!fenetre) fenetre = new Dialog(parent);
    bringForward(fenetre);
    const RowHistory h = gatherHistory(util, fichier, parties);
    fenetre->ajouter(titre, h);
    // One line gives 0 and none gives -1; an unreadable hist.dat leaves lines empty, so it gives
    // -1 too.
    return static_cast<int>(h.lines.size()) - 1;
}

} // namespace tv
