#pragma once
// What the two drill windows share: the letter tiles, the typing area,
// the counter panel with the criterion sentence, the clock panel, the
// marker pictures, the pool and the three clocks.

#include "drill_host.h"
#include "markers.h"
#include "pool.h"
#include "widgets/platform.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace tv {

struct Reglages;

// Design colours of the drill windows.
namespace drillcolors {
constexpr std::uint32_t kWindow = 0xC0E0FF;
constexpr std::uint32_t kDrawRest = 0xFFFF80;
constexpr std::uint32_t kAnswerRest = 0x80C0FF;
constexpr std::uint32_t kDrawCurrent = 0x80FF80;
constexpr std::uint32_t kAnswerCurrent = 0x80FFFF;
constexpr std::uint32_t kTileRest = 0xFFC0C0;
constexpr std::uint32_t kScoreText = 0xC0C000;
} // namespace drillcolors

class DrillWindow : public FormBase {
    Q_OBJECT

public:
    // The five marker pictures of a row or box, by picture array.
    enum Marker { Ods5 = 0, Ppi, Inv, Ods6, Ods7, MarkerCount };

    DrillWindow(const Reglages &reglages, DrillHost &host, ListKind kind, QWidget *parent = nullptr);

    // Starts a drill on the list file at `fichier`. A file that cannot be
    // read, or a line that is not a list line, leaves the pool and the
    // window as they were: false, with the reason in `error`.
    bool commencer(const QString &fichier, QString *error = nullptr);

    // Clock ticks (also called by tests).
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    // What the player's buttons do (public so that tests can press them).
    void Command2_Click();          // the next answer box
    void valider_Click();           // the typing area into the current box
    void Command1_Click(int index); // a letter tile: pick or swap
    void Command3_Click();          // the next font
    void Command5_Click();          // pause or resume
    void Check1_Click();            // clocks shown or hidden
    void restart_Click();           // a new series
    void corriger_Click();          // correct the series
    void quitter_Click();           // back to the menu
    bool isPaused() const { return Command5->text() != QLatin1String("Pause"); }

    // Where the "Son" box is read; the settings record until the options
    // window says otherwise.
    void setSonSwitch(const SonSwitch *s) { son_ = s ? s : &reglagesSon_; }
    const SonSwitch &sonSwitch() const { return *son_; }

    // Plays the end-of-list sound; tests may replace it.
    std::function<void(const QString &)> play;

    // The controls, named as the program refers to them.
    QList<QLineEdit *> tirage;
    QList<QLineEdit *> solution;
    QList<QPushButton *> Command1; // the nine letter tiles
    QList<QLabel *> images[MarkerCount];
    QLineEdit *recherche = nullptr;
    QPushButton *valider = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *restart = nullptr;
    QPushButton *corriger = nullptr;
    QPushButton *quitter = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QLabel *police = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *seuiltxt = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *voyant = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit *temps = nullptr;
    QLineEdit *tempstot = nullptr;
    QLineEdit *motsleft = nullptr;
    QLabel *nbseries = nullptr;
    QLabel *score = nullptr;
    QLabel *tps = nullptr;
    QTimer Timer1, Timer2, Timer3;

    // State of the drill.
    QString fich;
    Pool pool;
    QList<int> affiches; // pool index of each row's draw, -1 for an empty row
    int restant = 0;
    int tempsserie = 0;
    int chrono = 0;
    int tempsligne = 0;
    int lettre = -1;
    int casecourante = 0;
    int numpolice = 1;
    int seriesfaites = 0;
    int xlettres = 0;      // left of tile 0 (twips)
    int largeurlettre = 0; // width of tile 0 (twips)

    // Shows a text on the letter tiles, one character a tile, laid out in
    // index order. "+" is dropped from texts longer than nine characters
    // (from every text in the multi-solution window); a text that is then
    // empty or longer than nine leaves the tiles as they are.
    void afficherlettres(const QString &text);

    int rowCount() const { return int(tirage.size()); }
    // The criterion is free in a revision drill or in learning mode.
    bool criterionFree() const;

    // The window's own steps.

