#pragma once
// Form1: the drill of lists with one solution per draw, 30 rows a series.

#include "drill_window.h"

namespace tv {

class Form1 : public DrillWindow {
    Q_OBJECT

public:
    Form1(const Reglages &reglages, DrillHost &host, QWidget *parent = nullptr);

    void nouvelleserie() override;
    void corrigerserie() override;

    QLabel *nbftot = nullptr;
    QList<int> etatligne; // time mode: -1 not judged, 1 found in time, 0 failed
    int nbdepart = 0;     // draws in the pool when the drill started
    int nbfautes = 0;     // distinct lines failed in the drill

    // The mode of the criterion: 'r' successes, 's' time.
    QChar criterionMode() const;

protected:
    bool commencerSteps(const QString &fichier, ListContent &&content) override;
    QPoint markerPlace(int i) const override;
    void gotFocus(QWidget *w) override;

private:
    void Form_Load();
    void setUpCriterion();
    void solution_GotFocus(int r);
};

} // namespace tv
