#pragma once
// What a drill window needs from the rest of the program: the menu's
// choices for the drill being started and the way back to the menu
// (DrillHost), and whether the end-of-list sound is wanted (SonSwitch).

#include "users/reglages.h"

#include <QString>

namespace tv {

// The "Son" box: the options window's box while that window is open, else
// the settings record's `son`.
class SonSwitch {
public:
    virtual ~SonSwitch() = default;
    virtual bool sonCoche() const = 0;
};

// The settings record's answer, used while the options window is closed.
class ReglagesSon final : public SonSwitch {
public:
    explicit ReglagesSon(const Reglages &r) : r_(r) {}
    bool sonCoche() const override { return r_.son == 1; }

private:
    const Reglages &r_;
};

class DrillHost {
public:
    virtual ~DrillHost() = default;
    virtual QString util() const = 0;    // the user's name, also the user's folder
    virtual QString toue() const = 0;    // "T" whole list, "E" sample, "R" revision, "" a part
    virtual QString typ() const = 0;     // "rallong" for one-letter extension lists
    virtual QString nombase() const = 0; // the list's title
    virtual bool apprentissage() const = 0; // the learning box is ticked
    // Shows the menu and refreshes its result columns.
    virtual void retourAuSommaire() = 0;
};

// A host that holds its answers in plain fields: for running a drill
// window on its own and for tests.
class SimpleHost final : public DrillHost {
public:
    QString user = QStringLiteral("demo");
    QString mode = QStringLiteral("T");
    QString type;
    QString title;
    bool learning = false;
    int returns = 0;

    QString util() const override { return user; }
    QString toue() const override { return mode; }
    QString typ() const override { return type; }
    QString nombase() const override { return title; }
    bool apprentissage() const override { return learning; }
    void retourAuSommaire() override { ++returns; }
};

} // namespace tv
