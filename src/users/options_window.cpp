/*
 * Builds the options window from design positions in twips and ties each box to the checks of
 * options.h. A box change sends the texts to the matching check and applies the returned status
 * and refresh; the series box also rewrites the shared record's sample sizes at once. OK asks
 * decideOk and writes settings.dat. Only after a successful write does it copy the result into the
 * record, call the menu's refresh and close, which deletes the window. OptionsAccess keeps a
 * guarded pointer, so a window that is closing or deleted is replaced by a new one.
 */
#include "options_window.h"

#include "common/paths.h"
#include "users/options.h"
#include "widgets/platform.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace tv {
namespace {

constexpr std::uint32_t kWindowColor = 0xC0E0FF;
constexpr int kClientWidth = 7440, kClientHeight = 5385; // twips

QString indexed(const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, double left, double top) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    markAutoSize(l);
    placeTw(l, left, top);
    return l;
}

QLineEdit *makeBox(QWidget *parent, const QString &name, double left, double top) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    placeTw(e, left, top, 615, 315);
    return e;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, double left, double top) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeTw(b, left, top, 1335, 375);
    return b;
}

// Puts `w` right of `left` on its row, at its design place unless the
// label's font (the design font is replaced on this system) makes the label
// reach further.
void placeAfter(QWidget *w, const QWidget *left, double designLeft) {
    // Example: if the design place converts to x 160 and the left control ends at x 170, `w` goes
    // to 176, which keeps a 6-pixel gap.
    const int x = std::max(tw(designLeft), left->x() + left->width() + 6);
    w->move(x, w->y());
}

} // namespace

