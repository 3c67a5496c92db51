/*
 * Keeps measurement points sorted by finding each new point's place with a binary search, under an
 * order that NaN abscissas cannot break.
 */
#include "common/donnees_mesure.h"

#include <algorithm>
#include <cmath>

namespace melvorin {

bool abscisse_avant(double a, double b) {
    // NaN comes before nothing, itself included, so two NaNs count as equivalent.
    if (std::isnan(a)) {
        return false;
    }
    if (std::isnan(b)) {
        return true;
    }
    return a < b;
}

std::size_t place_d_insertion(const std::vector<PointMesure>& donnees, PointMesure point) {
    // The points must already be sorted. Inserting 2 into 1, 2, 3 gives place 2, past the equal
    // one.
    const auto place = std::upper_bound(donnees.begin(), donnees.end(), point,
                                        [](const PointMesure& a, const PointMesure& b) {
                                            return abscisse_avant(a.abscisse, b.abscisse);
                                        });
    return std::size_t(place - donnees.begin());
}

std::size_t inserer_point(std::vector<PointMesure>& donnees, PointMesure point) {
    const std::size_t place = place_d_insertion(donnees, point);
    donnees.insert(donnees.begin() + std::ptrdiff_t(place), point);
    return place;
}

} // namespace melvorin
