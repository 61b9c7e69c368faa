#include "window.h"

#include "widgets/twips.h"
#include "workshop/job.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace workshop {
namespace {

struct ButtonDesign {
    const char *name;
    const char *caption;
    std::optional<Command> command; // none: "Quitter"
    int left, top, width, height;   // twips
};

// The design area is 4500 x 2820 twips; the buttons below it are reached by
// enlarging the window.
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

QLabel *label(QWidget *parent, const char *name, const QString &text) {
    auto *l = new QLabel(text, parent);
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
        if (d.command) {
            const Command c = *d.command;
            connect(b, &QPushButton::clicked, this, [this, c] { execute(c); });
        } else {
            connect(b, &QPushButton::clicked, this, [this] {
                close();
                QCoreApplication::quit();
            });
        }
    }

    // Status line, auto-size: left of "Quitter", on the bottom row.
    Label3 = label(this, "Label3", QString());
    Label3->move(tv::tw(120), tv::tw(2520));
    Label3->adjustSize();
    Label3->lower(); // a long text passes under the buttons, which stay clickable

    Text1->setFocus();
}

void Form1::execute(Command c) {
    const JobResult result = runJob(c, Text1->text(), Text2->text(), Text3->text());
    Label3->setText(result.status);
    Label3->adjustSize();
}

} // namespace workshop
