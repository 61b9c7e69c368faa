#pragma once
// What a drill window needs from the rest of the program: the menu's
// choices for the drill being started, the options window's "Son" box, and
// the way back to the menu.

#include <QString>

namespace tv {

class DrillHost {
public:
    virtual ~DrillHost() = default;
    virtual QString util() const = 0;    // the user's name, also the user's folder
    virtual QString toue() const = 0;    // "T" whole list, "E" sample, "R" revision, "" a part
    virtual QString typ() const = 0;     // "rallong" for one-letter extension lists
    virtual QString nombase() const = 0; // the list's title
    virtual bool apprentissage() const = 0; // the learning box is ticked
    virtual bool sonCoche() const = 0;      // the "Son" box is ticked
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
    bool sound = false;
    int returns = 0;

    QString util() const override { return user; }
    QString toue() const override { return mode; }
    QString typ() const override { return type; }
    QString nombase() const override { return title; }
    bool apprentissage() const override { return learning; }
    bool sonCoche() const override { return sound; }
    void retourAuSommaire() override { ++returns; }
};

} // namespace tv
