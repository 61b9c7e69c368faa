/*
 * Builds and runs the single-solution drill window: thirty draw and answer boxes in three columns
 * of ten, plus the panels shared with DrillWindow. commencerSteps loads a list into the pool,
 * sampling it in mode "E", sets up the elimination criterion and opens the first series.
 * corrigerserie packs the typed answers, shown draws and row states into a SingleCorrectionInput,
 * tv::corrigerserie judges them, and applyCorrection paints the verdict, updates the pool and
 * checks for the end of the list. The criterion lives in Label6's caption, whose first letter
 * chooses successes or time.
 */
#include "single_window.h"

#include "common/clock.h"
#include "end_of_list.h"
#include "series.h"
#include "users/reglages.h"

namespace tv {

using namespace drillcolors;

namespace {
// Left edges, in twips, of the three columns of draw boxes; row r sits in column r / 10, and its
// answer box sits 3000 twips further right.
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
        // Rows restart at the top every ten: row 13 is in the second column at 840 + 720 * 3 =
        // 3000 twips.
        const int top = 840 + 720 * (r % 10);
        QLineEdit *t = makeBox(QStringLiteral("tirage(%1)").arg(r), true);
        placeTw(t, kRowLefts[r / 10], top, 2820, 555);
        setFontName(t, "Times New Roman");
        setBackColor(t, kDrawRest);
        // Draw boxes take focus only by click, so Tab never stops on them.
        t->setFocusPolicy(Qt::ClickFocus);
        tirage.append(t);
        QLineEdit *s = makeBox(QStringLiteral("solution(%1)").arg(r), false);
        placeTw(s, kAnswerLefts[r / 10], top, 2820, 555);
        setBackColor(s, kAnswerRest);
        solution.append(s);
        watchAnswerBox(s);
        // Each answer box is limited against the draw of its own row r, captured in the lambda.
        connect(s, &QLineEdit::textChanged, this, [this, r] { limitUnlessExtension(solution[r], r); });
    }
    buildMarkerArrays(kSingleRows);
    buildTiles(6480, 8400);
    buildTypingArea(7400, 9480);
    buildCounterPanel();
    buildClockPanel();
    buildTopRight(13300);
    setBackColor(quitter, kSysHighlight); // until a list is loaded
    nbftot = makeLabel("nbftot", QString(), true);
    placeTw(nbftot, leftTw(Label8) + 1900, topTw(Label8));
    watchAnswerBox(recherche);
    // The typing area follows whichever row casecourante names at the time of each change.
    connect(recherche, &QLineEdit::textChanged, this, [this] { limitUnlessExtension(recherche, casecourante); });
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);

    affiches.fill(-1, kSingleRows);
    etatligne.fill(-1, kSingleRows + 1);
    Form_Load();
    setKeyPreview(true);
}

void Form1::Form_Load() {
    setBackColor(this, kWindow);
    loadShared({Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, nbseries, score, police, tps,
                voyant, nbftot});
    // Both the countdown and the series length start from the time per word: 4 seconds give 120.
    restant = tempsserie = seriesTime(reglages_.tempsparmot);
    for (QLineEdit *s : solution) {
        setFontSize(s, 18);
        setFontName(s, "Lucida Sans");
    }
}

QChar Form1::criterionMode() const {
    const QString c = Label6->text();
    // An empty caption yields a null QChar, which matches neither 'r' nor 's'.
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
    successSentence(360);
    voyant->hide();
}

void Form1::successSentence(int label6Gap) {
    setCaption(Label5, QString::fromUtf8("Eliminer un mot après"));
    setCaption(Label6, QString::fromUtf8("réussites."));
    // The threshold box goes 120 twips past Label5's right edge, and Label6 goes label6Gap twips
    // past the box's left edge.
    seuiltxt->move(tw(leftTw(Label5) + widthTw(Label5) + 120), seuiltxt->y());
    seuiltxt->setText("1");
    Label6->move(tw(leftTw(seuiltxt) + label6Gap), Label6->y());
}

