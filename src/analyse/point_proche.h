// The point under the pointer: the nearest drawn point within a few pixels, measured on screen
// (each axis has its own scale). The data set is sorted by abscissa, so only the points whose
// abscissa lies within reach are looked at.
#pragma once

#include "common/donnees_mesure.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace melvorin {

struct Pointeur {
    double x; // the pointer, in data units
    double y;
    double pixels_par_unite_x; // the plot's scales, > 0
    double pixels_par_unite_y;
    double rayon_px; // how near counts as "on the point"
};

// The index in the data set of the nearest point with finite coordinates within the radius, or
// nothing. Of several points at the same place, the first.
std::optional<std::size_t> point_le_plus_proche(const std::vector<PointMesure>& donnees,
                                                const Pointeur& pointeur);

} // namespace melvorin
