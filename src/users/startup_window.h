#pragma once
// Form2: the start-up window. The player picks a user from users.dat or
// types a new one and presses "LANCER": users.dat is rewritten with that
// name last, a new user gets a folder with an empty hist.dat and the
// new-user settings, the user's lock is taken, and the menu opens.

#include "user_lock.h"
#include "widgets/platform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace tv {

class Form3;

class Form2 : public FormBase {
    Q_OBJECT

public:
    explicit Form2(Form3 &menu, QWidget *parent = nullptr);

    // Fills the user list from users.dat (done once, by the constructor).
    void Form_Load();
    void Command2_Click(); // "Nouvel utilisateur ?"
    void Command3_Click(); // "OK" beside the new name
    void Command1_Click(); // "LANCER"

    // Ends the program (the close box before "LANCER").
    std::function<void()> terminer;

    // The lock of the user opened by "LANCER", held to the end of the run.
    const VerrouUtilisateur &verrou() const { return verrou_; }

    QLabel *Label1 = nullptr;  // title
    QLabel *Label4 = nullptr;  // "Utilisateur :"
    QComboBox *user = nullptr; // the user list; its text is the chosen name
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QLineEdit *Text2 = nullptr; // the new name
    QPushButton *Command3 = nullptr;
    QLabel *Label3 = nullptr;   // hint under the new name
    QLabel *message = nullptr;  // why a name or a user was refused

protected:
    bool queryClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dire(const QString &text);
    void nouveauNomVisible(bool visible);

    Form3 &menu_;
    VerrouUtilisateur verrou_;
    bool usersIllisible_ = false; // users.dat exists but could not be read: never rewritten
};

} // namespace tv
