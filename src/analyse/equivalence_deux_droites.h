// The equivalence of a conductimetric titration by the two-line method: the points, in abscissa
// order, are split in two groups (at least 3 points each) at the place where two straight lines
// fitted by least squares leave the smallest total squared residual; the equivalence volume V_E
// is where the two lines cross.
#pragma once

#include "analyse/droite.h"
#include "common/donnees_mesure.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace melvorin {

inline constexpr std::size_t points_min_par_droite = 3;

struct EquivalenceDeuxDroites {
    double v_e;
    Droite avant; // fitted to the first group
    Droite apres; // fitted to the second group
    // The abscissa range of each group.
    double debut_avant;
    double fin_avant;
    double debut_apres;
    double fin_apres;
};

enum class RefusDeuxDroites {
    trop_peu_de_points, // fewer than 6 points with finite coordinates
    droites_paralleles, // the two lines are parallel or nearly so, or differ only by the scatter
    hors_des_mesures,   // they cross outside the measured volumes
};

// The points need not be finite: the others are left out. They are taken in ascending abscissas
// (sorted here when the caller's are not); equal abscissas are fine as long as each group holds
// two of them. One pass with running sums: linear in the number of points.
std::variant<EquivalenceDeuxDroites, RefusDeuxDroites>
equivalence_deux_droites(const std::vector<PointMesure>& donnees);

} // namespace melvorin
