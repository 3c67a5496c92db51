// How a titration window finds its equivalence, and the volume each method gives. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <optional>
#include <vector>

namespace melvorin {

enum class MethodeEquivalence { aucune, deux_droites, derivee };

// V_E by the method, or nothing when it refuses the points (or for `aucune`).
std::optional<double> volume_equivalence(MethodeEquivalence methode,
                                         const std::vector<PointMesure>& donnees);

// The gap between the measured volumes on either side of `volume` (the local volume step at an
// equivalence); on a measured volume, the larger of the steps to its neighbours; 0 outside the
// measured volumes. The points need not be sorted.
double pas_autour(const std::vector<PointMesure>& points, double volume);

} // namespace melvorin
