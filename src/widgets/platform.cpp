#include "platform.h"

#include "common/short_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tv {

QColor vbColor(std::uint32_t v) {
    if (v & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (v) {
        case kSysWindow: return pal.color(QPalette::Base);
        case kSysHighlight: return pal.color(QPalette::Highlight);
        case kSysButtonFace:
        default: return pal.color(QPalette::Button);
        }
    }
    return bgr(v);
}

namespace {
QPalette::ColorRole backRole(const QWidget *w) {
    if (qobject_cast<const QLineEdit *>(w)) return QPalette::Base;
    if (qobject_cast<const QAbstractButton *>(w) && !w->inherits("QCheckBox")) return QPalette::Button;
    return QPalette::Window;
}
QPalette::ColorRole foreRole(const QWidget *w) {
    if (qobject_cast<const QLineEdit *>(w)) return QPalette::Text;
    if (qobject_cast<const QAbstractButton *>(w) && !w->inherits("QCheckBox")) return QPalette::ButtonText;
    return QPalette::WindowText;
}
} // namespace

void setBackColor(QWidget *w, QColor c) {
    const auto role = backRole(w);
    if (w->palette().color(role) == c && (role != QPalette::Window || w->autoFillBackground()))
        return; // already so: spare the repaint
    QPalette p = w->palette();
    p.setColor(role, c);
    if (role == QPalette::Base) p.setColor(QPalette::Window, c);
    w->setPalette(p);
    if (role == QPalette::Window) w->setAutoFillBackground(true);
    if (role == QPalette::Button && w->property("tvFlatFace").toBool())
        w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #7a7a7a; "
                                        "border-radius: 2px; } QPushButton:pressed { border: 2px solid #505050; }")
                             .arg(c.name()));
}

void markFlatFace(QPushButton *b) { b->setProperty("tvFlatFace", true); }

QColor backColor(const QWidget *w) { return w->palette().color(backRole(w)); }

void setForeColor(QWidget *w, QColor c) {
    QPalette p = w->palette();
    p.setColor(foreRole(w), c);
    w->setPalette(p);
}


namespace {
const char *const kWholeText = "tvWholeText";
const char *const kSizeSet = "tvFontSizeSet";
// The smallest size a box takes to show its text whole; a text that does
// not fit even so is scrolled as usual.
constexpr double kSmallestSize = 6;

// The width a line edit gives its text: its contents inside the frame and
// the text margins, less the 2 pixels it keeps free on either side.
int textRoom(const QLineEdit *e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2;
}

// The font of a box that shows its text whole: the size set, or the
// largest smaller size, by half points, at which the text fits. A line edit
// scrolls its text when the text's width and one pixel for the cursor are
// more than its room.
QFont wholeTextFont(const QLineEdit *e, QFont font) {
    double size = e->property(kSizeSet).toDouble();
    font.setPointSizeF(size);
    const int room = textRoom(e);
    while (size > kSmallestSize && qRound(QFontMetricsF(font).horizontalAdvance(e->text())) + 1 > room) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    return font;
}

template <typename F> void changeFont(QWidget *w, F f) {
    QFont font = w->font();
    f(font);
    if (auto *e = qobject_cast<QLineEdit *>(w); e && e->property(kWholeText).toBool()) font = wholeTextFont(e, font);
    w->setFont(font);
    if (auto *l = qobject_cast<QLabel *>(w); l && l->property("tvAutoSize").toBool()) l->adjustSize();
}
} // namespace

void setFontName(QWidget *w, const QString &name) {
    changeFont(w, [&](QFont &f) { f.setFamily(name); });
}
void setFontSize(QWidget *w, double points) {
    w->setProperty(kSizeSet, points);
    changeFont(w, [&](QFont &f) { f.setPointSizeF(points); });
}
double fontSizeSet(const QWidget *w) {
    const QVariant set = w->property(kSizeSet);
    return set.isValid() ? set.toDouble() : w->font().pointSizeF();
}
void setFontBold(QWidget *w, bool bold) {
    changeFont(w, [&](QFont &f) { f.setBold(bold); });
}
void setStrikeOut(QWidget *w, bool on) {
    changeFont(w, [&](QFont &f) { f.setStrikeOut(on); });
}

void keepTextWhole(QLineEdit *e) {
    if (e->property(kWholeText).toBool()) return;
    e->setProperty(kSizeSet, fontSizeSet(e));
    e->setProperty(kWholeText, true);
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { changeFont(e, [](QFont &) {}); });
}

void markAutoSize(QLabel *label) {
    label->setProperty("tvAutoSize", true);
    label->adjustSize();
}

void markMessageLine(QLabel *label) { label->setProperty("tvMessageLine", true); }

void setCaption(QLabel *label, const QString &text) {
    label->setText(label->property("tvMessageLine").toBool() ? abregerMotsLongs(text, kLongestMessageWord) : text);
    if (label->property("tvAutoSize").toBool()) label->adjustSize();
}

void placeTw(QWidget *w, double left, double top, double width, double height) {
    const int wpx = width < 0 ? w->width() : tw(width);
    const int hpx = height < 0 ? w->height() : tw(height);
    w->setGeometry(tw(left), tw(top), wpx, hpx);
}
int leftTw(const QWidget *w) { return toTwips(w->x()); }
int topTw(const QWidget *w) { return toTwips(w->y()); }
int widthTw(const QWidget *w) { return toTwips(w->width()); }

namespace {
int g_beeps = 0;
bool g_lettingEventsRun = false;
} // namespace

void beep() {
    ++g_beeps;
    QApplication::beep();
}
int beepCount() { return g_beeps; }

