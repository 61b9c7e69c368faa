/*
 * Watches menu controls for mouse moves and writes the help texts of the hovered control. The
 * group code is fetched anew on each move, so the texts follow the group on show.
 */
#include "help_hover.h"

#include "widgets/platform.h"

#include <QEvent>
#include <QLabel>

namespace tv {

void appliquerSurvol(const TextesSurvol &textes, QLabel *aide, QLabel *message) {
    if (textes.message) setCaption(message, *textes.message);
    if (textes.aide) setCaption(aide, *textes.aide);
}

AideSurvol::AideSurvol(QLabel *aide, QLabel *message, std::function<QString()> groupe, QObject *parent)
    : QObject(parent), aide_(aide), message_(message), groupe_(std::move(groupe)) {}

void AideSurvol::suivre(QWidget *control, Survole kind, int row) {
    // Without tracking, Qt sends MouseMove only while a mouse button is held.
    control->setMouseTracking(true);
    control->installEventFilter(this);
    suivis_.insert(control, {kind, row});
    // Drops the entry when the control is destroyed, so a later object at the same address is not
    // taken for it.
    connect(control, &QObject::destroyed, this, [this](QObject *o) { suivis_.remove(o); });
}

bool AideSurvol::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove) {
        const auto it = suivis_.constFind(watched);
        if (it != suivis_.constEnd()) appliquerSurvol(textesSurvol(it->kind, groupe_(), it->row), aide_, message_);
    }
    // Returns false so the control still gets every event.
    return false;
}

} // namespace tv