Dialog2::Dialog2(Reglages &reglages, const QString &userFolder, std::function<void()> maj, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      reglages_(reglages), userFolder_(userFolder), maj_(std::move(maj)) {
    setObjectName(QStringLiteral("Dialog2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(tw(kClientWidth), tw(kClientHeight));
    setBackColor(this, kWindowColor);
    QFont base = font();
    base.setFamily(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    setFont(base);

    // Section titles.
    const struct {
        int index;
        const char *caption;
        int top;
    } titles[] = {{1, "Chronomètre", 120}, {2, "Taille des échantillons", 1380}, {0, "Seuils de pourcentages", 3660}};
    for (const auto &t : titles) {
        QLabel *l = makeLabel(this, indexed("Label1", t.index), QString::fromUtf8(t.caption), 240, t.top);
        QFont f = l->font();
        f.setPointSizeF(9.75);
        f.setBold(true);
        f.setUnderline(true);
        l->setFont(f);
        l->adjustSize();
        // Label1 indices follow the object names, not screen order: index 0 is the title of the
        // bottom section.
        Label1[t.index] = l;
    }

    // "Chronomètre".
    Check1 = new QCheckBox(QStringLiteral("Son"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    placeTw(Check1, 6120, 120, 900, 285);
    Label2[2] = makeLabel(this, indexed("Label2", 2), QStringLiteral("Temps moyen par mot ="), 480, 540);
    Text2 = makeBox(this, QStringLiteral("Text2"), 2400, 480);
    Label3[2] = makeLabel(this, indexed("Label3", 2), QStringLiteral("secondes (de 2 à 15)"), 3135, 540);
    Label2[3] = makeLabel(this, indexed("Label2", 3), QStringLiteral("Temps pour 30 mots = "), 480, 900);
    tps30mots = makeLabel(this, QStringLiteral("tps30mots"), QString(), 2400, 900);
    // The controls are moved only once every label on the row exists. Each one moves after the one
    // just moved, so a wide caption pushes the whole row right.
    placeAfter(Text2, Label2[2], 2400);
    placeAfter(Label3[2], Text2, 3135);
    // tps30mots lines up with the box's final x. That x is converted back to twips because
    // placeAfter takes a design position.
    placeAfter(tps30mots, Label2[3], toTwips(Text2->x()));

    // "Taille des échantillons".
    Label2[4] = makeLabel(this, indexed("Label2", 4),
                          QStringLiteral("Echantillon de base (séries de 30 tirages) ="), 480, 1800);
    Text3 = makeBox(this, QStringLiteral("Text3"), 3840, 1740);
    Label3[3] = makeLabel(this, indexed("Label3", 3), QStringLiteral("série(s) (de 1 à 30)"), 4575, 1800);
    const char *sizes[] = {"Nombre de mots solution unique =", "Nombre de mots duos =", "Nombre de mots trios =",
                           "Nombre de mots quatuors =", "Nombre de mots quintets ="};
    for (int i = 0; i < 5; ++i) {
        const int top = 2160 + 270 * i;
        Label2[5 + i] = makeLabel(this, indexed("Label2", 5 + i), QString::fromUtf8(sizes[i]), 480, top);
        nbechan[i] = makeLabel(this, indexed("nbechan", i), QString(), 3840, top);
    }
    placeAfter(Text3, Label2[4], 3840);
    placeAfter(Label3[3], Text3, 4575);
    // Each sample-size value lines up under the series box, unless its own caption reaches
    // further.
    for (int i = 0; i < 5; ++i) placeAfter(nbechan[i], Label2[5 + i], toTwips(Text3->x()));

    // "Seuils de pourcentages".
    Label2[0] = makeLabel(this, indexed("Label2", 0), QStringLiteral("Vert à partir de"), 480, 4080);
    Text1[0] = makeBox(this, indexed("Text1", 0), 1920, 4020);
    Label3[0] = makeLabel(this, indexed("Label3", 0), QStringLiteral("%"), 2595, 4080);
    Label2[1] = makeLabel(this, indexed("Label2", 1), QStringLiteral("Rouge en dessous de"), 3360, 4080);
    Text1[1] = makeBox(this, indexed("Text1", 1), 5040, 4020);
    Label3[1] = makeLabel(this, indexed("Label3", 1), QStringLiteral("%"), 5715, 4080);
    placeAfter(Text1[0], Label2[0], 1920);
    placeAfter(Label3[0], Text1[0], 2595);
    placeAfter(Label2[1], Label3[0], 3360);
    placeAfter(Text1[1], Label2[1], 5040);
    placeAfter(Label3[1], Text1[1], 5715);

    // Status line and buttons. A long message wraps inside the window.
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTw(Label4, 240, 4470, kClientWidth - 480, 390);
    OKButton = makeButton(this, "OKButton", QStringLiteral("OK"), 2160, 4905);
    Command1 = makeButton(this, "Command1", QStringLiteral("Annuler"), 3945, 4905);

    // The Tab chain runs OK, seconds, series, Annuler, lower threshold, upper threshold, Son.
    setTabOrder(OKButton, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Text1[1]);
    setTabOrder(Text1[1], Text1[0]);
    setTabOrder(Text1[0], Check1);

    for (int i = 0; i < 2; ++i)
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    connect(Text2, &QLineEdit::textChanged, this, &Dialog2::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Dialog2::Text3_Change);
    connect(OKButton, &QPushButton::clicked, this, &Dialog2::OKButton_Click);
    connect(Command1, &QPushButton::clicked, this, &Dialog2::Command1_Click);
    // Another window of the program becoming active: this one comes back
    // in front of it, without taking the activation.
    // Message boxes and other modal windows stay above it.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
        // Only a non-modal window of the program, other than this one, triggers the raise, and
        // only while this window is shown.
        if (w && w != windowHandle() && w->modality() == Qt::NonModal && isVisible()) stayInFront();
    });

    // The boxes take the record's values; each change handler runs as if
    // the player had typed them.
    Text1[0]->setText(QString::number(reglages_.seuilch));
    Text1[1]->setText(QString::number(reglages_.seuilcb));
    Text2->setText(QString::number(reglages_.tempsparmot));
    // The caption is also set directly, since Text2_Change refreshes it only for values near the
    // range.
    setCaption(tps30mots, timeFor30Words(QString::number(reglages_.tempsparmot)));
    Check1->setChecked(reglages_.son == 1);
    Text3->setText(QString::number(reglages_.nbechantillon));
    // The captions are also set directly; this call writes the sample sizes for the record's
    // series count into the record.
    afficherechantillons();
    // This runs after the last label is made, so each label gets the window's colour.
    for (QLabel *l : findChildren<QLabel *>()) setBackColor(l, kWindowColor);

    // Centres the window on the screen's available area, once setFixedSize has given it its final
    // size.
    if (QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
    OKButton->setFocus();
}

void Dialog2::setStatus(const QString &text) { Label4->setText(text); }

void Dialog2::stayInFront() { raise(); }

void Dialog2::Text1_Change(int index) {
    setStatus(index == 0 ? checkUpperThreshold(Text1[0]->text(), Text1[1]->text())
                         : checkLowerThreshold(Text1[0]->text(), Text1[1]->text()));
}

void Dialog2::Text2_Change() {
    const LiveCheck c = checkSecondsPerWord(Text2->text());
    if (c.status) setStatus(*c.status);
    if (c.refresh) setCaption(tps30mots, timeFor30Words(Text2->text()));
}

void Dialog2::Text3_Change() {
    const LiveCheck c = checkSeries(Text3->text());
    if (c.status) setStatus(*c.status);
    // The refresh comes only for values near the range, so a value far out of range leaves the
    // record's sample sizes as they were.
    if (c.refresh) afficherechantillons();
}

void Dialog2::afficherechantillons() {
    // Writes the sizes into the shared record straight away, without waiting for OK or Annuler.
    const QStringList captions = tv::afficherechantillons(reglages_, Text3->text());
    for (int i = 0; i < 5; ++i) setCaption(nbechan[i], captions[i]);
}

void Dialog2::OKButton_Click() {
    const OkDecision d = decideOk({Text1[0]->text(), Text1[1]->text(), Text2->text(), Text3->text()},
                                  Check1->isChecked(), reglages_);
    // The status is applied before the refusal check. A refusal that carries an order message
    // still shows it, while a silent refusal keeps the previous line.
    if (d.status) setStatus(*d.status);
    if (!d.accepted) return;
    // The record changes only once the file holds the new values.
    QString error;
    // On a failed write, the record and the menu stay untouched and the window stays open with the
    // error on its status line.
    if (!writeSettings(joinPath(userFolder_, QStringLiteral("settings.dat")), d.reglages, &error)) {
        setStatus(QStringLiteral("Réglages non enregistrés : %1").arg(error));
        return;
    }
    reglages_ = d.reglages;
    if (maj_) maj_();
    // After hide, fenetre no longer sees the window, and WA_DeleteOnClose deletes it once events
    // run.
    hide();
    close();
}

void Dialog2::Command1_Click() {
    hide();
    close();
}

OptionsAccess::OptionsAccess(Reglages &reglages, std::function<QString()> userFolder, std::function<void()> maj)
    : reglages_(reglages), userFolder_(std::move(userFolder)), maj_(std::move(maj)) {}

Dialog2 *OptionsAccess::ouvrir() {
    // A window that has closed is on its way out (deleted once events run):
    // a new one takes its place.
    if (!fenetre()) {
        // The folder is asked for now, so a window opened after a change of user writes to that
        // user's folder.
        window_ = new Dialog2(reglages_, userFolder_ ? userFolder_() : QString(), maj_);
        window_->show();
    } else {
        window_->raise();
    }
    // The window is activated in both cases, so a reused window also takes focus.
    window_->activateWindow();
    return window_;
}

// A window that is hidden but not yet deleted counts as closed; QPointer turns to null once it is
// deleted.
Dialog2 *OptionsAccess::fenetre() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }

bool OptionsAccess::sonCoche() const {
    // An open window answers with its unsaved box, so the sound follows the box before OK is
    // pressed.
    if (Dialog2 *w = fenetre()) return w->Check1->isChecked();
    return reglages_.son == 1;
}

} // namespace tv
