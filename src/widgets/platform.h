#pragma once
// The window layer: the behaviour the windows were designed for, on Qt.
//
// - colours written &HBBGGRR and the three system colours the windows use;
// - fonts by name and point size, beeps, timers, the busy pointer;
// - FormBase: a window with one Default button that Enter in any of its
//   text boxes clicks, optional key preview (the window sees every key
//   before the control that has it), capitals for typed a to z, and
//   got-focus / lost-focus handlers that run in that order for every focus
//   move, also one made by code while the window is not active.

#include "twips.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWidget>

class QLineEdit;

namespace tv {

// System colours of the designs.
constexpr std::uint32_t kSysButtonFace = 0x8000000F;
constexpr std::uint32_t kSysWindow = 0x80000005;
constexpr std::uint32_t kSysHighlight = 0x8000000D;

// The text of a disabled text box: at least 4.5 to 1 against white and the
// light grey of a disabled box.
inline const QColor kDisabledText{0x60, 0x60, 0x60};

// A design colour: &HBBGGRR, or one of the system colours above.
QColor vbColor(std::uint32_t v);

// The background of a control: the base of a text box, the face of a
// button, the window colour of anything else (filled).
void setBackColor(QWidget *w, QColor c);
inline void setBackColor(QWidget *w, std::uint32_t v) { setBackColor(w, vbColor(v)); }
QColor backColor(const QWidget *w);
// A button drawn in the plain colour of its face (the letter tiles): the
// style's shading would otherwise pale the colour.
void markFlatFace(QPushButton *b);
void setForeColor(QWidget *w, QColor c);

void setFontName(QWidget *w, const QString &name);
void setFontSize(QWidget *w, double points);
void setFontBold(QWidget *w, bool bold);
void setStrikeOut(QWidget *w, bool on);
// The point size last given to setFontSize (the control's own size when
// none was given). A box that keeps its text whole may show a smaller one.
double fontSizeSet(const QWidget *w);
// A text box that never cuts its text: when its text is wider than the box
// at the size set, it shows it in the largest smaller size of its font that
// fits, by half points down to 6 points; with a shorter text it goes back to
// the size set. Its text, font name and size can change afterwards.
void keepTextWhole(QLineEdit *e);

// A label's caption; labels marked auto-size take the size of their text,
// labels marked as message lines shorten their long words.
void setCaption(QLabel *label, const QString &text);
void markAutoSize(QLabel *label);

// The longest word a message shows: a longer one (a path, a long name) is
// shortened in its middle, so that the message stays whole and its reason
// visible. Measured on the narrowest lines, the menu's (481 pixels): thirty
// "W" in Times New Roman 12 points still leave room for "Bienvenue " before
// them, and keep a list's path and its reason on one line at 9.75 points.
constexpr int kLongestMessageWord = 30;
// A label that shows messages: setCaption shortens its long words.
void markMessageLine(QLabel *label);

// Places a control from twips.
void placeTw(QWidget *w, double left, double top, double width = -1, double height = -1);
int leftTw(const QWidget *w);
int topTw(const QWidget *w);
int widthTw(const QWidget *w);

// The system beep; counted so that tests can see it.
void beep();
int beepCount();

// Shows an error's description to the player in one message box, its long
// words shortened as a message line's. Tests (and anything without a screen)
// can take the messages instead.
void showError(QWidget *parent, const QString &text);
using ErrorSink = void (*)(const QString &text);
void setErrorSink(ErrorSink sink); // nullptr: message boxes again

// Starts a timer unless it already runs.
inline void startIfStopped(QTimer &t) {
    if (!t.isActive()) t.start();
}

// Lets pending events run; a call made while one is already running does nothing.
void letEventsRun();

class FormBase : public QWidget {
    Q_OBJECT

public:
    explicit FormBase(QWidget *parent = nullptr);

    // The button that Enter in a text box clicks.
    void setDefaultButton(QPushButton *b);
    QPushButton *defaultButton() const { return default_; }

    // With key preview the window's key handler sees every key first.
    // Call once the controls exist.
    void setKeyPreview(bool on);
    bool keyPreview() const { return keyPreview_; }

    // Moves the focus by code: the lost-focus handler of the control left
    // runs, then the got-focus handler of the control entered, whether or
    // not the window is active. Moving to the control that already has the
    // focus runs its got-focus handler again.
    void moveFocus(QWidget *target);
    // The control that has, or last had, the focus in this window.
    QWidget *focusedControl() const { return current_; }

    // Closes the window for a reason other than the player's close box;
    // queryClose() is not asked.
    bool closeByCode();

    // The busy pointer while a long step runs.
    void setBusy(bool busy);

protected:
    // Registration of the controls the handlers care about.
    void watchFocus(QWidget *w);
    void watchKeys(QWidget *w);
    void upperCaseTyping(QLineEdit *e);

    virtual void gotFocus(QWidget *) {}
    virtual void lostFocus(QWidget *) {}
    // Key-down handler of a watched control; true when the key is used up.
    virtual bool controlKeyDown(QWidget *, int /*qtKey*/) { return false; }
    // Key-down handler of the window itself.
    virtual void formKeyDown(int /*qtKey*/) {}
    // A close asked by the player (close box, system menu, Alt+F4); false refuses it.
    virtual bool queryClose() { return true; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QPushButton> default_;
    QPointer<QWidget> current_;
    QSet<QWidget *> focusWatched_;
    QSet<QWidget *> keyWatched_;
    QSet<QWidget *> upper_;
    bool keyPreview_ = false;
    bool resending_ = false;
    bool closingByCode_ = false;
};

} // namespace tv
