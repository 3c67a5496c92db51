// A data set of measurements: its points, kept sorted by abscissa, the type every layer shares.
// Pure: no widgets.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace melvorin {

struct PointMesure {
    double abscisse;
    double ordonnee;
};

// The order of the data set: ascending abscissas, a not-a-number abscissa after every number
// (plain `<` is no order at all once a NaN is present, and sorting with it is undefined).
bool abscisse_avant(double a, double b);

// Adds the point after every point whose abscissa is not after its own: the data set stays
// sorted, and points with equal abscissas stay in their order of entry (as a stable sort of the
// appended point would leave them).
// Gives the point's place in the data set.
std::size_t inserer_point(std::vector<PointMesure>& donnees, PointMesure point);
// The place inserer_point would give the point, the data set left as it is.
std::size_t place_d_insertion(const std::vector<PointMesure>& donnees, PointMesure point);

} // namespace melvorin
