// Which points each analysis works on, decided here and nowhere else.
//
// A saturated reading (at the top of the calibre, or at pH 0 or 14) is a bound of the value, not
// the value. The equivalence methods, the tangents and the derivative read the shape of the curve,
// where a run of saturated readings makes a false plateau and a false break: they leave them out
// and say how many. The dilution correction, when the student asked for it, applies to these
// analyses of a titration.
//
// The calibration line is fitted on every point of the table, as the toolbar's "Régression
// linéaire" fits it; a saturated standard stays in it, marked on the plot and named in red beside
// the line with the advice to measure it again on the other calibre, so that the student removes
// it knowingly. The line's uncertainty and its row among the class's results describe that line,
// so they see the same points.
//
// Each result's uncertainty chain and its row among the class's results see the points of the
// analysis that gave the result. No Qt.
#pragma once

#include "analyse/lectures_saturees.h"
#include "common/donnees_mesure.h"
#include "experience/experience.h"

#include <optional>
#include <vector>

namespace melvorin {

enum class Analyse {
    droite_etalonnage, // the line through the origin
    equivalence,       // every equivalence method, the tangents, the derivative drawn
    lois_cinetiques,   // the rate laws fitted to a reaction followed in time
};

// The analysis whose result an experiment gives: K for the calibration, V_E for a titration.
constexpr Analyse analyse_du_resultat(const Experience& experience) {
    return experience.analyses.droite_origine ? Analyse::droite_etalonnage : Analyse::equivalence;
}

// The points `analyse` works on, in data-set order, and how many saturated readings it left out.
// `volume_initial`: V₀ when the titration is corrected for the dilution.
LecturesSaturees::SansSaturees points_pour(Analyse analyse, const std::vector<PointMesure>& donnees,
                                           const LecturesSaturees& saturees,
                                           std::optional<double> volume_initial);

} // namespace melvorin
