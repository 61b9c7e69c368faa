/*
 * Drives the drill window for lists with several solutions a draw. Each row has a draw box, and
 * beside it sit up to five answer boxes, numbered column by column. commencerSteps loads a parsed
 * list into the pool and opens the first page, and nouvelleserie opens each later one.
 * corrigerserie collects what was typed and the page state, has the shared correction judge it
 * together with the markers of the page's words, and applyCorrection writes the verdict back.
 * fixertemps follows each of these steps to reset the page time and hide the columns the list
 * lacks.
 */
#include "multi_window.h"

#include "common/clock.h"
#include "common/numbers.h"
#include "end_of_list.h"
#include "series.h"
#include "users/reglages.h"

namespace tv {

using namespace drillcolors;

namespace {
// One answer box for every field slot of every row.
constexpr int kBoxes = kMultiRows * kMaxFields;
}

QString Multi::CalcDuree(int16_t TpsSec) { return tv::CalcDuree(TpsSec); }

Multi::Multi(const Reglages &reglages, DrillHost &host, QWidget *parent)
    : DrillWindow(reglages, host, ListKind::Multi, parent) {
    setObjectName("Multi");
    setWindowTitle("ENTRAINEMENT SCRABBLE");
    resize(tw(19770), tw(11130));
    move(tw(1980), tw(1500));
    dropPlusAlways_ = true;

    for (int r = 0; r < kMultiRows; ++r) {
        QLineEdit *t = makeBox(QStringLiteral("tirage(%1)").arg(r), true);
        placeTw(t, 240, 840 + 720 * r, 2700, 555);
        setBackColor(t, kDrawRest);
        t->setFocusPolicy(Qt::ClickFocus);
        tirage.append(t);
    }
    for (int b = 0; b < kBoxes; ++b) {
        // Box b is on row b % 10 and in column b / 10 + 1. Boxes 0–9 fill the first column, so box
        // 23 sits on row 3 in column 3.
        const int r = b % 10;
        const int c = b / 10 + 1;
        QLineEdit *s = makeBox(QStringLiteral("solution(%1)").arg(b), false);
        placeTw(s, 3360 + 3240 * (c - 1), 840 + 720 * r, 2700, 555);
        setBackColor(s, kAnswerRest);
        solution.append(s);
        watchAnswerBox(s);
        // The limit holds what the player types during a page, not the
        // missed words the correction shows (longer than an empty draw).
        connect(s, &QLineEdit::textChanged, this, [this, b] {
            // The length limit follows the row's draw. It applies only while the page is open,
            // that is, while corriger is enabled.
            if (corriger->isEnabled()) limitLength(solution[b], tirage[b % 10]->text());
        });
    }
    buildMarkerArrays(kBoxes);
    buildTiles(5085, 8280);
    buildTypingArea(5700, 9360);
    buildCounterPanel();
    buildClockPanel();
    buildTopRight(12300);
    nbftotal = makeLabel("nbftotal", QString(), true);
    placeTw(nbftotal, leftTw(Label8) + 1900, topTw(Label8));
    watchAnswerBox(recherche);

    affiches.fill(-1, kMultiRows);
    Form_Load();
    setKeyPreview(true);
}

void Multi::Form_Load() {
    // Label8 keeps the toolkit's own label background here.
    loadShared({Label1, Label2, Label3, Label4, Label5, Label6, Label7, nbftotal, nbseries, score, police, tps,
                voyant});
}

bool Multi::commencerSteps(const QString &fichier, ListContent &&content) {
    setCaption(Label7, host_.nombase());
    fich = fichier;
    const QString lastDraw = content.lastDraw;
    pool.load(std::move(content), ListKind::Multi);
    // The fonts are chosen from the list's last draw, for the boxes the list uses.
    applyListFonts(lastDraw, kMultiRows * pool.nbcol);
    setBackColor(tempstot, kSysWindow);
    seuiltxt->setEnabled(criterionFree());
    fixertemps();
    nbfautes = 0;
    if (host_.toue() == QLatin1String("E")) {
        const int16_t sizes[] = {reglages_.nbechduo, reglages_.nbechtri, reglages_.nbechqua, reglages_.nbechqui};
        // The sample size is picked by the number of fields. The clamp maps nbcol 2..5 to
        // sizes[0..3], so nbcol 4 takes nbechqua.
        pool.sample(sizes[std::clamp(pool.nbcol, 2, 5) - 2], randomSource(), clock());
    }
    nbmots = 0;
    motsrates.clear();
    loadMarkerPictures(kBoxes, 440);
    nouvelleserie();
    return true;
}

QPoint Multi::markerPlace(int b) const {
    const int r = b % 10;
    const int c = b / 10;
    // Right edge of the box's column (the column's top box plus a box width), level with the row's
    // draw box.
    return {leftTw(solution[10 * c]) + widthTw(solution[0]), topTw(tirage[r]) + 60};
}

void Multi::fixertemps() {
    const int t = pageTime(pool.nbcol, reglages_.tempsparmot);
    // When pageTime is negative, the time and the hidden columns are left as they were.
    if (t < 0) return;
    restant = tempsserie = t;
    // Hides the columns past the list's own. With nbcol 3, boxes 30–49 are hidden.
    for (int b = kMultiRows * pool.nbcol; b < kBoxes; ++b) solution[b]->hide();
}

void Multi::nouvelleserie() {
    for (QLineEdit *s : solution) s->show(); // fixertemps hides the columns the list has not
    // Counts one word for every field of every row shown. With nbcol 3 and 4 draws left, this adds
    // 12.
    nbmots += pool.nbcol * std::min(kMultiRows, pool.nbtirages());
    showNewSeries(PickRemoval::ShiftDown);
    openSeries();
    // Must come after showNewSeries and openSeries, which run with every box shown, to hide the
    // unused columns again.
    fixertemps();
}

void Multi::corrigerserie() {
    Timer1.stop();
    Timer3.stop();
    setBackColor(temps, pagecolours::countdown);
    restart->setEnabled(true);
    corriger->setEnabled(false);

    MultiCorrectionInput in;
    // Answers are taken in box order, column by column, and only from the boxes in use.
    for (int b = 0; b < answerBoxesInUse(); ++b) in.typed << solution[b]->text();
    in.affiches = affiches;
    in.nbcol = pool.nbcol;
    in.threshold = leadingNumber(seuiltxt->text());
    in.toue = host_.toue();
    in.app = host_.apprentissage();
    in.restant = restant;
    in.tempsserie = tempsserie;
    in.seriesfaites = seriesfaites;
    in.nbmots = nbmots;
    // tables() rereads any changed marker file before the page's words are looked up.
    applyCorrection(tv::corrigerserie(in, pool, motsrates, markers_.tables(pageWords(in, pool))));
}

void Multi::applyCorrection(const MultiCorrection &c) {
    // The rows: verdict colours, missed words in place of the wrong
    // answers, what was typed in the draw box's tooltip.
    for (int b = 0; b < c.boxes.size(); ++b) {
        const BoxCorrection &box = c.boxes[b];
        // Boxes left unjudged keep their text and colour.
        if (!box.judged) continue;
        setBackColor(solution[b], box.colour);
        solution[b]->setText(box.text);
    }
    for (int r = 0; r < kMultiRows; ++r)
        if (c.rows[r].judged) tirage[r]->setToolTip(c.rows[r].drawTooltip);
    offerToRevision(c.revisionLines);
    tv::applyCorrection(c, pool, motsrates);
    nbfautes = c.nbfautes;
    for (QLineEdit *t : tirage) setBackColor(t, pagecolours::drawBoxes);
    setCaption(nbftotal, c.nbftotal);
    if (bilan(pool, c.eliminated)) {
        endOfList(nbmots, nbfautes, true);
        // pourc is set only when words were counted, which avoids dividing by zero.
        if (nbmots > 0) pourc = double(nbmots - nbfautes) / nbmots;
    }
    // Markers and hints of every box, by the word it shows now.
    for (int b = 0; b < c.boxes.size(); ++b) {
        // Markers go to every box, judged or not, by the word it shows after the correction.
        showMarkers(b, c.boxes[b].markers);
        if (c.boxes[b].hint) {
            solution[b]->setToolTip(*c.boxes[b].hint);
            // A box that carries a hint loses its frame.
            solution[b]->setFrame(false);
        }
    }
    setCaption(score, c.score);
    score->show();
    seriesfaites = c.seriesfaites;
    setCaption(nbseries, c.nbseries);
    setCaption(tps, c.tps);
    tps->show();
}

// Steps across the row and then to the start of the next row. With nbcol 3, box 5 goes to 15, then
// 25, then 25 - 20 + 1 = 6, and box 29 goes back to 0.
int Multi::nextBox(int b) const {
    const int n = pool.nbcol;
    const int c = b / 10 + 1;
    if (c < n) return b + 10;
    if (b == 10 * n - 1) return 0; // the last box goes back to the first
    return b - 10 * (n - 1) + 1;
}

bool Multi::solution_KeyDown(int b, int key) {
    casecourante = b;
    const int n = pool.nbcol;
    const int r = b % 10;
    const int c = b / 10 + 1;
    switch (key) {
    // Down wraps from the bottom of a column to the top of the next one; from the last box it goes
    // to the top of the last column. Up from box 0 goes to box 9. Left from column 1 goes to the
    // same row's last column.
    case Qt::Key_Down: moveFocus(solution[b == 10 * n - 1 ? b - 9 : b + 1]); return true;
    case Qt::Key_Right: Command2_Click(); return true;
    case Qt::Key_Left: moveFocus(solution[c == 1 ? r + 10 * (n - 1) : b - 10]); return true;
    case Qt::Key_Up: moveFocus(solution[b == 0 ? 9 : b - 1]); return true;
    default: return formKeys(key);
    }
}

bool Multi::recherche_KeyDown(int key) {
    formKeys(key);
    // Returns false whatever formKeys did.
    return false;
}

void Multi::solution_LostFocus(int b) {
    Timer3.stop();
    const int r = b % 10;
    // The row's colours are reset only for a row with a draw and while the page is open.
    if (!tirage[r]->text().isEmpty() && corriger->isEnabled()) {
        setBackColor(tirage[r], kDrawRest);
        setBackColor(solution[b], kAnswerRest);
    }
}

void Multi::resetOnReturn() {
    fixertemps();
    // Clears the running fault total along with the page time.
    setCaption(nbftotal, "0");
}

} // namespace tv
