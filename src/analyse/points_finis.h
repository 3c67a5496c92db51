// The points an analysis works on: those with finite coordinates, in volume order. Every method
// takes a caller's list as it comes (unsorted, with a typed nan) and starts from these.
#pragma once

#include "common/donnees_mesure.h"

#include <optional>
#include <utility>
#include <vector>

namespace melvorin {

// Sorted by abscissa, stably (readings at the same volume keep their order); a list already in
// order is only copied.
std::vector<PointMesure> points_finis_par_volume(const std::vector<PointMesure>& donnees);

// The smallest and largest finite abscissas (a typed nan is no volume), or nothing.
std::optional<std::pair<double, double>> abscisses_extremes(const std::vector<PointMesure>& points);

} // namespace melvorin
