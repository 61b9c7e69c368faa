/*
 * Builds and runs the main menu: every control is created in code, then the handlers are
 * connected. A group button opens a catalogue group: its row file names are stored under the
 * group's code, the rows are filled from afficherGroupe, and maj fills the dates and scores from
 * hist.dat. A start button goes through demarrer, which asks deciderDepart, checks the list,
 * creates the revision file and hands the file to the single or multi drill window, each made on
 * first use; the menu hides while the drill runs. afficher runs Form_Load once, before the first
 * show.
 */
#include "menu_window.h"

#include "common/linefile.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "drill/multi_window.h"
#include "drill/single_window.h"
#include "group_display.h"
#include "history.h"
#include "menu_dialogs.h"
#include "results.h"
#include "users/reglages.h"
#include "wrap_button.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>

namespace tv {

using namespace menucolors;

namespace {

// Form_Load appends " - " and the user, so the caption reads "Tiravox 2.4 - Menu - h" for the
// default user.
const QString kCaption = QStringLiteral("Tiravox 2.4 - Menu");
// Every list file name is joined under this folder, both for counting and for starting.
const QString kListes = QStringLiteral("listes");

// The five slots of the top strip, shared by the sub-group strip.
constexpr int kSlotLefts[5] = {120, 2160, 4320, 6480, 8520};
// Top button i uses slot i; the ten sub-group buttons reuse slot i % 5, so Command7[7] sits in
// slot 2.
constexpr int kSlotWidths[5] = {1935, 2055, 2055, 1935, 1695};

// Row geometry: the start buttons' line and the labels' line of row r.
constexpr int rowTop(int r) { return 2760 + 720 * r; }
// Labels sit 120 below their row's buttons: row 3 has its buttons at 4920 and its labels at 5040.
constexpr int labelTop(int r) { return 2880 + 720 * r; }
// Four 220-wide part buttons that span 8400 to 9255, the same span as the row's "Tout" button.
constexpr int kPartLefts[4] = {8400, 8615, 8825, 9035};

QString u8(const char *s) { return QString::fromUtf8(s); }

// Whether a list file can be opened for reading, and why not.
bool lisible(const QString &path, QString *error) {
    // A folder gets its own message, before any open is tried.
    if (QFileInfo(path).isDir()) {
        *error = u8("%1 : c'est un dossier, pas une liste.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QFile f;
    QString why;
    // The file is only opened as a test; QFile closes it when f goes out of scope.
    if (!openRegularFile(path, f, QIODevice::ReadOnly, &why)) {
        *error = QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

} // namespace

// Quitting or closing the menu ends the application unless terminer is replaced.
// brancherFenetresMenu runs after build because the callbacks it stores use controls that build
// creates.
Form3::Form3(Reglages &reglages, QWidget *parent) : FormBase(parent), reglages_(reglages) {
    terminer = [] { QCoreApplication::quit(); };
    build();
    brancherFenetresMenu(*this, reglages_);
}

Form3::~Form3() = default;

// autoDefault is off so that a focused button does not take Enter, which goes to the default
// button set at the end of build.
QPushButton *Form3::button(const QString &name, const QString &caption, double left, double top, double width,
                           double height) {
    auto *b = new WrapButton(caption, this);
    b->setObjectName(name);
    placeTw(b, left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

// Plain text, so a title or file name containing markup characters shows as typed.
QLabel *Form3::label(const QString &name, const QString &caption, double left, double top) {
    auto *l = new QLabel(caption, this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->move(tw(left), tw(top));
    return l;
}

void Form3::build() {
    setObjectName("Form3");
    setWindowTitle(kCaption);
    resize(tw(11295), tw(10590));
    move(tw(1635), tw(630));
    setBackColor(this, kWindow);
    QFont f = font();
    f.setFamily("MS Sans Serif");
    f.setPointSizeF(8.25);
    setFont(f);

    // Top strip: the group buttons.
    const char *top[5] = {"BASES TECHNIQUES", "TECHNIQUE APPROFONDIE", "SCRABBLES UNIQUES", "SCRABBLES MULTIPLES",
                          "AUTRES LISTES"};
    const char *topTips[5] = {"(ODS 7)", "(ODS 7)", "(ODS 7 sauf Conjugaisons)", "(ODS 7 sauf Conjugaisons)",
                              "(ODS 5 sauf les Rallonges ODS 7)"};
    // Pointers to the member fields, so the loop can store each new button in its named field.
    QPushButton **topButtons[5] = {&Command1, &Command2, &Command3, &Command4, &Command5};
    for (int i = 0; i < 5; ++i) {
        QPushButton *b = button(QStringLiteral("Command%1").arg(i + 1), u8(top[i]), kSlotLefts[i], 120,
                                kSlotWidths[i], 735);
        b->setToolTip(u8(topTips[i]));
        setFontName(b, "Comic Sans MS");
        setFontSize(b, 12);
        *topButtons[i] = b;
    }

    // Sub-group strip.
    const char *sub7[10] = {"Conjugaisons uniques", "6 lettres", "7 lettres", "8 lettres",
                            "Lettre chère   7 et 8 L", "Duos 7 lettres", "Duos 8 lettres", "Trios 7 et 8 L",
                            "Quatuors et plus  7 et 8 L", "Conjugaisons"};
    for (int i = 0; i < 10; ++i) {
        // All ten sit at height 960, so buttons i and i + 5 share a slot; which ones show is
        // decided later by the names a group or bar lists.
        QPushButton *b = button(nomElement(u"Command7", i), u8(sub7[i]), kSlotLefts[i % 5], 960,
                                kSlotWidths[i % 5], 615);
        Command7.append(b);
    }
    Command7[0]->setToolTip("(ODS 5)");
    const char *sub15[3] = {"Formations difficiles", "Rallonges d'une lettre", "Listes diverses"};
    for (int i = 0; i < 3; ++i)
        Command15.append(button(nomElement(u"Command15", i), u8(sub15[i]), kSlotLefts[i], 960, kSlotWidths[i], 615));
    Command15[1]->setToolTip("(ODS 7)");
    for (QPushButton *b : Command7 + Command15) {
        setFontName(b, "Comic Sans MS");
        setFontSize(b, 9.75);
        setFontBold(b, true);
    }
    Command8 = button("Command8", "poids < 12", 8520, 1560, 855, 495);
    Command9 = button("Command9", "poids > 11", 9360, 1560, 855, 495);
    for (QPushButton *b : {Command8, Command9}) {
        setFontName(b, "Comic Sans MS");
        setFontSize(b, 8.25);
        setFontBold(b, true);
    }

    // Column headers and the frame around the date and score columns.
    struct Header {
        QLabel **label;
        const char *name, *caption;
        int left, top;
        bool underline;
    } headers[] = {{&Label2, "Label2", "Listes", 1080, 2280, true},
                   {&Label3, "Label3", "Nombre", 2880, 2280, true},
                   {&Label9, "Label9", "Dernier pourcentage", 4560, 1920, true},
                   {&Label7, "Label7", "Date", 4800, 2280, false},
                   {&Label8, "Label8", "%", 6360, 2280, false},
                   {&Label10, "Label10", "Entraînement", 8040, 2280, true}};
    for (const Header &h : headers) {
        QLabel *l = label(h.name, u8(h.caption), h.left, h.top);
        QFont hf = l->font();
        hf.setFamily("Comic Sans MS");
        hf.setPointSizeF(12);
        hf.setUnderline(h.underline);
        l->setFont(hf);
        markAutoSize(l);
        *h.label = l;
    }
    // Each entry is x1, y1, x2, y2, and x1 equal to x2 makes a vertical line. Together they
    // outline the date and score columns from 1920 to 8400, with a divider at 6000 that starts at
    // 2400.
    const int frame[5][4] = {{4080, 1920, 4080, 8400}, {7080, 1920, 7080, 8400}, {6000, 2400, 6000, 8400},
                             {4080, 1920, 7080, 1920}, {4080, 8400, 7080, 8400}};
    for (int i = 0; i < 5; ++i) {
        auto *line = new QWidget(this);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        const auto &c = frame[i];
        // Width and height are at least one pixel each.
        line->setGeometry(tw(c[0]), tw(c[1]), std::max(1, tw(c[2] - c[0])), std::max(1, tw(c[3] - c[1])));
        // The line is then made one pixel thick along its short side and one pixel longer along
        // the other, so its end pixel is drawn.
        if (c[0] == c[2]) line->resize(1, line->height() + 1);
        else line->resize(line->width() + 1, 1);
        setBackColor(line, 0x000000);
        lines.append(line);
    }

    // The eight rows.
    for (int r = 0; r < kLignesGroupe; ++r) {
        QLabel *title = label(nomElement(u"Label1", r), QString(), 840, labelTop(r));
        title->resize(tw(1215), tw(495));
        // The first two titles start larger; Form_Load later sets every title to bold Constantia
        // 11.
        setFontName(title, r < 2 ? "Constantia" : "Times New Roman");
        setFontSize(title, r < 2 ? 12 : 11.25);
        Label1.append(title);
        QLabel *count = label(nomElement(u"Label4", r), QString(), 3120, labelTop(r));
        setFontName(count, "Times New Roman");
        setFontSize(count, 9.75);
        Label4.append(count);
        Label5.append(label(nomElement(u"Label5", r), QString(), 4200, labelTop(r)));
        Label6.append(label(nomElement(u"Label6", r), QString(), 6120, labelTop(r)));
        Command6.append(button(nomElement(u"Command6", r), "Echantillon", 7320, rowTop(r), 975, 495));
        Command14.append(button(nomElement(u"Command14", r), "Tout", 8400, rowTop(r), 855, 495));
        Command22.append(button(nomElement(u"Command22", r), u8("Révision"), 9360, rowTop(r), 855, 495));
        const char *parts[4] = {"coma", "comb", "comc", "comd"};
        QList<QPushButton *> *arrays[4] = {&coma, &comb, &comc, &comd};
        for (int k = 0; k < 4; ++k) {
            // Captioned with their letter, 'a' + k, and hidden until a row has parts.
            QPushButton *p = button(nomElement(QString::fromLatin1(parts[k]), r), QString(QChar(u'a' + k)),
                                    kPartLefts[k], rowTop(r), 220, 240);
            p->hide();
            arrays[k]->append(p);
        }
    }

    // The row marks.
    const QPixmap verb(QStringLiteral(":/menu/images/verbe_30x30.bmp"));
    const QPixmap letter(QStringLiteral(":/menu/images/lettrechere_30x30.bmp"));
    auto mark = [&](const QString &name, const QPixmap &pixmap) {
        QLabel *m = label(name, QString(), 240, 2760);
        m->resize(tw(450), tw(450));
        m->setPixmap(pixmap);
        m->setScaledContents(true);
        m->hide();
        return m;
    };
    // Five verb marks and eight dear-letter marks, all placed at the first row; ouvrirGroupe moves
    // the one a row asks for onto that row.
    for (int k = 0; k < 5; ++k) Image2.append(mark(nomElement(u"Image2", k), verb));
    for (int k = 0; k < 8; ++k) Image3.append(mark(nomElement(u"Image3", k), letter));

    // Bottom: the personal list, the reference pictures, the total, the
    // help and message lines, the learning box and the last buttons.
    Text2 = new QLineEdit(u8("perso.txt"), this);
    Text2->setObjectName("Text2");
    placeTw(Text2, 840, 7920, 1215, 285);
    Text2->hide();
    Command16 = button("Command16", "OK", 2040, 7920, 375, 285);
    Command16->hide();
    // Index 0 is the 8-letter button and index 1 the 7-letter one; Command11_Click passes that
    // index to imagesReference.
    Command11.append(button(nomElement(u"Command11", 0), "8L, + de 5 anagrammes", 1920, 7920, 1335, 495));
    Command11.append(button(nomElement(u"Command11", 1), "7L, + de 5 anagrammes", 600, 7920, 1335, 495));
    for (QPushButton *b : Command11) {
        setFontName(b, "Comic Sans MS");
        setFontSize(b, 8.25);
        setFontBold(b, true);
        b->hide();
    }
    Label12 = label("Label12", QString(), 3360, 8160);
    Label11 = label("Label11", QString(), 120, 8520);
    Label11->resize(tw(7215), tw(615));
    setFontName(Label11, "Times New Roman");
    setFontSize(Label11, 12);
    Label13 = label("Label13", QString(), 120, 9240);
    Label13->resize(tw(7215), tw(495));
    setFontName(Label13, "Times New Roman");
    setFontSize(Label13, 9.75);
    // The help line and the message line wrap inside their fixed boxes, italic and aligned top
    // left.
    for (QLabel *l : {Label11, Label13}) {
        markMessageLine(l);
        QFont lf = l->font();
        lf.setItalic(true);
        l->setFont(lf);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    app = new QCheckBox("Apprentissage", this);
    app->setObjectName("app");
    placeTw(app, 7440, 8520, 1335, 495);
    app->setBackgroundRole(QPalette::Window); // a check box fills with the button colour otherwise
    setBackColor(app, kWindow);
    Command12 = button("Command12", "Options", 7440, 8880, 1215, 495);
    Command10 = button("Command10", "Quitter", 9000, 8880, 1215, 495);
    Command13 = button("Command13", "A propos de Tiravo", 9000, 9360, 1215, 495);

    // Handlers.
    for (const GroupeCatalogue &g : groupesCatalogue())
        if (auto *b = qobject_cast<QPushButton *>(control(g.bouton)))
            connect(b, &QPushButton::clicked, this, [this, &g] { ouvrirGroupe(g); });
    for (const BarreCatalogue &bar : barresCatalogue())
        if (auto *b = qobject_cast<QPushButton *>(control(bar.bouton)))
            connect(b, &QPushButton::clicked, this, [this, &bar] { montrerBarre(bar); });
    for (int r = 0; r < kLignesGroupe; ++r) {
        connect(Command14[r], &QPushButton::clicked, this, [this, r] { Command14_Click(r); });
        connect(Command6[r], &QPushButton::clicked, this, [this, r] { Command6_Click(r); });
        connect(Command22[r], &QPushButton::clicked, this, [this, r] { Command22_Click(r); });
        for (QChar x : QStringView(u"abcd"))
            connect(partButtons(x)[r], &QPushButton::clicked, this, [this, x, r] { partie_Click(x, r); });
        // A left-button release over a score label opens that row's history, through eventFilter.
        Label6[r]->installEventFilter(this);
        // Each row control is registered with its row number, which survol passes on to the
        // help-text lookup.
        for (QWidget *w : std::initializer_list<QWidget *>{Label1[r], Label6[r], Command14[r], Command22[r],
                                                           Command6[r]})
            watchHelp(w, r);
    }
    for (int i = 0; i < 2; ++i) connect(Command11[i], &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
    // Controls with a single help text are registered with index 0.
    for (QWidget *w : std::initializer_list<QWidget *>{app, Command10, Command12, Command13, Text2}) watchHelp(w, 0);
    connect(Command16, &QPushButton::clicked, this, &Form3::Command16_Click);
    connect(app, &QCheckBox::clicked, this, &Form3::app_MouseUp);
    connect(Command12, &QPushButton::clicked, this, &Form3::Command12_Click);
    connect(Command10, &QPushButton::clicked, this, &Form3::Command10_Click);
    connect(Command13, &QPushButton::clicked, this, &Form3::Command13_Click);

    // Enter in the personal list box presses its "OK".
    watchKeys(Text2);
    setDefaultButton(Command16);

    // The sub-group strip starts hidden; a group or bar shows the buttons it names.
    for (QWidget *w : Command7 + Command15) w->hide();
    for (QWidget *w : {Command8, Command9}) w->hide();
}

// Any letter other than b, c or d, a null QChar included, gives the "a" buttons.
QList<QPushButton *> &Form3::partButtons(QChar lettre) {
    switch (lettre.unicode()) {
    case u'b': return comb;
    case u'c': return comc;
    case u'd': return comd;
    default: return coma;
    }
}

// Searches all descendants by object name; it gives null when no control has that name.
QWidget *Form3::control(QStringView name) const { return findChild<QWidget *>(name.toString()); }

// help_ maps each watched control to its row; mouse tracking lets move events arrive without a
// button held.
void Form3::watchHelp(QWidget *w, int index) {
    help_.insert(w, index);
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

// Mouse moves over registered controls go to survol, and left releases over score labels open a
// history. Every event then goes on to FormBase::eventFilter, whose answer is returned.
bool Form3::eventFilter(QObject *watched, QEvent *event) {
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::MouseMove && help_.contains(w)) {
        if (survol) survol(w, help_.value(w));
    } else if (w && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A widget that is not a label casts to null, which is not in Label6, so only score labels
        // reach Label6_Click.
        const int r = Label6.indexOf(qobject_cast<QLabel *>(w));
        if (r >= 0) Label6_Click(r);
    }
    return FormBase::eventFilter(watched, event);
}

// Runs once, from afficher. An empty user becomes "h", so settings and history are read from that
// user's folder.
void Form3::Form_Load() {
    loaded_ = true;
    if (util.isEmpty()) util = QStringLiteral("h");
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + util);
    setCaption(Label11, u8("Bienvenue %1. Les infos utiles s'afficheront ici. Bon entraînement !").arg(util));
    for (int r = 0; r < kLignesGroupe; ++r) {
        for (QLabel *l : {Label1[r], Label4[r], Label5[r], Label6[r]}) {
            markAutoSize(l);
            setCaption(l, QString());
        }
    }
    markAutoSize(Label12);
    setCaption(Label12, QString());
    for (int r = 0; r < kLignesGroupe; ++r) {
        setFontBold(Label1[r], true);
        setFontName(Label1[r], "Constantia");
        setFontSize(Label1[r], 11);
        setFontSize(Label4[r], 11);
        setFontBold(Label5[r], true);
        setFontBold(Label6[r], true);
        // Every part button is hidden and set back to its left slot and its 220 by 240 size.
        for (int k = 0; k < 4; ++k) {
            QPushButton *p = partButtons(QChar(u'a' + k))[r];
            p->hide();
            placeTw(p, kPartLefts[k], topTw(p), 220, 240);
        }
    }
    // The user's settings; a file that cannot be read leaves the new-user
    // values, and the player is told.
    const QString settings = joinPath(util, QStringLiteral("settings.dat"));
    QString error;
    // Only these five settings fall back to new-user values; the other fields of reglages_ keep
    // whatever readSettings left in them.
    if (!readSettings(settings, reglages_, &error)) {
        const Reglages d = Reglages::newUser();
        reglages_.seuilch = d.seuilch;
        reglages_.seuilcb = d.seuilcb;
        reglages_.tempsparmot = d.tempsparmot;
        reglages_.nbechantillon = d.nbechantillon;
        reglages_.son = d.son;
        showError(this, u8("Les réglages ne peuvent pas être lus ; les réglages d'un nouvel utilisateur "
                           "s'appliquent.\n%1")
                            .arg(error));
    }
    effacer();
}

// loaded_ makes Form_Load run on the first show only.
void Form3::afficher() {
    if (!loaded_) Form_Load();
    show();
    raise();
    activateWindow();
}

// Empties every row and hides all group-specific controls, but leaves the help line Label11 as it
// is. "Tout" gets back its full height of 495, which a split row shortens to 255.
void Form3::effacer() {
    setCaption(Label13, QString());
    for (int r = 0; r < kLignesGroupe; ++r) {
        for (QLabel *l : {Label1[r], Label4[r], Label5[r], Label6[r]}) setCaption(l, QString());
        Command6[r]->hide();
        Command14[r]->hide();
        Command14[r]->resize(Command14[r]->width(), tw(495));
        Command22[r]->hide();
        for (QChar x : QStringView(u"abcd")) partButtons(x)[r]->hide();
    }
    setCaption(Label12, QString());
    for (QWidget *w : Command7) w->hide();
    Command8->hide();
    Command9->hide();
    for (QWidget *w : Image2 + Image3) w->hide();
    for (QWidget *w : Command11 + Command15) w->hide();
    Text2->hide();
    Command16->hide();
}

// A bar only shows its controls: the rows stay empty and groupe keeps its value.
void Form3::montrerBarre(const BarreCatalogue &b) {
    effacer();
    for (QStringView name : b.montres)
        if (QWidget *w = control(name)) w->show();
}

// The row file names are stored before anything is shown, and the personal row takes the name now
// in Text2; maj and the start buttons read them through fichiers. A group without rows leaves the
// list stored under its code untouched.
void Form3::ouvrirGroupe(const GroupeCatalogue &g) {
    groupe = g.code.toString();
    const bool rows = !g.lignes.empty();
    if (rows) {
        QStringList files;
        for (const LigneCatalogue &l : g.lignes) files << (l.personnelle ? Text2->text() : l.fichier.toString());
        fichiers.insert(groupe, files);
    }
    effacer();
    for (QStringView name : g.montres)
        if (QWidget *w = control(name)) w->show();
    if (!g.focus.isEmpty()) moveFocus(control(g.focus));
    if (!rows) return;

    // Each row's list under listes/ is counted as the group opens; a count that cannot be made is
    // counted again by demarrer before a sample.
    const GroupeAffiche shown = afficherGroupe(g, [](const QString &file, QString *error) {
        return compterLignesFichier(joinPath(kListes, file), error);
    });
    for (int r = 0; r < int(shown.lignes.size()); ++r) {
        const LigneAffichee &l = shown.lignes[r];
        setCaption(Label1[r], l.titre);
        Command6[r]->show();
        Command14[r]->show();
        Command22[r]->show();
        setCaption(Label4[r], l.compte);
        if (!l.parties.isEmpty()) {
            // A split row's "Tout" shrinks to 255 and its part buttons drop just below it: for row
            // 0, 2760 + 255 = 3015.
            Command14[r]->resize(Command14[r]->width(), tw(255));
            for (QChar x : l.parties) {
                QPushButton *p = partButtons(x)[r];
                p->move(p->x(), tw(3015 + 720 * r));
                p->show();
            }
        }
        if (l.icone != Icone::Aucune) {
            // The row's image index picks one mark; an index past the list gives null through
            // value, and then no mark shows.
            QLabel *m = l.icone == Icone::Verbe ? Image2.value(l.image) : Image3.value(l.image);
            if (m) {
                m->move(m->x(), tw(rowTop(r)));
                m->show();
            }
        }
    }
    if (g.total) setCaption(Label12, shown.total);
    maj();
}

// Empty when nothing is stored for the group or r is past the stored names.
QString Form3::fichierDeLigne(int r) const { return fichiers.value(groupe).value(r); }

// Fills the date and score columns from hist.dat for the group on show, then colours each score
// against seuilch and seuilcb. A row without a result keeps its labels as they were; effacer has
// emptied them when the group opened.
void Form3::maj() {
    QByteArray bytes;
    QString error;
    if (!lireHistorique(util, bytes, &error)) {
        setCaption(Label13, u8("Résultats non affichés : l'historique ne peut pas être lu.\n%1").arg(error));
        messageHistorique_ = Label13->text(); // as the line shows it, a long name shortened
        return;
    }
    // The file reads again: its earlier message goes, any other stays.
    if (!messageHistorique_.isEmpty() && Label13->text() == messageHistorique_) setCaption(Label13, QString());
    messageHistorique_.clear();
    const GroupeCatalogue *g = groupeCatalogue(groupe);
    // In "autres" the last row is the personal list, so its stored name is passed on to match its
    // results too.
    const QString personnelle = groupe == u"autres" ? fichierDeLigne(kLignesGroupe - 1) : QString();
    // The locale's decimal separator, or '.' when the locale gives none.
    const QChar decimal = QLocale().decimalPoint().isEmpty() ? QChar(u'.') : QLocale().decimalPoint().at(0);
    const ColonnesResultats cells = colonnesResultats(bytes, g, personnelle, decimal);
    for (int r = 0; r < kLignesGroupe; ++r) {
        if (cells[r]) {
            setCaption(Label5[r], cells[r]->date);
            setCaption(Label6[r], cells[r]->score);
        }
    }
    // Every score still on show is recoloured, so a change of thresholds reaches rows that this
    // pass left untouched.
    for (QLabel *score : Label6)
        if (!score->text().isEmpty())
            setForeColor(score, vbColor(couleurScore(score->text(), reglages_.seuilch, reglages_.seuilcb)));
}

void Form3::Command14_Click(int r) { demarrer(Depart::Tout, r); }
void Form3::Command6_Click(int r) { demarrer(Depart::Echantillon, r); }
void Form3::Command22_Click(int r) { demarrer(Depart::Revision, r); }
void Form3::partie_Click(QChar lettre, int r) { demarrer(Depart::Partie, r, lettre); }

void Form3::demarrer(Depart depart, int r, QChar partie) {
    // deciderDepart requires the sample sizes to follow the current settings, so they are set
    // first.
    if (depart == Depart::Echantillon) reglages_.affecterechantillons(reglages_.nbechantillon);
    DemandeDepart d;
    d.groupe = groupeCatalogue(groupe);
    d.ligne = r;
    d.depart = depart;
    d.partie = partie;
    d.fichier = fichierDeLigne(r);
    d.titre = Label1.value(r) ? Label1[r]->text() : QString();
    d.compte = Label4.value(r) ? Label4[r]->text() : QString();
    d.persomulti = persomulti;
    d.util = util;
    // Used only for a sample whose row shows no count: a folder, or a file that cannot be opened,
    // gives no count and the reason.
    const Compteur compter = [](const QString &file, QString *error) -> std::optional<qint64> {
        const QString path = joinPath(kListes, file);
        if (!lisible(path, error)) return std::nullopt;
        return compterLignesFichier(path, error);
    };
    const DecisionDepart decision = deciderDepart(d, reglages_, compter);
    // These three are copied even when nothing starts.
    toue = decision.toue;
    typ = decision.typ;
    nombase = decision.nombase;
    if (!decision.message.isEmpty()) setCaption(Label13, decision.message);

    // Nothing starts, and no file is made, for a list that cannot be read.
    auto illisible = [this](const QString &error) {
        showError(this, u8("Cette liste ne peut pas être lue.\n%1").arg(error));
    };
    if (!decision.illisible.isEmpty()) {
        illisible(decision.illisible);
        return;
    }
    if (!decision.demarre) return;
    QString error;
    // The list file is checked under the data folder before a start. A revision start is not
    // checked here, since the next step creates its file when it is missing.
    if (depart != Depart::Revision && !lisible(dataPath(decision.chemin), &error)) {
        illisible(error);
        return;
    }
    // The revision file must exist before any drill starts, a "Tout" or a sample included; if it
    // cannot be made, nothing starts.
    if (!touchFile(decision.revision, &error)) {
        showError(this, u8("Le fichier de révisions ne peut pas être créé.\n%1").arg(error));
        return;
    }
    if (decision.fenetre == Fenetre::Multi)
        lancer(multi(), decision.chemin);
    else
        lancer(form1(), decision.chemin);
}

// The window is shown busy before commencer. On failure it is made not busy and hidden, and the
// menu stays; on success the menu hides.
void Form3::lancer(DrillWindow &w, const QString &chemin) {
    w.setBusy(true);
    w.show();
    w.raise();
    w.activateWindow();
    QString error;
    if (!w.commencer(chemin, &error)) {
        w.setBusy(false);
        w.hide();
        showError(this, u8("Cette liste ne peut pas être entraînée.\n%1").arg(error));
        return;
    }
    hide();
}

void Form3::Hote::retourAuSommaire() {
    m_.afficher();
    m_.maj();
}

// Checks the typed name, counts the file's lines, stores the name as the last row of "autres" and
// sets persomulti from its last line. The row's date and score are emptied so that maj refills
// them.
void Form3::Command16_Click() {
    const QString name = Text2->text();
    if (const QString refus = refusNomDeListe(name); !refus.isEmpty()) {
        setCaption(Label13, refus);
        return;
    }
    QByteArray bytes;
    QString error;
    const bool read = readBytes(joinPath(kListes, name), bytes, &error);
    setCaption(Label4[kLignesGroupe - 1], read ? QString::number(compterLignes(bytes)) : QString());
    QStringList &files = fichiers[QStringLiteral("autres")];
    // Growing to kLignesGroupe keeps earlier names and pads with empty ones, so the name lands in
    // the last row even before "autres" was opened.
    files.resize(kLignesGroupe);
    files[kLignesGroupe - 1] = name;
    persomulti = read && estPersoMulti(derniereLigne(bytes));
    setCaption(Label5[kLignesGroupe - 1], QString());
    setCaption(Label6[kLignesGroupe - 1], QString());
    maj();
    // Written after maj, so this message is the one left on the line.
    if (!read) setCaption(Label13, u8("Liste personnelle illisible.\n%1").arg(error));
}

void Form3::app_MouseUp() {
    // A drill window not made yet is left alone.
    if (form1_) form1_->seuiltxt->setEnabled(app->isChecked());
}

void Form3::Command12_Click() {
    if (options) options();
}

void Form3::Command10_Click() {
    if (terminer) terminer();
}

void Form3::Command13_Click() {
    if (aPropos) aPropos();
}

void Form3::Command11_Click(int index) {
    if (imagesReference) imagesReference(index);
}

void Form3::Label6_Click(int r) {
    if (historique) historique(r);
}

// Closing the menu acts like "Quitter" and is always accepted.
bool Form3::queryClose() {
    if (terminer) terminer();
    return true;
}

// Made on first use with the shared settings and host, and handed the "Son" switch when one has
// been set.
Form1 &Form3::form1() {
    if (!form1_) {
        form1_ = std::make_unique<Form1>(reglages_, hote_);
        if (son_) form1_->setSonSwitch(son_);
    }
    return *form1_;
}

Multi &Form3::multi() {
    if (!multi_) {
        multi_ = std::make_unique<Multi>(reglages_, hote_);
        if (son_) multi_->setSonSwitch(son_);
    }
    return *multi_;
}

// Reaches the drill windows already made; form1 and multi hand the switch to the ones made later.
void Form3::setSonSwitch(const SonSwitch *s) {
    son_ = s;
    if (form1_) form1_->setSonSwitch(s);
    if (multi_) multi_->setSonSwitch(s);
}

} // namespace tv
