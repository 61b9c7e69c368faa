#pragma once
// Form3: the menu, the program's main window once a user is chosen. The
// catalogue by group and row, each row's line count, last result and
// start buttons, the personal list, the learning box, "Options",
// "Quitter" and "A propos de Tiravo". It starts the drill windows and is
// their host: "Retour au sommaire" shows it again and refreshes its
// result columns.

#include "catalogue.h"
#include "drill/drill_host.h"
#include "launch.h"
#include "widgets/platform.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>

#include <functional>
#include <memory>

namespace tv {

struct Reglages;
class DrillWindow;
class Form1;
class Multi;

// Design colours of the menu.
namespace menucolors {
constexpr std::uint32_t kWindow = 0xC0E0FF;
} // namespace menucolors

class Form3 : public FormBase {
    Q_OBJECT

public:
    explicit Form3(Reglages &reglages, QWidget *parent = nullptr);
    ~Form3() override;


    // The menu's public variables, read by the drill windows and the
    // other windows.
    QString util;         // the user's name, also the user's folder
    QString toue;         // "T", "E", "R", or empty for a part
    QString typ;          // "rallong" or empty
    int16_t hcpt = 0;     // history lines gathered by the last score click, minus one
    QString nombase;      // the title of the list being drilled
    bool persomulti = false; // the personal list has several solutions a draw

    // The loading: caption, welcome text, the user's settings.dat into the
    // settings record, an empty catalogue area. Runs once, when "LANCER"
    // first shows the menu (afficher).
    void Form_Load();
    bool isLoaded() const { return loaded_; }
    // Loads the window if needed, then shows it.
    void afficher();

    // Refreshes the date and score columns from the user's hist.dat (also
    // called by the drill windows' return and the options window's "OK").
    void maj();
    // Clears and hides the catalogue area.
    void effacer();

    // The group buttons: a group opened, or a bar of sub-group buttons shown.
    void ouvrirGroupe(const GroupeCatalogue &g);
    void montrerBarre(const BarreCatalogue &b);
    // The start buttons of row r.
    void Command14_Click(int r); // "Tout"
    void Command6_Click(int r);  // "Echantillon"
    void Command22_Click(int r); // "Révision"
    void partie_Click(QChar lettre, int r); // "a" to "d"
    void Command16_Click();      // the personal list's "OK"
    void app_MouseUp();          // the learning box
    void Command12_Click();      // "Options"
    void Command10_Click();      // "Quitter"
    void Command13_Click();      // "A propos de Tiravo"
    void Command11_Click(int index); // the reference pictures
    void Label6_Click(int r);    // a row's score: its history

    // The group on show ("" until one is opened) and, for each group
    // opened so far, the file names of its rows.
    QString groupe;
    QMap<QString, QStringList> fichiers;

    // The drill windows, loaded (hidden) on first use.
    Form1 &form1();
    Multi &multi();
    bool form1Loaded() const { return form1_ != nullptr; }
    // Where the drill windows read the "Son" box (the options window's box
    // while it is open); nullptr: the settings record.
    void setSonSwitch(const SonSwitch *s);

    // What other windows plug in. Each does nothing while it is empty.
    std::function<void()> options;              // "Options": the options window
    std::function<void()> aPropos;              // "A propos de Tiravo": the about window
    std::function<void(int row)> historique;    // a click on row r's score: the history window
    std::function<void(int index)> imagesReference; // "8L/7L, + de 5 anagrammes"
    // The pointer moved over a control that has a help text (the learning
    // box, "Quitter", "Options", "A propos de Tiravo", a row's title, score,
    // "Tout", "Echantillon" or "Révision", the personal list box): the
    // control and its row (0 for a single control).
    std::function<void(QWidget *control, int index)> survol;
    // Ends the program ("Quitter", the close box).
    std::function<void()> terminer;

    // The controls, named as the program refers to them.
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QList<QPushButton *> Command7;  // 10 sub-group buttons
    QList<QPushButton *> Command15; // 3 sub-group buttons
    QPushButton *Command8 = nullptr, *Command9 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr;
    QList<QWidget *> lines; // the frame around the date and score columns
    QList<QLabel *> Label1, Label4, Label5, Label6; // title, count, date, score of each row
    QList<QPushButton *> Command6, Command14, Command22; // "Echantillon", "Tout", "Révision"
    QList<QPushButton *> coma, comb, comc, comd;         // part buttons
    QList<QLabel *> Image2; // 5 verb marks
    QList<QLabel *> Image3; // 8 expensive-letter marks
    QLineEdit *Text2 = nullptr;
    QPushButton *Command16 = nullptr;
    QList<QPushButton *> Command11; // 2 reference picture buttons
    QLabel *Label12 = nullptr;      // "Tot="
    QLabel *Label11 = nullptr;      // help line
    QLabel *Label13 = nullptr;      // message line
    QCheckBox *app = nullptr;
    QPushButton *Command12 = nullptr, *Command10 = nullptr, *Command13 = nullptr;

    // The part buttons of a letter ("a" to "d").
    QList<QPushButton *> &partButtons(QChar lettre);

protected:
    bool queryClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the drill windows ask of the menu.
    class Hote final : public DrillHost {
    public:
        explicit Hote(Form3 &m) : m_(m) {}
        QString util() const override { return m_.util; }
        QString toue() const override { return m_.toue; }
        QString typ() const override { return m_.typ; }
        QString nombase() const override { return m_.nombase; }
        bool apprentissage() const override { return m_.app->isChecked(); }
        void retourAuSommaire() override;

    private:
        Form3 &m_;
    };

    void build();
    QPushButton *button(const QString &name, const QString &caption, double left, double top, double width,
                        double height);
    QLabel *label(const QString &name, const QString &caption, double left, double top);
    QWidget *control(QStringView name) const;
    void watchHelp(QWidget *w, int index);
    void demarrer(Depart depart, int r, QChar partie = QChar());
    void lancer(DrillWindow &w, const QString &chemin);
    QString fichierDeLigne(int r) const;

    Reglages &reglages_;
    bool loaded_ = false;
    QMap<QWidget *, int> help_; // controls with a help text, and their row
    Hote hote_{*this};
    const SonSwitch *son_ = nullptr;
    QString messageHistorique_; // what the message line showed when hist.dat could not be read
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Multi> multi_;
};

} // namespace tv
