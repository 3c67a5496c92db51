// V_E estimated before the jump of a pH titration by a base, from the points already taken, by
// Gran's function in a form that holds for strong and weak acids and for an initial volume the
// student need not know: (V₀ + V)·10^(−pH) = a·(V_E − V). The linear fit of V·10^(−pH) on 1, V
// and 10^(−pH) (coefficients a·V_E, −a and −V₀) only starts it: 10^(−pH) carries the noise into
// two of its columns, which biases it. The form is then fitted on the pH itself, where the noise
// is. Its u comes from that fit's covariance, widened by Student's factor for its few degrees of
// freedom, and from the form's own bias on weak acids. The points at V = 0 are left out. No Qt.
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
    trop_peu_de_points, // fewer than 4 finite points past V = 0: no degree of freedom left
    pas_de_descente, // V·10^(−pH) does not fall with V as an acid's does: no equivalence ahead
};

inline constexpr std::size_t points_min_gran = 4;

// The points (volume in mL, pH) taken before the jump, in any order.
std::variant<EstimationGran, RefusGran> estimer_gran(const std::vector<PointMesure>& points);

} // namespace melvorin
