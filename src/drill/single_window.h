#pragma once
// Form1: the drill of lists with one solution per draw, 30 rows a series.

#include "correction_single.h"
#include "drill_window.h"
#include "markers.h"
#include "series.h"

namespace tv {

class Form1 : public DrillWindow {
    Q_OBJECT

public:
    Form1(const Reglages &reglages, DrillHost &host, QWidget *parent = nullptr);

    void nouvelleserie() override;
    void corrigerserie() override;

    // Switches the criterion between successes and time.
    void Command4_Click();

    QLabel *nbftot = nullptr;
    FailedLines failed;   // the lines failed in this drill, each once
    double pourc = 0;     // the drill's result when the list is finished
    QList<int> etatligne; // time mode: -1 not judged, 1 found in time, 0 failed
    int nbdepart = 0;     // draws in the pool when the drill started
    int nbfautes = 0;     // distinct lines failed in the drill

    // The mode of the criterion: 'r' successes, 's' time.
    QChar criterionMode() const;

protected:
    int nextBox(int b) const override { return b >= kSingleRows - 1 ? 0 : b + 1; }
    int answerBoxesInUse() const override { return kSingleRows; }
    int rowOf(int b) const override { return b; }
    bool timesEachRow() const override { return criterionMode() == u's'; }
    bool solution_KeyDown(int b, int key) override;
    void solution_LostFocus(int r) override;
    void recherche_GotFocus() override;
    void resetOnReturn() override;
    bool commencerSteps(const QString &fichier, ListContent &&content) override;
    QPoint markerPlace(int i) const override;

private:
    void Form_Load();
    // The length limit of an answer box or the typing area, against the
    // draw of `row`.
    void limitUnlessExtension(QLineEdit *box, int row);
    void applyCorrection(const SingleCorrection &c);
    MarkerLibrary markers_;
    void setUpCriterion();
    // "Eliminer un mot après N réussites.", the threshold box right after the words.
    void successSentence(int label6Gap);
};

} // namespace tv
