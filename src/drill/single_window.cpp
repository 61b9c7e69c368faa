#include "single_window.h"

#include "common/clock.h"
#include "series.h"
#include "users/reglages.h"

namespace tv {

using namespace drillcolors;

namespace {
constexpr int kRowLefts[3] = {480, 7250, 14090};
constexpr int kAnswerLefts[3] = {3480, 10250, 17090};
} // namespace

Form1::Form1(const Reglages &reglages, DrillHost &host, QWidget *parent)
    : DrillWindow(reglages, host, ListKind::Single, parent) {
    setObjectName("Form1");
    setWindowTitle("ENTRAINEMENT AU SCRABBLE - Tiravox");
    resize(tw(20760), tw(11160));
    move(tw(1635), tw(675));

    for (int r = 0; r < kSingleRows; ++r) {
        const int top = 840 + 720 * (r % 10);
        QLineEdit *t = makeBox(QStringLiteral("tirage(%1)").arg(r), true);
        placeTw(t, kRowLefts[r / 10], top, 2820, 555);
        setFontName(t, "Times New Roman");
        setBackColor(t, kDrawRest);
        t->setFocusPolicy(Qt::ClickFocus);
        tirage.append(t);
        QLineEdit *s = makeBox(QStringLiteral("solution(%1)").arg(r), false);
        placeTw(s, kAnswerLefts[r / 10], top, 2820, 555);
        setBackColor(s, kAnswerRest);
        solution.append(s);
        watchFocus(s);
        watchKeys(s);
        upperCaseTyping(s);
    }
    for (int m = 0; m < MarkerCount; ++m) {
        static const char *names[MarkerCount] = {"Image1", "Image2", "Image3", "Image4", "Image5"};
        images[m] = buildMarkerArray(names[m], kSingleRows);
    }
    buildTiles(6480, 8400);
    buildTypingArea(7400, 9480);
    buildCounterPanel();
    buildClockPanel();
    buildTopRight(13300);
    nbftot = makeLabel("nbftot", QString(), true);
    placeTw(nbftot, leftTw(Label8) + 1900, topTw(Label8));
    watchFocus(recherche);
    watchKeys(recherche);
    upperCaseTyping(recherche);

    affiches.fill(-1, kSingleRows);
    etatligne.fill(-1, kSingleRows + 1);
    Form_Load();
}

void Form1::Form_Load() {
    xlettres = leftTw(Command1[0]);
    largeurlettre = widthTw(Command1[0]);
    setBackColor(this, kWindow);
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, nbseries, score,
                      police, tps, voyant, nbftot})
        setBackColor(l, kWindow);
    setBackColor(Check1, kWindow);
    numpolice = 1;
    chrono = 0;
    seriesfaites = 0;
    lettre = -1;
    restant = tempsserie = seriesTime(reglages_.tempsparmot);
    for (QLineEdit *s : solution) {
        setFontSize(s, 18);
        setFontName(s, "Lucida Sans");
    }
}

QChar Form1::criterionMode() const {
    const QString c = Label6->text();
    return c.isEmpty() ? QChar() : c[0];
}

void Form1::setUpCriterion() {
    if (criterionFree()) {
        Command4->setEnabled(true);
        seuiltxt->setEnabled(true);
        voyant->show();
        return;
    }
    // The sentence takes its words first, so that the threshold box sits
    // right after them also when the time criterion left a longer sentence.
    Command4->setEnabled(false);
    seuiltxt->setEnabled(false);
    setCaption(Label5, QString::fromUtf8("Eliminer un mot après"));
    setCaption(Label6, QString::fromUtf8("réussites."));
    seuiltxt->move(tw(leftTw(Label5) + widthTw(Label5) + 120), seuiltxt->y());
    seuiltxt->setText("1");
    Label6->move(tw(leftTw(seuiltxt) + 360), Label6->y());
    voyant->hide();
}

bool Form1::commencerSteps(const QString &fichier, ListContent &&content) {
    setBackColor(quitter, kSysButtonFace);
    setCaption(Label7, host_.nombase());
    fich = fichier;
    nbfautes = 0;
    const QString lastDraw = content.lastDraw;
    pool.load(std::move(content), ListKind::Single);
    nbdepart = pool.nbtirages();
    applyListFonts(lastDraw, kSingleRows);
    setBackColor(tempstot, kSysWindow);
    setUpCriterion();
    if (host_.toue() == QLatin1String("E")) {
        pool.sample(reglages_.nbechuni, randomSource(), clock());
        nbdepart = pool.nbtirages();
    }
    loadMarkerPictures(kSingleRows, 420);
    nouvelleserie();
    return true;
}

QPoint Form1::markerPlace(int n) const {
    return {leftTw(solution[n]) + widthTw(solution[n]) + 60, topTw(tirage[n]) + 60};
}

void Form1::nouvelleserie() {
    for (int r = 0; r < kSingleRows; ++r) {
        for (int m = 0; m < MarkerCount; ++m) images[m][r]->hide();
        tirage[r]->setToolTip(QString());
        solution[r]->setToolTip(QString());
        tirage[r]->setFrame(true);
        solution[r]->setFrame(true);
    }
    motsleft->setText(QString::number(pool.nbtirages()));
    score->hide();
    tps->hide();
    pickSeries(std::min(kSingleRows, pool.nbtirages()), PickRemoval::LastIntoPlace);
    lettre = -1;
    for (int r = 0; r < kSingleRows; ++r) {
        tirage[r]->clear();
        solution[r]->clear();
        setStrikeOut(solution[r], false);
        etatligne[r] = -1;
    }
    for (int i = 0; i < kSingleRows && affiches[i] >= 0; ++i) tirage[i]->setText(pool.tirages[affiches[i]]);
    openSeries();
    restant = tempsserie = seriesTime(reglages_.tempsparmot);
    Timer1.start();
    startIfStopped(Timer2);
}

void Form1::corrigerserie() {
    // The series closes: the countdown and the answer-box clock stop and the
    // next series can be asked for.
    Timer1.stop();
    Timer3.stop();
    restart->setEnabled(true);
    corriger->setEnabled(false);
}

void Form1::gotFocus(QWidget *w) {
    const int r = solution.indexOf(static_cast<QLineEdit *>(w));
    if (r >= 0) solution_GotFocus(r);
}

void Form1::solution_GotFocus(int r) {
    casecourante = r;
    if (corriger->isEnabled()) {
        setDefaultButton(Command2);
        if (criterionMode() == u's') {
            tempsligne = 0;
            Timer3.start();
        }
        for (int i = 0; i < kSingleRows; ++i) {
            setBackColor(tirage[i], i == r ? kDrawCurrent : kDrawRest);
            setBackColor(solution[i], i == r ? kAnswerCurrent : kAnswerRest);
        }
    }
    afficherlettres(tirage[r]->text());
}

} // namespace tv