    virtual void nouvelleserie() = 0;
    virtual void corrigerserie() = 0;

protected:
    // The box that Command2 (Enter) moves to from box b.
    virtual int nextBox(int b) const = 0;
    // Answer boxes in use: 30 rows, or 10 rows of nbcol columns.
    virtual int answerBoxesInUse() const = 0;
    // The row (draw box) of answer box b.
    virtual int rowOf(int b) const = 0;
    // Whether each answer is timed from the moment its box takes the focus.
    virtual bool timesEachRow() const { return false; }
    // The key handler of answer box b; true when the key is used up.
    virtual bool solution_KeyDown(int b, int key) = 0;
    virtual bool recherche_KeyDown(int) { return false; }
    virtual void solution_LostFocus(int b) = 0;
    virtual void recherche_GotFocus();
    void recherche_Click();
    void solution_GotFocus(int b);
    // Marks the current row again (after a tile took the focus).
    void markCurrent();
    // Box b and its row's draw in the colours of the current row, every
    // other box in use and draw at rest.
    void colourCurrent(int b);
    // The steps of "Retour au sommaire" that differ: the countdown's reset
    // and the fault counter's label.
    virtual void resetOnReturn() = 0;

    // F12 corrects and F8 starts a new series, each when its button is
    // enabled; true for those two keys.
    bool formKeys(int key);
    bool controlKeyDown(QWidget *w, int key) override;
    void formKeyDown(int key) override;
    bool queryClose() override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void gotFocus(QWidget *w) override;
    void lostFocus(QWidget *w) override;

    // The length limit of an answer box or of the typing area: a text longer
    // than the draw loses its last character, with a beep.
    void limitLength(QLineEdit *box, const QString &draw);
    // End of the list: the look of a finished drill, the sound (before the
    // look or after it) and the history line.
    void endOfList(long long den, long long fautes, bool soundFirst);
    // True when the line is written or none is due.
    bool writeHistory(long long den, long long fautes);
    // Appends the failed lines that the revision file of the list does not
    // hold yet; a file that cannot be written is shown to the player.
    void offerToRevision(const QStringList &lines);
    // Shows the markers of row or box i that the flags set; hides none.
    void showMarkers(int i, const MarkerFlags &flags);

    // commencer's steps once the list is read, in the window's order.
    virtual bool commencerSteps(const QString &fichier, ListContent &&content) = 0;
    // Top-left corner (twips) of the markers of row or box i.
    virtual QPoint markerPlace(int i) const = 0;

    // Shared steps.
    // An answer box or the typing area: its focus and keys reach the
    // handlers, and a to z are typed as capitals.
    void watchAnswerBox(QLineEdit *box);
    void buildMarkerArrays(int count);
    // What both windows' loading does: the tiles' layout taken from tile 0,
    // the labels on the window's background, the counters at their start.
    void loadShared(std::initializer_list<QLabel *> labels);
    void buildTiles(int tileLeft, int tileTop);
    void buildTypingArea(int left, int top);
    void buildCounterPanel();
    void buildClockPanel();
    void buildTopRight(int left);
    QLineEdit *makeBox(const QString &name, bool readOnly);
    QLabel *makeLabel(const QString &name, const QString &caption, bool autoSize);
    QPushButton *makeButton(const QString &name, const QString &caption);

    void applyListFonts(const QString &lastDraw, int answerBoxes);
    void loadMarkerPictures(int count, int smallSize);
    // The series' draw: affiches filled from the pool, picks in the order drawn.
    void pickSeries(int rows, PickRemoval removal);
    // Steps both new series start with: the markers, hints and verdicts of
    // the series before cleared, the new draws picked and shown.
    void showNewSeries(PickRemoval removal);
    // Steps both new series end with: the focus in the first box, the
    // clocks running.
    void openSeries();

    bool openingSeries_ = false; // a new series is moving the focus to its first box
    bool dropPlusAlways_ = false;
    QString pictureStamps_[MarkerCount]; // the picture files as last loaded
    const Reglages &reglages_;
    DrillHost &host_;
    ReglagesSon reglagesSon_;
    const SonSwitch *son_ = &reglagesSon_;
};

} // namespace tv
