#include "experience/points_analyses.h"

#include "analyse/correction_dilution.h"

namespace melvorin {

LecturesSaturees::SansSaturees points_pour(Analyse analyse, const std::vector<PointMesure>& donnees,
                                           const LecturesSaturees& saturees,
                                           std::optional<double> volume_initial) {
    if (analyse == Analyse::droite_etalonnage) {
        return {donnees, 0};
    }
    LecturesSaturees::SansSaturees points = saturees.retirer_de(donnees);
    if (volume_initial) {
        points.points = corriger_dilution(points.points, *volume_initial);
    }
    return points;
}

} // namespace melvorin