namespace {
ErrorSink g_errorSink = nullptr;
}

void showError(QWidget *parent, const QString &text) {
    const QString shown = abregerMotsLongs(text, kLongestMessageWord);
    if (g_errorSink) {
        g_errorSink(shown);
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Tiravox"), shown);
}

void setErrorSink(ErrorSink sink) { g_errorSink = sink; }

void letEventsRun() {
    if (g_lettingEventsRun) return;
    g_lettingEventsRun = true;
    QCoreApplication::processEvents();
    g_lettingEventsRun = false;
}

namespace {
// Faces for the font names the windows ask for that a Linux machine lacks,
// where fontconfig's own choice does not do: for Verdana and Georgia it
// takes families so wide that a draw of nine characters loses its first
// letter in the drill windows' boxes, and Verdana and Lucida Sans would
// look the same. Each name gets a face of its own, of a width near the
// font it stands for (packages in tools/install-deps.sh). A machine that
// has the font itself uses it. "Constantia" and "MS Sans Serif" (the menu,
// the start-up and options windows) are drawn in families of close widths
// so that titles and captions keep their designed room.
void useFontStandIns() {
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Constantia"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans Condensed"));
        QFont::insertSubstitution(QStringLiteral("Lucida Sans"), QStringLiteral("Cantarell"));
        QFont::insertSubstitution(QStringLiteral("Georgia"), QStringLiteral("Caladea"));
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

FormBase::FormBase(QWidget *parent) : QWidget(parent) {
    useFontStandIns();
    // A disabled text box still shows a value the player reads (a count, a
    // threshold): its text stays dark enough to read on a white or grey box,
    // a little lighter than an enabled box's.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    setPalette(p);
}

void FormBase::setDefaultButton(QPushButton *b) {
    if (default_) default_->setDefault(false);
    default_ = b;
    if (b) b->setDefault(true);
}

void FormBase::setBusy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void FormBase::setKeyPreview(bool on) {
    keyPreview_ = on;
    if (on)
        for (QWidget *c : findChildren<QWidget *>()) c->installEventFilter(this);
}

void FormBase::watchFocus(QWidget *w) {
    focusWatched_.insert(w);
    w->installEventFilter(this);
}

void FormBase::watchKeys(QWidget *w) {
    keyWatched_.insert(w);
    w->installEventFilter(this);
}

void FormBase::upperCaseTyping(QLineEdit *e) {
    upper_.insert(e);
    e->installEventFilter(this);
}

void FormBase::moveFocus(QWidget *target) {
    if (!target || !target->isEnabled() || !target->isVisibleTo(this)) return;
    if (current_ == target) {
        // Already there (the window's activation may have put it there
        // silently): the control is entered again, so its handler runs on
        // the state as it is now.
        target->setFocus(Qt::OtherFocusReason);
        if (focusWatched_.contains(target)) gotFocus(target);
        return;
    }
    if (isActiveWindow() && isVisible()) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The window is not active: Qt only records the focus child, without
    // focus events, so the handlers are run here in the order a move has.
    QWidget *left = current_;
    current_ = target;
    if (left && focusWatched_.contains(left)) lostFocus(left);
    target->setFocus(Qt::OtherFocusReason);
    if (focusWatched_.contains(target)) gotFocus(target);
}

bool FormBase::eventFilter(QObject *watched, QEvent *event) {
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (event->type() == QEvent::FocusIn) current_ = w;
        // Switching windows or opening a popup is not a move between controls:
        // the control keeps its place but no handler runs.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (event->type() == QEvent::FocusIn) {
            current_ = w;
            if (focusWatched_.contains(w)) gotFocus(w);
        } else if (focusWatched_.contains(w)) {
            lostFocus(w);
        }
        return false;
    }
    case QEvent::KeyPress: {
        if (resending_) return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        // A key goes first to the control that has the focus; the steps
        // where an unused key climbs to the parents are not seen again.
        if (keyPreview_ && (w == focusWidget() || focusWidget() == nullptr)) {
            QWidget *before = focusWidget();
            formKeyDown(key);
            // A key the window answered by moving the focus (a new series
            // puts it in its first box) is used up: the control the player
            // left must not act on it as if it were still the current one.
            if (focusWidget() != before) return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (qobject_cast<QLineEdit *>(w)) {
                if (default_ && default_->isEnabled() && default_->isVisibleTo(this)) default_->click();
                return true;
            }
        }
        if (keyWatched_.contains(w) && controlKeyDown(w, key)) return true;
        if (upper_.contains(w)) {
            const QString text = ke->text();
            if (text.size() == 1 && text[0] >= u'a' && text[0] <= u'z') {
                QKeyEvent upper(QEvent::KeyPress, key, ke->modifiers(), text.toUpper(),
                                ke->isAutoRepeat(), ke->count());
                resending_ = true;
                QCoreApplication::sendEvent(w, &upper);
                resending_ = false;
                return true;
            }
        }
        return false;
    }
    default: return false;
    }
}

void FormBase::keyPressEvent(QKeyEvent *event) {
    // Keys that reach the window itself (no control has them). With key
    // preview the window has already seen keys coming from its controls.
    QWidget *f = focusWidget();
    if (f == nullptr || f == this) formKeyDown(event->key());
    QWidget::keyPressEvent(event);
}

bool FormBase::closeByCode() {
    closingByCode_ = true;
    const bool closed = close();
    closingByCode_ = false;
    return closed;
}

void FormBase::closeEvent(QCloseEvent *event) {
    if (!closingByCode_ && !queryClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace tv
