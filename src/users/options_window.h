#pragma once
// The options window: the player edits the settings record (time per word,
// sample size, the two result thresholds, the sound), checked at every
// change; "OK" stores the values, rewrites the user's settings.dat and
// refreshes the menu's result columns.
//
// The window is made on demand and deleted when it closes; the record lives
// outside it. OptionsAccess is what the rest of the program holds: it opens
// the window for the menu's "Options" button and answers the drill windows'
// question about the "Son" box.

#include "drill/drill_host.h"
#include "users/reglages.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class Dialog2 : public QWidget {
    Q_OBJECT

public:
    // `userFolder` is the user's folder, where settings.dat is written;
    // `maj` refreshes the menu's result columns after "OK".
    Dialog2(Reglages &reglages, const QString &userFolder, std::function<void()> maj,
            QWidget *parent = nullptr);

    // The controls, named as the program refers to them.
    QLabel *Label1[3] = {};    // section titles
    QLabel *Label2[10] = {};   // captions left of the boxes and values
    QLabel *Label3[4] = {};    // units right of the boxes
    QLabel *nbechan[5] = {};   // sample sizes, unique to quintets
    QLineEdit *Text1[2] = {};  // thresholds: 0 upper, 1 lower
    QLineEdit *Text2 = nullptr; // seconds per word
    QLineEdit *Text3 = nullptr; // series in a base sample
    QCheckBox *Check1 = nullptr; // "Son"
    QLabel *tps30mots = nullptr;
    QLabel *Label4 = nullptr;    // status line
    QPushButton *OKButton = nullptr;
    QPushButton *Command1 = nullptr; // "Annuler"

    void OKButton_Click();
    void Command1_Click();

private:
    void Text1_Change(int index);
    void Text2_Change();
    void Text3_Change();
    void afficherechantillons();
    void setStatus(const QString &text);
    void stayInFront();

    Reglages &reglages_;
    QString userFolder_;
    std::function<void()> maj_;
};

// The options window of a run, as the menu and the drill windows see it.
class OptionsAccess final : public SonSwitch {
public:
    // `userFolder` gives the user's folder at the moment the window opens.
    // The window has no parent: it stays open and in front while the menu
    // is hidden behind a drill window.
    OptionsAccess(Reglages &reglages, std::function<QString()> userFolder, std::function<void()> maj);
    // An open window goes with it: it refers to the record and the menu.
    ~OptionsAccess() override { delete window_; }
    OptionsAccess(const OptionsAccess &) = delete;
    OptionsAccess &operator=(const OptionsAccess &) = delete;

    // The menu's "Options": shows the window, made anew when it is not
    // open; an open window keeps what its boxes show and comes to the front.
    Dialog2 *ouvrir();
    // The open window, or nullptr.
    Dialog2 *fenetre() const;

    // The "Son" box: the open window's box, else the record's `son`.
    // Asking never opens the window.
    bool sonCoche() const override;

private:
    Reglages &reglages_;
    std::function<QString()> userFolder_;
    std::function<void()> maj_;
    QPointer<Dialog2> window_;
};

} // namespace tv