bool Form1::commencerSteps(const QString &fichier, ListContent &&content) {
    setBackColor(quitter, kSysButtonFace);
    setCaption(Label7, host_.nombase());
    fich = fichier;
    nbfautes = 0;
    failed.clear();
    // Read before content is moved into the pool below.
    const QString lastDraw = content.lastDraw;
    pool.load(std::move(content), ListKind::Single);
    nbdepart = pool.nbtirages();
    applyListFonts(lastDraw, kSingleRows);
    setBackColor(tempstot, kSysWindow);
    setUpCriterion();
    if (host_.toue() == QLatin1String("E")) {
        // Mode "E" keeps only nbechuni draws, and nbdepart is counted again so that the final
        // result is measured against the sample.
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
    showNewSeries(PickRemoval::LastIntoPlace);
    // Only the thirty row entries are reset; the extra last entry of etatligne is left as it is.
    for (int r = 0; r < kSingleRows; ++r) etatligne[r] = -1;
    openSeries();
    restant = tempsserie = seriesTime(reglages_.tempsparmot);
}

void Form1::corrigerserie() {
    Timer1.stop();
    Timer3.stop();
    restart->setEnabled(true);

    SingleCorrectionInput in;
    for (QLineEdit *e : solution) in.typed << e->text();
    in.affiches = affiches;
    in.etatligne = etatligne;
    in.critere = Critere::fromTexts(Label6->text(), seuiltxt->text());
    in.tempsligne = tempsligne;
    // In time mode the row the player is in is judged as leaving it would.
    in.focusedRow = solution.indexOf(qobject_cast<QLineEdit *>(focusedControl()));
    in.typ = host_.typ();
    in.toue = host_.toue();
    in.app = host_.apprentissage();
    in.restant = restant;
    in.tempsserie = tempsserie;
    in.seriesfaites = seriesfaites;
    // The markers and hints are those of the expected words.
    QStringList expected;
    // Rows with no draw (-1) or an index beyond the pool add nothing, so expected holds only the
    // solutions actually shown, in row order.
    for (int a : affiches)
        if (a >= 0 && a < pool.nbtirages()) expected << pool.sol(a);
    const SingleCorrection c = tv::corrigerserie(in, pool, failed, markers_.tables(expected));
    applyCorrection(c);
}

void Form1::applyCorrection(const SingleCorrection &c) {
    // A first pass sets markers, frames and tooltips; colours and texts follow in a second pass,
    // after etatligne and the light are updated.
    for (int k = 0; k < kSingleRows; ++k) {
        const RowCorrection &row = c.rows[k];
        if (!row.judged) continue;
        // Markers are only shown here; the next series hides them.
        showMarkers(k, row.markers);
        if (row.flat) {
            tirage[k]->setFrame(false);
            solution[k]->setFrame(false);
        }
        tirage[k]->setToolTip(row.drawTooltip);
        solution[k]->setToolTip(row.answerTooltip);
    }
    etatligne = c.etatligne;
    if (c.voyant != Voyant::Unchanged) setCaption(voyant, voyantText(c.voyant));
    corriger->setEnabled(false);
    for (int k = 0; k < kSingleRows; ++k) {
        const RowCorrection &row = c.rows[k];
        if (!row.judged) continue;
        setBackColor(solution[k], row.answerColour);
        solution[k]->setText(row.answerText);
        setStrikeOut(solution[k], row.strikeOut);
        tirage[k]->setText(row.drawText);
        if (row.setDrawColour) setBackColor(tirage[k], row.drawColour);
    }
    // The revision lines are offered before tv::applyCorrection changes the pool and the failed
    // lines.
    offerToRevision(c.revisionLines);
    tv::applyCorrection(c, pool, failed);
    nbfautes = c.nbfautes;
    if (bilan(pool, c.eliminated)) {
        endOfList(nbdepart, nbfautes, false);
        setBackColor(quitter, endlook::returnButtonColour);
        // The share of starting draws never failed: 50 draws with 5 failed give 0.9.
        if (nbdepart > 0) pourc = double(nbdepart - nbfautes) / nbdepart;
    }
    setCaption(score, c.score);
    score->show();
    seriesfaites = c.seriesfaites;
    setCaption(nbseries, c.nbseries);
    setCaption(nbftot, c.nbftot);
    setCaption(tps, c.tps);
    tps->show();
}

bool Form1::solution_KeyDown(int, int key) {
    switch (key) {
    case Qt::Key_Down: Command2_Click(); return true;
    // Up from the first row wraps to the last, row 29.
    case Qt::Key_Up: moveFocus(solution[casecourante == 0 ? kSingleRows - 1 : casecourante - 1]); return true;
    default: return formKeys(key);
    }
}

void Form1::recherche_GotFocus() {
    DrillWindow::recherche_GotFocus();
    colourCurrent(casecourante);
}

void Form1::solution_LostFocus(int r) {
    Timer3.stop();
    // Nothing happens while the correct button is disabled, as after a correction, or on a row
    // showing no draw.
    if (!corriger->isEnabled() || affiches.value(r, -1) == -1) return;
    // In time mode a row is judged as it is left, except while a series is being opened.
    if (criterionMode() == u's' && !openingSeries_) {
        const Voyant v = judgeInTime(solution[r]->text(), pool.sol(affiches[r]), tempsligne,
                                     Critere::fromTexts(Label6->text(), seuiltxt->text()).threshold,
                                     etatligne[r]);
        if (v != Voyant::Unchanged) setCaption(voyant, voyantText(v));
    }
    setBackColor(tirage[r], kDrawRest);
    setBackColor(solution[r], kAnswerRest);
}

void Form1::limitUnlessExtension(QLineEdit *box, int row) {
    // One-letter extension lists have no length limit.
    if (host_.typ() == QLatin1String("rallong")) return;
    limitLength(box, tirage[row]->text());
}

void Form1::Command4_Click() {
    if (criterionMode() == u'r') {
        setCaption(Label5, "Eliminer un mot trouvé en moins de");
        // The time sentence is longer, so the box and Label6 both move 1100 twips right; the
        // default threshold becomes 5 seconds.
        seuiltxt->move(seuiltxt->x() + tw(1100), seuiltxt->y());
        seuiltxt->setText("5");
        Label6->move(Label6->x() + tw(1100), Label6->y());
        setCaption(Label6, "secondes.");
    } else {
        // Back to successes, with a 350-twip gap where setUpCriterion uses 360.
        successSentence(350);
    }
}

void Form1::resetOnReturn() {
    // Only the countdown is reset; tempsserie keeps its value.
    restant = seriesTime(reglages_.tempsparmot);
    setCaption(nbftot, "0");
}

} // namespace tv
