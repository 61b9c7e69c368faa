/*
 * Builds the workshop window from a table of button designs given in twips, and wires each button
 * either to `execute` with its command or to quitting. The constructor creates the path boxes, the
 * labels and the buttons, appending the buttons to `buttons_` in table order, then calls
 * `placeStatus`. Each click reads the boxes, runs `runJob`, shows its status and calls
 * `placeStatus` again. `placeStatus` depends on `buttons_[i]` matching `kButtons[i]` and on a
 * button named "Command2" being in the table.
 */
#include "window.h"

#include "widgets/twips.h"
#include "workshop/job.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace workshop {
namespace {

struct ButtonDesign {
    const char *name;
    const char *caption;
    std::optional<Command> command; // none: "Quitter"
    int left, top, width, height;   // twips
};

// The design area is 4500 x 2820 twips; the buttons below it, from
// kBelowDesign down, are reached by enlarging the window.
constexpr int kBelowDesign = 3000;
// The order of this table is the order in which the buttons are created and appended to
// `buttons_`, and `placeStatus` pairs the two by index. Rows whose top is at or below
// `kBelowDesign` are the ones pushed down when the status line grows.
const ButtonDesign kButtons[] = {
    {"Command1", "Transférer *  ----------------->", Command::TransfererEtoiles, 1440, 1110, 2940, 330},
    {"Command3", "   Ajouter    Tirages", Command::AjouterTirages, 1440, 1545, 1800, 390},
    {"Command6", "Supprimer Tirages", Command::SupprimerTirages, 1440, 2040, 1800, 360},
    {"Command4", "Diviser en 5", Command::Diviser5, 120, 1110, 1200, 300},
    {"Command11", "Diviser en 4", Command::Diviser4, 120, 1440, 1200, 300},
    {"Command5", "Diviser en 3", Command::Diviser3, 120, 1770, 1200, 300},
    {"Command10", "Diviser en 2", Command::Diviser2, 120, 2100, 1200, 300},
    {"Command2", "Quitter", std::nullopt, 3360, 2475, 1020, 300},
    {"Command8", "supprime doublons", Command::SupprimerDoublons, 120, 3000, 2040, 345},
    {"Command9", "idem tirages diff", Command::IdemTiragesDiff, 2340, 3000, 2040, 345},
    {"Command14", "inv col gauche/droite", Command::InverserColonnes, 120, 3465, 2040, 345},
    {"Command13", "verbes ER->E", Command::VerbesErE, 2340, 3465, 2040, 345},
    {"Command15", "supp pluriels", Command::SupprimerPluriels, 120, 3930, 2040, 345},
    {"Command20", "supp anag", Command::SupprimerAnagrammes, 2340, 3930, 2040, 345},
    {"Command17", "rall av", Command::RallongesAvant, 120, 4395, 1260, 345},
    {"Command16", "rall arr", Command::RallongesArriere, 1500, 4395, 1260, 345},
    {"Command21", "rall assemblage", Command::RallongesAssemblage, 2880, 4395, 1500, 345},
    {"Command18", "quarnel", Command::Quarnel, 120, 4860, 1020, 300},
    {"Command19", "qrn inv", Command::QrnInv, 1260, 4860, 1020, 300},
};

// The status line: its top, the space kept around it (twips), and the
// least number of lines it holds.
constexpr int kStatusLeft = 120;
// The status line starts just above the "Quitter" row (2475) and keeps a margin from "Quitter" on
// its right, so the two never overlap.
constexpr int kStatusTop = 2430;
constexpr int kStatusMargin = 60;
constexpr int kStatusLines = 2;

// A label whose text wraps at spaces, and inside a word too long for a
// line (a path) where it must, so that all of it shows in its width.
class StatusLine : public QLabel {
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }
    // Lays the current text out at the width asked and rounds the total line height up, so that
    // `placeStatus` can size the label before setting its geometry.
    int heightForWidth(int width) const override {
        QTextLayout layout(text(), font());
        return int(std::ceil(lay(layout, width)));
    }

protected:
    // Draws the same layout that `heightForWidth` measured, from the top left corner. `QLabel`'s
    // own painting is not called, so its alignment and wrapping settings play no part here.
    void paintEvent(QPaintEvent *) override {
        QTextLayout layout(text(), font());
        lay(layout, width());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Breaks the text into lines of `width` pixels, one under the other;
    // returns their height.
    static qreal lay(QTextLayout &layout, int width) {
        QTextOption option;
        // Breaks at spaces where it can and anywhere inside a word otherwise, so that a long path
        // with no space still fits in the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        // `createLine` gives an invalid line once the text is used up; each line is placed under
        // the previous one at the height gathered so far.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }
};

// Called with `StatusLine` for the status line, so the returned `QLabel` pointer still reaches the
// overridden sizing and painting through virtual calls.
template <class Label = QLabel>
QLabel *label(QWidget *parent, const char *name, const QString &text) {
    auto *l = new Label(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit *box(QWidget *parent, const char *name) {
    auto *t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Gestion de fichiers de mots"));
    // The window opens at the design area alone; the rows below `kBelowDesign` are seen only by
    // enlarging it.
    resize(tv::tw(4500), tv::tw(2820));

    // Created in tab order: the source box first.
    Text1 = box(this, "Text1");
    Text2 = box(this, "Text2");
    Text3 = box(this, "Text3");
    Text1->setGeometry(tv::twRect(120, 300, 2040, 315));
    Text2->setGeometry(tv::twRect(2340, 300, 2040, 315));
    Text3->setGeometry(tv::twRect(120, 705, 2040, 315));
    Text3->setToolTip(QStringLiteral("Liste de référence (supp pluriels, qrn inv, supp anag)"));
    label(this, "Label1", QStringLiteral("Source"))->setGeometry(tv::twRect(120, 60, 2040, 225));
    label(this, "Label2", QStringLiteral("Destination"))->setGeometry(tv::twRect(2340, 60, 2040, 225));

    for (const ButtonDesign &d : kButtons) {
        auto *b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setGeometry(tv::twRect(d.left, d.top, d.width, d.height));
        b->setAutoDefault(false);
        buttons_.append(b);
        if (d.command) {
            // The command is copied out of the optional and captured by value, so each lambda
            // keeps its own button's command after the loop moves on.
            const Command c = *d.command;
            connect(b, &QPushButton::clicked, this, [this, c] { execute(c); });
        } else {
            connect(b, &QPushButton::clicked, this, [this] {
                close();
                QCoreApplication::quit();
            });
        }
    }

    // Status line: left of "Quitter", on the bottom row.
    Label3 = label<StatusLine>(this, "Label3", QString());
    // Run once with empty text, so the two-line minimum, the lower rows and the window's minimum
    // size hold from the start.
    placeStatus();

    Text1->setFocus();
}

void Form1::execute(Command c) {
    // All three boxes are read at the moment of the click; `runJob` decides which of them the
    // command uses.
    const JobResult result = runJob(c, Text1->text(), Text2->text(), Text3->text());
    Label3->setText(result.status);
    // A new status may need more or fewer lines than the last one, so the layout is worked out
    // again on every run.
    placeStatus();
}

void Form1::placeStatus() {
    const QRect quit = findChild<QPushButton *>(QStringLiteral("Command2"))->geometry();
    const int left = tv::tw(kStatusLeft);
    const int margin = tv::tw(kStatusMargin);
    // In twips, 3360 − 60 − 120 = 3180 wide, give or take the rounding of `tv::tw`.
    const int width = quit.left() - margin - left;
    const int least = int(std::ceil(kStatusLines * QFontMetricsF(Label3->font()).height()));
    Label3->setGeometry(left, tv::tw(kStatusTop), width, std::max(Label3->heightForWidth(width), least));

    // `shift` is measured from the designed tops each time, so it never adds up: with a top of
    // 2430 and a margin of 60, a line up to 510 twips high needs no shift. A taller one pushes the
    // lower rows down by the excess, and a shorter message brings them back.
    const int bottom = Label3->y() + Label3->height() + margin;
    const int shift = std::max(0, bottom - tv::tw(kBelowDesign));
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        const ButtonDesign &d = kButtons[i];
        if (d.top >= kBelowDesign) buttons_[i]->move(tv::tw(d.left), tv::tw(d.top) + shift);
    }
    // The minimum width reaches the right edge of "Quitter" plus a margin equal to the left one.
    // The minimum height reaches only below the status line.
    setMinimumSize(quit.right() + 1 + left, bottom);
}

} // namespace workshop
