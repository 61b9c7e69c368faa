#pragma once
// Multi: the drill of lists whose draws have two to five solutions, pages
// of 10 rows with one answer box per solution column.

#include "correction_multi.h"
#include "drill_window.h"
#include "markers.h"
#include "series.h"

namespace tv {

class Multi : public DrillWindow {
    Q_OBJECT

public:
    Multi(const Reglages &reglages, DrillHost &host, QWidget *parent = nullptr);

    void nouvelleserie() override;
    void corrigerserie() override;
    // The page time from the number of columns; the answer boxes of the
    // columns beyond it are hidden.
    void fixertemps();

    // Minutes and seconds, two digits each at least (also used by the
    // single-solution window and the options window).
    static QString CalcDuree(int16_t TpsSec);

    QLabel *nbftotal = nullptr;
    MissedWords motsrates; // the expected words missed in this drill, each once
    double pourc = 0;      // the drill's result when the list is finished
    int nbfautes = 0;      // distinct expected words missed in the drill
    int nbmots = 0;        // answers asked so far in the drill

    int nbcol() const { return pool.nbcol; }

protected:
    int nextBox(int b) const override;
    int answerBoxesInUse() const override { return kMultiRows * pool.nbcol; }
    int rowOf(int b) const override { return b % kMultiRows; }
    bool solution_KeyDown(int b, int key) override;
    bool recherche_KeyDown(int key) override;
    void solution_LostFocus(int b) override;
    void resetOnReturn() override;
    bool commencerSteps(const QString &fichier, ListContent &&content) override;
    QPoint markerPlace(int b) const override;

private:
    void Form_Load();
    void applyCorrection(const MultiCorrection &c);
    MarkerLibrary markers_{QString()};
};

} // namespace tv
