// The dilution correction of a conductimetric titration: each added volume V dilutes the beaker,
// which bends the two straight parts of the curve. Conductivity is proportional to the ions'
// concentrations, so σ·(V₀ + V)/V₀, with V₀ the volume in the beaker before titrating, is what the
// beaker would read had its volume stayed V₀: proportional to the amounts of ions, which change
// linearly with V on either side of the equivalence. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <vector>

namespace melvorin {

// The points with their ordinates corrected, in the same order (the abscissas are unchanged).
// `v0` in the abscissas' unit (mL), positive.
std::vector<PointMesure> corriger_dilution(const std::vector<PointMesure>& donnees, double v0);

} // namespace melvorin
