/*
 * Builds and drives the drill window: letter tiles, typing area, counter and clock panels, and
 * marker pictures placed in twips, plus the handlers for clicks, keys, focus and three one-second
 * timers. Timer1 counts the series down and corrects it at zero, Timer2 runs the total clock, and
 * Timer3 counts the seconds spent in the focused answer box. showNewSeries draws rows from the
 * pool and fills the draw boxes, then openSeries enables correction and starts the clocks. Keys
 * and focus changes reach the answer-box handlers through controlKeyDown, gotFocus and lostFocus.
 */
#include "drill_window.h"

#include "common/clock.h"
#include "common/paths.h"
#include "end_of_list.h"
#include "revision.h"
#include "series.h"
#include "users/reglages.h"
#include "widgets/sound_player.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QEvent>
#include <QPixmap>

namespace tv {

using namespace drillcolors;

namespace {

// One marker picture: its control name, picture file and tooltip.
struct MarkerFile {
    const char *name;
    const char *file;
    const char *tooltip;
};
// In the order of the Marker enum.
constexpr MarkerFile kMarkerFiles[DrillWindow::MarkerCount] = {
    {"Image1", "images/ods5_28x28.bmp", "Entré en janvier 2008"},
    {"Image2", "images/ppi_28x28.bmp", "Participe passé invariable !"},
    {"Image3", "images/inv_28x28.bmp", "Mot invariable !"},
    {"Image4", "images/ods6_28x28.bmp", "Entré en janvier 2012"},
    {"Image5", "images/ods7_28x28.bmp", "Entré en janvier 2016"},
};

// The name of one element of a control array, such as "Command1(3)".
QString indexed(const QString &name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

// The four lines that frame a panel: top, bottom, left, right (twips).
void frameLines(QWidget *window, const QString (&names)[4], int left, int top, int right, int bottom) {
    // The corners are converted from twips. Each line is 2 pixels thick and one pixel longer than
    // the box so that the ends meet.
    const QRect box(QPoint(tw(left), tw(top)), QPoint(tw(right), tw(bottom)));
    const QRect places[4] = {{box.left(), box.top(), box.width() + 1, 2},
                             {box.left(), box.bottom(), box.width() + 1, 2},
                             {box.left(), box.top(), 2, box.height() + 1},
                             {box.right(), box.top(), 2, box.height() + 1}};
    for (int i = 0; i < 4; ++i) {
        auto *line = new QFrame(window);
        line->setObjectName(names[i]);
        // The first two places are horizontal and the last two vertical, in the order of `places`.
        line->setFrameShape(i < 2 ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(places[i]);
    }
}

} // namespace

DrillWindow::DrillWindow(const Reglages &reglages, DrillHost &host, ListKind kind, QWidget *parent)
    : FormBase(parent), reglages_(reglages), host_(host), reglagesSon_(reglages) {
    pool.kind = kind;
    // All three timers tick once a second, so their handlers count whole seconds.
    for (QTimer *t : {&Timer1, &Timer2, &Timer3}) t->setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &DrillWindow::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &DrillWindow::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &DrillWindow::Timer3_Timer);
    setBackColor(this, kWindow);
    // endOfList plays the end sound through `play`; here it is set to play through playSound.
    play = [](const QString &file) { playSound(file); };
}

bool DrillWindow::criterionFree() const {
    // True in revision mode ("R") or when the learning box is ticked.
    return host_.toue() == QLatin1String("R") || host_.apprentissage();
}

QLineEdit *DrillWindow::makeBox(const QString &name, bool readOnly) {
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignCenter);
    keepTextWhole(e);
    return e;
}

QLabel *DrillWindow::makeLabel(const QString &name, const QString &caption, bool autoSize) {
    auto *l = new QLabel(caption, this);
    l->setObjectName(name);
    if (autoSize) markAutoSize(l);
    return l;
}

QPushButton *DrillWindow::makeButton(const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    // With autoDefault off, a button that takes the focus does not become the default and take
    // Enter; only setDefaultButton chooses it.
    b->setAutoDefault(false);
    return b;
}

void DrillWindow::buildTiles(int tileLeft, int tileTop) {
    for (int i = 0; i < 9; ++i) {
        QPushButton *b = makeButton(indexed("Command1", i), QString());
        // Nine tiles side by side, 840 twips each: tile i starts at tileLeft + 840 * i.
        placeTw(b, tileLeft + 840 * i, tileTop, 840, 840);
        setFontName(b, "Arial");
        setFontSize(b, 27.75);
        markFlatFace(b);
        setBackColor(b, kTileRest);
        // Click focus only, so Tab skips the tiles.
        b->setFocusPolicy(Qt::ClickFocus);
        // Each tile passes its index to Command1_Click, which swaps the places of two tiles picked
        // in turn.
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1.append(b);
    }
    // Command2 is the Default button while an answer box has the focus: a
    // small button at the place of the last tile, behind it, so that only
    // Enter reaches it.
    Command2 = makeButton("Command2", "Command2");
    placeTw(Command2, tileLeft + 840 * 8, tileTop, 135, 495);
    Command2->lower();
    Command2->setFocusPolicy(Qt::NoFocus);
    connect(Command2, &QPushButton::clicked, this, &DrillWindow::Command2_Click);
    setDefaultButton(Command2);
}

void DrillWindow::buildTypingArea(int left, int top) {
    recherche = makeBox("recherche", false);
    placeTw(recherche, left, top, 4200, 555);
    setFontName(recherche, "Times New Roman");
    setFontSize(recherche, 20.25);
    setBackColor(recherche, kAnswerRest);
    valider = makeButton("valider", "Valider");
    placeTw(valider, left + 4320, top, 1400, 555);
    connect(valider, &QPushButton::clicked, this, &DrillWindow::valider_Click);
}

void DrillWindow::buildCounterPanel() {
    const int right = leftTw(Command1[0]) - 480; // the panel ends left of the letter tiles
    restart = makeButton("restart", QString::fromUtf8("Nouvelle série(F8)"));
    placeTw(restart, 480, 8160, 2520, 495);
    restart->setEnabled(false);
    connect(restart, &QPushButton::clicked, this, &DrillWindow::restart_Click);
    // F8 pressed on this button reaches controlKeyDown through watchKeys.
    watchKeys(restart);
    Label4 = makeLabel("Label4", "Tirages restants :", false);
    placeTw(Label4, 480, 8820, 1800, 300);
    motsleft = makeBox("motsleft", false);
    placeTw(motsleft, 2300, 8760, 900, 375);
    motsleft->setEnabled(false);
    nbseries = makeLabel("nbseries", QString::fromUtf8("0 série déjà réalisée"), true);
    placeTw(nbseries, 480, 9300);
    voyant = makeLabel("voyant", QString(), true);
    placeTw(voyant, 3600, 9300);
    Command4 = makeButton("Command4", QString::fromUtf8("Changer de critère"));
    placeTw(Command4, right - 2700, 9780, 2200, 495);
    Command4->setEnabled(false);
    Label5 = makeLabel("Label5", QString::fromUtf8("Eliminer un mot après "), true);
    setFontName(Label5, "Arial");
    setFontSize(Label5, 9.75);
    placeTw(Label5, 435, 10440);
    seuiltxt = makeBox("seuiltxt", false);
    seuiltxt->setText("1");
    seuiltxt->setAlignment(Qt::AlignLeft);
    setFontName(seuiltxt, "Arial");
    setFontSize(seuiltxt, 12);
    setBackColor(seuiltxt, 0xFFFFFF);
    placeTw(seuiltxt, 2600, 10365, 255 + 60, 390); // a little wider than designed, for the frame
    seuiltxt->setEnabled(false);
    Label6 = makeLabel("Label6", QString::fromUtf8("réussites."), true);
    setFontName(Label6, "Arial");
    setFontSize(Label6, 9.75);
    placeTw(Label6, 3000, 10440);
    // The frame runs from 300 twips to the right edge computed from the first tile.
    frameLines(this, {"Line1(2)", "Line1(3)", "Line4", "Line5"}, 300, 7980, right, 10920);
}

void DrillWindow::buildClockPanel() {
    // The panel is placed from the window's width at build time, so the window must already have
    // its size.
    const int right = toTwips(width());
    const int x = right - 5800;
    corriger = makeButton("corriger", "Corriger (F12)");
    placeTw(corriger, x, 8160, 2520, 495);
    corriger->setEnabled(false);
    connect(corriger, &QPushButton::clicked, this, &DrillWindow::corriger_Click);
    score = makeLabel("score", QString(), true);
    tps = makeLabel("tps", QString(), true);
    for (QLabel *l : {score, tps}) {
        setFontName(l, "Comic Sans MS");
        setFontSize(l, 14.25);
        setFontBold(l, true);
        setForeColor(l, bgr(kScoreText));
        // Score and time are hidden here and again at every new series.
        l->hide();
    }
    placeTw(score, x, 8760);
    placeTw(tps, x + 1500, 8760);
    Label8 = makeLabel("Label8", "Nombre de fautes :", false);
    placeTw(Label8, x, 9360, 1800, 300);
    Command5 = makeButton("Command5", "Pause");
    placeTw(Command5, x, 9840, 1500, 495);
    connect(Command5, &QPushButton::clicked, this, &DrillWindow::Command5_Click);

    Check1 = new QCheckBox(this);
    Check1->setObjectName("Check1");
    // The box starts ticked, so both clocks and their labels show.
    Check1->setChecked(true);
    connect(Check1, &QCheckBox::clicked, this, &DrillWindow::Check1_Click);
    placeTw(Check1, right - 2900, 8100, 300, 300);
    Label3 = makeLabel("Label3", "TEMPS", false);
    placeTw(Label3, right - 2500, 8100, 1200, 300);
    Label1 = makeLabel("Label1", QString::fromUtf8("Série"), false);
    placeTw(Label1, right - 2900, 8640, 800, 300);
    temps = makeBox("temps", false);
    temps->setText("4:00");
    placeTw(temps, right - 2000, 8580, 1500, 375);
    Label2 = makeLabel("Label2", "Total", false);
    placeTw(Label2, right - 2900, 9180, 800, 300);
    tempstot = makeBox("tempstot", false);
    tempstot->setText("0:00:00");
    placeTw(tempstot, right - 2000, 9120, 1500, 375);
    frameLines(this, {"Line1(0)", "Line1(1)", "Line2", "Line3"}, right - 3060, 7980, right - 340, 9660);
}

void DrillWindow::buildTopRight(int left) {
    Command3 = makeButton("Command3", "Changer de police");
    placeTw(Command3, left, 120, 2200, 495);
    connect(Command3, &QPushButton::clicked, this, &DrillWindow::Command3_Click);
    police = makeLabel("police", "1", true);
    placeTw(police, left + 2300, 240);
    quitter = makeButton("quitter", "Retour au sommaire");
    placeTw(quitter, left + 2700, 120, 2200, 495);
    connect(quitter, &QPushButton::clicked, this, &DrillWindow::quitter_Click);
    Label7 = makeLabel("Label7", QString(), true);
    setFontName(Label7, "Arial");
    setFontSize(Label7, 20.25);
    placeTw(Label7, 4000, 120);
}

void DrillWindow::watchAnswerBox(QLineEdit *box) {
    watchFocus(box);
    watchKeys(box);
    upperCaseTyping(box);
}

void DrillWindow::buildMarkerArrays(int count) {
    for (int m = 0; m < MarkerCount; ++m) {
        for (int i = 0; i < count; ++i) {
            auto *l = new QLabel(this);
            l->setObjectName(indexed(kMarkerFiles[m].name, i));
            l->setScaledContents(true);
            l->hide();
            l->raise(); // above the answer boxes it stands beside
            // images[m][i] is marker kind m at place i; every kind gets `count` labels.
            images[m].append(l);
        }
    }
}

void DrillWindow::loadShared(std::initializer_list<QLabel *> labels) {
    // The tiles' place and width are read back from the first tile. afficherlettres later puts
    // tile k at xlettres + k * largeurlettre.
    xlettres = leftTw(Command1[0]);
    largeurlettre = widthTw(Command1[0]);
    for (QLabel *l : labels) setBackColor(l, kWindow);
    setBackColor(Check1, kWindow);
    // A new list starts with font 1, a total clock at zero, no series done and no tile picked.
    numpolice = 1;
    chrono = 0;
    seriesfaites = 0;
    lettre = -1;
}

void DrillWindow::applyListFonts(const QString &lastDraw, int answerBoxes) {
    // Draws shorter than 9 characters get size 20; a draw of 9 or more, such as "ABCDEFGHI", gets
    // 19.
    const double size = lastDraw.size() < 9 ? 20 : 19;
    auto apply = [&](QLineEdit *e) {
        setFontSize(e, size);
        setFontName(e, "Times New Roman");
    };
    for (QLineEdit *e : tirage) apply(e);
    // Only the answer boxes in use are set, and never past the last box that exists.
    for (int b = 0; b < answerBoxes && b < solution.size(); ++b) apply(solution[b]);
}

void DrillWindow::loadMarkerPictures(int count, int smallSize) {
    // A picture file that is missing or unreadable leaves its markers blank,
    // and so does a pipe or a device in its place (reading one would block
    // or never end). A file read before is read again only when it changed.
    for (int m = 0; m < MarkerCount; ++m) {
        const QFileInfo info(QString::fromLatin1(kMarkerFiles[m].file));
        // The stamp joins the absolute path, the size and the modification time in milliseconds.
        // Anything QFileInfo does not report as a file gets an empty stamp.
        const QString stamp = info.isFile()
                                  ? QStringLiteral("%1/%2/%3").arg(info.absoluteFilePath()).arg(info.size())
                                        .arg(info.lastModified().toMSecsSinceEpoch())
                                  : QString();
        if (stamp == pictureStamps_[m] && !stamp.isEmpty()) continue;
        pictureStamps_[m] = stamp;
        QPixmap picture;
        if (!stamp.isEmpty()) picture.load(info.filePath());
        // Every place of marker m gets the same picture; with an empty stamp the pixmap is null,
        // which clears it.
        for (int i = 0; i < count; ++i) images[m][i]->setPixmap(picture);
    }
    for (int i = 0; i < count; ++i) {
        const QPoint place = markerPlace(i);
        for (int m = 0; m < MarkerCount; ++m) {
            QLabel *l = images[m][i];
            // Ppi and Inv pictures use smallSize; the other kinds are 440 twips square.
            const int size = (m == Ppi || m == Inv) ? smallSize : 440;
            l->setGeometry(tw(place.x()), tw(place.y()), tw(size), tw(size));
            l->setToolTip(QString::fromUtf8(kMarkerFiles[m].tooltip));
        }
    }
}

void DrillWindow::pickSeries(int rows, PickRemoval removal) {
    // Every row starts empty (-1); only the first picks.size() rows get a pool index, in drawing
    // order.
    affiches.fill(-1, rowCount());
    const QList<int> picks = drawWithoutRepetition(pool.nbtirages(), rows, removal, randomSource(), clock());
    for (int i = 0; i < picks.size(); ++i) affiches[i] = picks[i];
}

void DrillWindow::showNewSeries(PickRemoval removal) {
    for (const QList<QLabel *> &marker : images)
        for (QLabel *l : marker) l->hide();
    for (const QList<QLineEdit *> *boxes : {&tirage, &solution}) {
        for (QLineEdit *e : *boxes) {
            e->setToolTip(QString());
            e->setFrame(true);
        }
    }
    motsleft->setText(QString::number(pool.nbtirages()));
    score->hide();
    tps->hide();
    // The number of rows asked for never exceeds the pool's size, so with a small pool the rows at
    // the bottom stay -1.
    pickSeries(std::min(rowCount(), pool.nbtirages()), removal);
    // Drops any tile picked in the series before.
    lettre = -1;
    for (QLineEdit *t : tirage) t->clear();
    for (int b = 0; b < answerBoxesInUse(); ++b) {
        solution[b]->clear();
        setStrikeOut(solution[b], false);
    }
    // Draw boxes are filled until the first empty row; picks fill the rows from the top, so this
    // covers every picked row.
    for (int i = 0; i < rowCount() && affiches[i] >= 0; ++i) tirage[i]->setText(pool.tirage(affiches[i]));
}

void DrillWindow::openSeries() {
    setBusy(false);
    setBackColor(seuiltxt, kSysWindow);
    corriger->setEnabled(true);
    restart->setEnabled(false);
    // The box the focus leaves belongs to the series before: leaving it judges nothing.
    openingSeries_ = true;
    moveFocus(solution[0]);
    openingSeries_ = false;
    setBackColor(temps, kSysWindow);
    Timer1.start();
    startIfStopped(Timer2);
}

void DrillWindow::colourCurrent(int b) {
    const int r = rowOf(b);
    // Only the focused row's draw box and the focused answer box are highlighted; every other box
    // goes back to its rest colour.
    for (int i = 0; i < rowCount(); ++i) setBackColor(tirage[i], i == r ? kDrawCurrent : kDrawRest);
    for (int k = 0; k < answerBoxesInUse(); ++k) setBackColor(solution[k], k == b ? kAnswerCurrent : kAnswerRest);
}

void DrillWindow::markCurrent() {
    // After a tile click the focused row and box are marked again; the other boxes keep their
    // colours.
    setBackColor(tirage[rowOf(casecourante)], kDrawCurrent);
    setBackColor(solution[casecourante], kAnswerCurrent);
}

void DrillWindow::recherche_GotFocus() { setDefaultButton(valider); }

void DrillWindow::recherche_Click() {
    // Enter in the typing area goes to valider. The draw box loses its highlight while the answer
    // box keeps its own.
    setDefaultButton(valider);
    setBackColor(tirage[rowOf(casecourante)], kDrawRest);
    setBackColor(solution[casecourante], kAnswerCurrent);
}

void DrillWindow::solution_GotFocus(int b) {
    casecourante = b;
    // While corriger is disabled, entering a box only shows the row's letters, with no timing and
    // no colouring.
    if (corriger->isEnabled()) {
        setDefaultButton(Command2);
        // tempsligne restarts from zero for each box entered while timesEachRow() holds.
        if (timesEachRow()) {
            tempsligne = 0;
            Timer3.start();
        }
        colourCurrent(b);
    }
    afficherlettres(tirage[rowOf(b)]->text());
}

void DrillWindow::afficherlettres(const QString &text) {
    QString t = text;
    // '+' is removed always when dropPlusAlways_ is set, else only from texts over 9 characters:
    // "ABCDEFGH+I" (10) becomes "ABCDEFGHI".
    if (dropPlusAlways_ || t.size() > 9) t.remove(u'+');
    // A text that is still empty or longer than 9 characters leaves the tiles unchanged, since
    // there are only 9 tiles.
    if (t.isEmpty() || t.size() > 9) return;
    for (QPushButton *b : Command1) b->setText(QString());
    for (int i = 0; i < t.size(); ++i) Command1[i]->setText(QString(t[i]));
    // Tiles moved by Command1_Click return to their own places, tile k at position k.
    for (int k = 0; k < 9; ++k) Command1[k]->move(tw(xlettres + k * largeurlettre), Command1[k]->y());
}

void DrillWindow::Timer1_Timer() {
    restant = restant - 1;
    temps->setText(countdownText(restant));
    // The test is <= 0, so the series is corrected once the count reaches or passes zero.
    if (restant <= 0) corrigerserie();
}

void DrillWindow::Timer2_Timer() {
    chrono = chrono + 1;
    tempstot->setText(totalClockText(chrono));
}

void DrillWindow::Timer3_Timer() {
    // tempsligne is capped at 32767.
    if (tempsligne < 32767) tempsligne = tempsligne + 1;
}

// Enter in an answer box moves the focus to the box nextBox gives for the current one.
void DrillWindow::Command2_Click() { moveFocus(solution[nextBox(casecourante)]); }

void DrillWindow::valider_Click() {
    QLineEdit *box = solution[casecourante];
    box->setText(recherche->text()); // the box's own length limit applies
    recherche->clear();
    // The filled box takes the focus first; Command2_Click then moves on to the box after
    // casecourante.
    moveFocus(box);
    Command2_Click();
    // While paused the typing area is disabled: the focus stays in the next box.
    if (recherche->isEnabled()) moveFocus(recherche);
}

void DrillWindow::Command1_Click(int index) {
    markCurrent();
    // The first click remembers the tile. The second click swaps the x places of both tiles when
    // both show a letter, then clears the pick: clicks on 2 then 5 swap tiles 2 and 5, and two
    // clicks on the same tile move nothing.
    if (lettre == -1) {
        lettre = index;
        return;
    }
    QPushButton *picked = Command1[lettre];
    QPushButton *clicked = Command1[index];
    if (!picked->text().isEmpty() && !clicked->text().isEmpty()) {
        const int x = picked->x();
        picked->move(clicked->x(), picked->y());
        clicked->move(x, clicked->y());
    }
    lettre = -1;
}

void DrillWindow::Command3_Click() {
    static const char *fonts[] = {"Arial", "Verdana", "Times New Roman", "Lucida Sans", "Georgia"};
    // numpolice 1..5 picks the font applied now, then moves on and wraps from 6 to 1. From 1,
    // Arial is applied and the caption reads 2, the next font's number.
    const QString name = QString::fromLatin1(fonts[std::clamp(numpolice, 1, 5) - 1]);
    for (QLineEdit *t : tirage) setFontName(t, name);
    for (int b = 0; b < answerBoxesInUse(); ++b) setFontName(solution[b], name);
    numpolice = numpolice + 1;
    if (numpolice == 6) numpolice = 1;
    setCaption(police, QString::number(numpolice));
}

void DrillWindow::Command5_Click() {
    // Pausing stops both clocks, disables typing and makes the answer boxes read-only. Resuming
    // restarts the countdown only while corriger is enabled.
    if (!isPaused()) {
        Timer1.stop();
        Timer2.stop();
        recherche->setEnabled(false);
        Command5->setText("Reprendre");
        for (int b = 0; b < answerBoxesInUse(); ++b) solution[b]->setReadOnly(true);
    } else {
        if (corriger->isEnabled()) Timer1.start();
        Timer2.start();
        recherche->setEnabled(true);
        Command5->setText("Pause");
        for (int b = 0; b < answerBoxesInUse(); ++b) solution[b]->setReadOnly(false);
    }
}

void DrillWindow::Check1_Click() {
    const bool shown = Check1->isChecked();
    // The clock box shows or hides both clocks and their labels together.
    for (QWidget *w : std::initializer_list<QWidget *>{temps, tempstot, Label1, Label2}) w->setVisible(shown);
}

void DrillWindow::restart_Click() {
    // The window is marked busy before the new series; openSeries clears it.
    setBusy(true);
    nouvelleserie();
}

void DrillWindow::corriger_Click() { corrigerserie(); }

void DrillWindow::quitter_Click() {
    // Going back resets the tile colours, stops all three timers and resets the total clock, the
    // picked tile and the series count, so the next drill starts from zero.
    for (QPushButton *b : Command1) setBackColor(b, kTileRest);
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    resetOnReturn();
    chrono = 0;
    lettre = -1;
    seriesfaites = 0;
    setCaption(nbseries, QString::fromUtf8("0 série déjà réalisée."));
    // Pending events run before the window hides and the menu comes back.
    letEventsRun();
    hide();
    host_.retourAuSommaire();
}

bool DrillWindow::controlKeyDown(QWidget *w, int key) {
    // On restart, only F8 is acted on, and only while the button is enabled.
    if (w == restart) {
        if (key == Qt::Key_F8 && restart->isEnabled()) restart_Click();
        return false;
    }
    if (w == recherche) return recherche_KeyDown(key);
    // Any other watched widget is looked up among the answer boxes; a widget that is not one of
    // them gets false.
    const int b = solution.indexOf(static_cast<QLineEdit *>(w));
    if (b < 0) return false;
    return solution_KeyDown(b, key);
}

bool DrillWindow::formKeys(int key) {
    // F12 and F8 are reported as handled even when their button is disabled.
    if (key == Qt::Key_F12) {
        if (corriger->isEnabled()) corriger_Click();
        return true;
    }
    if (key == Qt::Key_F8) {
        if (restart->isEnabled()) restart_Click();
        return true;
    }
    return false;
}

void DrillWindow::formKeyDown(int key) { formKeys(key); }

bool DrillWindow::eventFilter(QObject *watched, QEvent *event) {
    // A mouse press in the typing area goes to FormBase first; recherche_Click then recolours, and
    // the base's result is returned.
    if (watched == recherche && event->type() == QEvent::MouseButtonPress) {
        const bool r = FormBase::eventFilter(watched, event);
        recherche_Click();
        return r;
    }
    return FormBase::eventFilter(watched, event);
}

void DrillWindow::gotFocus(QWidget *w) {
    if (w == recherche) {
        recherche_GotFocus();
        return;
    }
    const int b = solution.indexOf(static_cast<QLineEdit *>(w));
    if (b >= 0) solution_GotFocus(b);
}

void DrillWindow::lostFocus(QWidget *w) {
    const int b = solution.indexOf(static_cast<QLineEdit *>(w));
    if (b >= 0) solution_LostFocus(b);
}

void DrillWindow::limitLength(QLineEdit *box, const QString &draw) {
    const QString text = box->text();
    // Once the text is longer than the draw, its last character is removed and a beep sounds: with
    // draw "ABC", typed "ABCD" becomes "ABC".
    if (text.size() > draw.size()) {
        box->setText(text.left(text.size() - 1)); // runs the change handler once more
        beep();
    }
}

void DrillWindow::endOfList(long long den, long long fautes, bool soundFirst) {
    // The result is recorded first: a drill whose history line could not be
    // written is not greeted as a success.
    const bool recorded = writeHistory(den, fautes);
    auto sound = [&] {
        // The sound plays only when the history was written and playsEndSound accepts the Son
        // box's state, passed as 1 or 0.
        if (recorded && playsEndSound(son_->sonCoche() ? 1 : 0)) play(kEndSoundFile);
    };
    // soundFirst chooses whether the sound plays before or after the window takes its end look.
    if (soundFirst) sound();
    Timer2.stop();
    setBackColor(tempstot, endlook::totalClockColour);
    for (QPushButton *b : Command1) setBackColor(b, endlook::tilesColour);
    motsleft->setText(endlook::drawsLeft);
    // The tiles show endlook::tiles only when the result was recorded.
    if (recorded) afficherlettres(endlook::tiles);
    if (!soundFirst) sound();
    restart->setEnabled(false);
}

bool DrillWindow::writeHistory(long long den, long long fautes) {
    // No history line for a drill that started with no draw.
    const auto line = historyLineFor(den, fautes, host_.toue(), fich, clock());
    // A drill without a history line counts as recorded.
    if (!line) return true;
    QString error;
    // A failed append shows the error and returns false, so endOfList plays no sound and leaves
    // the tiles' text alone.
    if (appendHistory(host_.util(), *line, &error)) return true;
    showError(this, QString::fromUtf8("Le résultat n'a pas pu être inscrit dans l'historique.\n%1").arg(error));
    return false;
}

void DrillWindow::offerToRevision(const QStringList &lines) {
    // With no line to offer, the revision file is not touched.
    if (lines.isEmpty()) return;
    QString error;
    if (!appendToRevision(revisionPath(host_.util(), fich), lines, nullptr, &error))
        showError(this, QString::fromUtf8("Le fichier de révision n'a pas pu être complété.\n%1").arg(error));
}

void DrillWindow::showMarkers(int i, const MarkerFlags &flags) {
    // The flags are listed in the order of the Marker enum and kMarkerFiles, so shown[m] matches
    // images[m].
    const bool shown[MarkerCount] = {flags.ods5, flags.vbi, flags.inv, flags.ods6, flags.ods7};
    // Markers are only shown here; showNewSeries hides them all at the next series.
    for (int m = 0; m < MarkerCount; ++m)
        if (shown[m]) images[m][i]->show();
}

bool DrillWindow::commencer(const QString &fichier, QString *error) {
    ListContent content;
    // A list that cannot be read returns false before any drill step runs.
    if (!readList(dataPath(fichier), pool.kind, content, error)) return false;
    return commencerSteps(fichier, std::move(content));
}

} // namespace tv
