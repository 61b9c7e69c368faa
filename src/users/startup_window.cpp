/*
 * Builds the start-up window, fills the user list from the users file, and launches a user. A name
 * from the list or from the new-name row must first pass refusNomUtilisateur. LANCER then prepares
 * the user's folder, takes the user's lock, rewrites the users file with the name and shows the
 * menu, stopping at the first failure with a message. The message line is hidden when empty and
 * grows the window to fit its text.
 */
#include "startup_window.h"

#include "common/linefile.h"
#include "drill/single_window.h"
#include "menu/menu_window.h"
#include "users_file.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace tv {

namespace {
constexpr std::uint32_t kWindow = 0xC0E0FF;
constexpr std::uint32_t kMessage = 0x000080; // dark red
constexpr int kClientHeight = 2505;
constexpr int kMessageHeight = 480; // two lines at least
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

Form2::Form2(Form3 &menu, QWidget *parent) : FormBase(parent), menu_(menu) {
    // This is the default close action; queryClose calls whatever is set here.
    terminer = [] { QCoreApplication::quit(); };
    setObjectName("Form2");
    setWindowTitle(u8("Bienvenue :o)"));
    resize(tw(8085), tw(kClientHeight));
    setBackColor(this, kWindow);
    QFont f = font();
    f.setFamily("MS Sans Serif");
    f.setPointSizeF(8.25);
    setFont(f);

    auto makeLabel = [this](const char *name, const QString &caption, int left, int top) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->move(tw(left), tw(top));
        markAutoSize(l);
        return l;
    };
    auto makeButton = [this](const char *name, const QString &caption, int left, int top, int width, int height) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        placeTw(b, left, top, width, height);
        return b;
    };

    Label1 = makeLabel("Label1", u8("TIRAVOX - PROGRAMME D'ENTRAÎNEMENT AU SCRABBLE"), 240, 180);
    setFontSize(Label1, 12);
    // The label is centred only after the larger font has resized it.
    Label1->move((width() - Label1->width()) / 2, Label1->y());
    Label4 = makeLabel("Label4", u8("Utilisateur :"), 360, 855);

    user = new QComboBox(this);
    user->setObjectName("user");
    user->setEditable(true);
    user->setInsertPolicy(QComboBox::NoInsert);
    user->setEditText(u8("Sélectionnez votre utilisateur"));
    placeTw(user, 1560, 780, 3615, 345);
    Command2 = makeButton("Command2", u8("Nouvel utilisateur ?"), 5400, 765, 2295, 375);
    Command1 = makeButton("Command1", u8("LANCER"), 1560, 1260, 3615, 435);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    placeTw(Text2, 1560, 1800, 3615, 315);
    Command3 = makeButton("Command3", u8("OK"), 5400, 1770, 855, 375);
    Label3 = makeLabel("Label3", u8("(pas de caractères spéciaux)"), 1560, 2130);

    message = new QLabel(this);
    message->setObjectName("message");
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The message line starts 60 twips above the window's bottom edge, so most of it lies outside
    // until dire grows the window around it.
    placeTw(message, 240, kClientHeight - 60, 7605, kMessageHeight);
    setForeColor(message, vbColor(kMessage));
    markMessageLine(message);
    message->hide();

    setTabOrder(Command1, user);
    setTabOrder(user, Command2);
    setTabOrder(Command2, Text2);
    setTabOrder(Text2, Command3);

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    // Enter in the user box presses "LANCER", in the new-name box "OK".
    user->installEventFilter(this);
    user->lineEdit()->installEventFilter(this);
    watchKeys(Text2);
    // Hides the new-name row and makes LANCER the default button.
    nouveauNomVisible(false);
    Command1->setFocus();

    Form_Load();
}

void Form2::Form_Load() {
    QStringList names;
    QString error;
    if (!lireUtilisateurs(kUsersFile, names, &error)) {
        // This flag is kept so that LANCER never rewrites a file it could not read.
        usersIllisible_ = true;
        dire(u8("La liste des utilisateurs ne peut pas être lue ; elle ne sera pas réécrite.\n%1").arg(error));
    }
    user->addItems(names);
    // Preselects the file's last name, which the rewrite at LANCER puts last.
    if (!names.isEmpty()) user->setEditText(names.last());
}

void Form2::nouveauNomVisible(bool visible) {
    for (QWidget *w : std::initializer_list<QWidget *>{Text2, Label3, Command3}) w->setVisible(visible);
    setDefaultButton(visible ? Command3 : Command1);
}

void Form2::dire(const QString &text) {
    setCaption(message, text);
    message->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    // The message line is as tall as its text, two lines at least, and the
    // window grows to show it whole.
    message->resize(message->width(), std::max(tw(kMessageHeight), message->heightForWidth(message->width())));
    // When the window is shorter than the message's bottom plus tw(60), it is made exactly that
    // tall. It is never shrunk here, so an emptied message leaves the height as it was.
    if (height() < message->geometry().bottom() + tw(60)) resize(width(), message->geometry().bottom() + tw(60));
}

void Form2::Command2_Click() { nouveauNomVisible(true); }

bool Form2::nomAccepte(const QString &name) {
    const QString refus = refusNomUtilisateur(name);
    dire(refus);
    // An empty refusal means the name is accepted; dire then hides the message line.
    return refus.isEmpty();
}

void Form2::Command3_Click() {
    const QString name = Text2->text();
    if (!nomAccepte(name)) return;
    // The new name joins the list and becomes the chosen text; nothing is written until LANCER.
    user->addItem(name);
    user->setEditText(name);
    nouveauNomVisible(false);
}

void Form2::Command1_Click() {
    const QString name = user->currentText();
    if (!nomAccepte(name)) return;
    QString error;
    bool created = false;
    if (!preparerDossierUtilisateur(name, &created, &error)) {
        showError(this, u8("Le dossier de l'utilisateur ne peut pas être préparé.\n%1").arg(error));
        return;
    }
    QString why;
    // The lock is taken only once the folder exists; on refusal, `why` is shown on the message
    // line.
    if (!verrou_.prendre(name, name, &why)) {
        // A new user's folder goes again with the lock that failed.
        if (created) retirerDossierNeuf(name);
        dire(why);
        return;
    }
    dire(QString());

    // The menu learns the user only after the lock is held.
    menu_.util = name;
    user->addItem(name);
    // The list to write is the combo box's items, merged with the freshly re-read file by
    // utilisateursAReecrire. A failure here is reported, but LANCER still goes on.
    if (!usersIllisible_) {
        QStringList box;
        for (int i = 0; i < user->count(); ++i) box << user->itemText(i);
        // Read again: another Tiravox on this data folder may have added a
        // user since this window read the file.
        QStringList file;
        if (!lireUtilisateurs(kUsersFile, file, &error) ||
            !writeLines(kUsersFile, utilisateursAReecrire(file, box, name), &error))
            showError(this, u8("La liste des utilisateurs n'a pas pu être réécrite.\n%1").arg(error));
    }
    letEventsRun();
    // The single-solution drill window is loaded now, before the menu.
    menu_.form1().setBusy(true);
    menu_.afficher();
    // The window is hidden, not closed, so it stays alive for the run together with its lock
    // member.
    hide();
}

bool Form2::eventFilter(QObject *watched, QEvent *event) {
    // An editable combo box can deliver the key to itself or to its line edit, so both are
    // watched. The key is consumed so the box does not also act on it.
    if ((watched == user || watched == user->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command1->click();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool Form2::queryClose() {
    // The close is accepted every time, after terminer runs when one is set.
    if (terminer) terminer();
    return true;
}

} // namespace tv
