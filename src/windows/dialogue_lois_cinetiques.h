// "Comparer les lois": the two rate laws fitted on the same readings, side by side, each with its
// curve over the points, its residuals and its results; under them, the first order linearised
// with its line, and the sentence that says which law the residuals retain. What a student looks
// at to test a rate law: a law that fits leaves residuals scattered about zero, one that does not
// leaves them drawing a curve.
#pragma once

#include "experience/compte_rendu_cinetique.h"
#include "experience/experience.h"

#include <QDialog>

namespace melvorin {

class GrapheMesures;

class DialogueLoisCinetiques : public QDialog {
    Q_OBJECT
public:
    DialogueLoisCinetiques(const Experience& experience, const LoisAjustees& lois, QWidget* parent);

    GrapheMesures* graphe_ordre_1() const { return graphe_ordre_1_; }
    GrapheMesures* graphe_ordre_2() const { return graphe_ordre_2_; }
    GrapheMesures* graphe_linearise() const { return graphe_linearise_; }

private:
    GrapheMesures* graphe_ordre_1_ = nullptr;
    GrapheMesures* graphe_ordre_2_ = nullptr;
    GrapheMesures* graphe_linearise_ = nullptr;
};

} // namespace melvorin
