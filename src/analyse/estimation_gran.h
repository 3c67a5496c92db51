// V_E estimated before the jump of a pH titration by a base, from the points already taken, by
// Gran's function in a form that holds for strong and weak acids and for an initial volume the
// student need not know: (V₀ + V)·10^(−pH) = a·(V_E − V), that is the linear fit of V·10^(−pH)
// on 1, V and 10^(−pH), whose coefficients are a·V_E, −a and −V₀. Its u comes from the fit's
// covariance, widened by Student's factor for its few degrees of freedom. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace melvorin {

struct EstimationGran {
    double v_e;   // mL
    double u_v_e; // mL, standard uncertainty
    std::size_t points;
};

enum class RefusGran {
    trop_peu_de_points, // fewer than 4 finite points: no degree of freedom left
    pas_de_descente,    // V·10^(−pH) does not fall with V: no equivalence ahead
};

inline constexpr std::size_t points_min_gran = 4;

// The points (volume in mL, pH) taken before the jump, in any order.
std::variant<EstimationGran, RefusGran> estimer_gran(const std::vector<PointMesure>& points);

} // namespace melvorin
