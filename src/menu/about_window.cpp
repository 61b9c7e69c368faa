/*
 * Runs one shared Dialog1 window that shows either the about text or one of two reference tables.
 * The window is created on first use and held through a QPointer, so one that has been deleted is
 * built again by the next call. montrerAPropos and montrerTableau each bring it forward, then fix
 * its outer size, its caption and which single content is visible.
 */
#include "about_window.h"

#include "menu/modeless.h"
#include "widgets/platform.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace tv {
namespace {

// A table at its own size; a table the program does not carry leaves an
// empty picture of the designed size.
QLabel *tableau(QWidget *parent, const char *name, const QString &resource, int designWidth, int designHeight) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    const QPixmap picture(resource);
    // A resource that cannot be loaded gives a null pixmap, so the label keeps only its designed
    // pixel size.
    if (picture.isNull()) {
        l->resize(designWidth, designHeight);
    } else {
        l->setPixmap(picture);
        l->resize(picture.size());
    }
    // Both tables start hidden at the top left; montrerTableau shows one of them.
    l->move(0, 0);
    l->hide();
    return l;
}

// The window's outer size (frame included), in twips. The frame is known
// once the window is shown; the player cannot resize the window.
void setOuterSizeTw(QWidget *w, double widthTw, double heightTw) {
    // The difference between the outer and inner geometry is the frame; subtracting it makes the
    // outer size match the twips asked.
    const QSize frame = w->frameGeometry().size() - w->geometry().size();
    w->setFixedSize(QSize(tw(widthTw), tw(heightTw)) - frame);
}

Dialog1 *ouvrir(QPointer<Dialog1> &fenetre, QWidget *parent) {
    if (!fenetre) fenetre = new Dialog1(parent);
    return fenetre;
}

} // namespace

const QStringList &texteAPropos() {
    // Built once, on the first call, and returned by reference after that.
    static const QStringList lines = {
        QStringLiteral("Tiravox - version 2.4"),
        QString(),
        QStringLiteral("A propos de l'auteur :"),
        QString(),
        QStringLiteral("Le projet Tiravox"),
        QStringLiteral("Programme libre d'entraînement au Scrabble francophone (GPL-3.0 ou ultérieure),"),
        QStringLiteral("avec des listes de démonstration tirées d'une liste libre de mots français."),
        QStringLiteral("Contact : le projet Tiravox (voir son fichier README)"),
        QStringLiteral("Toutes vos remarques, questions, bugs, etc. sont les bienvenus."),
        QString(),
        QStringLiteral("Merci de m'envoyer un courriel quand vous utilisez ou faites passer le logiciel."),
        QStringLiteral("Logiciel distribué gratuitement mais messages et/ou dons de remerciements appréciés :-)"),
        QStringLiteral("Page du programme : le fichier README de Tiravox"),
    };
    return lines;
}

Dialog1::Dialog1(QWidget *parent)
    : QWidget(parent, kSmallWindowFlags) {
    designSmallWindow(this, QStringLiteral("Dialog1"), kCaption, 1785, 780, 11430, 9600);
    setBackColor(this, 0xC0E0FFu);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twRect(0, 0, 8500, 4125));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFontName(Text1, QStringLiteral("MS Sans Serif"));
    setFontSize(Text1, 9.75);
    Text1->hide();

    Image2 = tableau(this, "Image2", kTable8, 718, 358);
    Image1 = tableau(this, "Image1", kTable7, 723, 603);
}

void Dialog1::apropos() {
    Image1->hide();
    Image2->hide();
    Text1->show();
    QString text;
    for (const QString &l : texteAPropos()) {
        text += l;
        text += u'\n';
    }
    Text1->setPlainText(text);
}

void montrerAPropos(QPointer<Dialog1> &fenetre, QWidget *parent) {
    Dialog1 *d = ouvrir(fenetre, parent);
    // The size is set after bringForward, since setOuterSizeTw reads the frame, which is known
    // only once the window is shown.
    bringForward(d);
    setOuterSizeTw(d, 8500, 3700);
    d->setWindowTitle(Dialog1::kAboutCaption);
    d->apropos();
}

void montrerTableau(QPointer<Dialog1> &fenetre, QWidget *parent, int index) {
    Dialog1 *d = ouvrir(fenetre, parent);
    d->Text1->hide();
    d->setWindowTitle(Dialog1::kCaption);
    bringForward(d);
    // Index 1 shows the taller 7-letter table, 9500 twips high; any other index shows the 8-letter
    // table at 5850.
    const bool sept = index == 1;
    setOuterSizeTw(d, 10850, sept ? 9500 : 5850);
    d->Image1->setVisible(sept);
    d->Image2->setVisible(!sept);
}

} // namespace tv
