#include "common/donnees_mesure.h"

#include <algorithm>
#include <cmath>

namespace melvorin {

bool abscisse_avant(double a, double b) {
    if (std::isnan(a)) {
        return false;
    }
    if (std::isnan(b)) {
        return true;
    }
    return a < b;
}

std::size_t inserer_point(std::vector<PointMesure>& donnees, PointMesure point) {
    const auto place = std::upper_bound(donnees.begin(), donnees.end(), point,
                                        [](const PointMesure& a, const PointMesure& b) {
                                            return abscisse_avant(a.abscisse, b.abscisse);
                                        });
    // Measured after the insertion, which may move the whole vector.
    const auto insere = donnees.insert(place, point);
    return std::size_t(insere - donnees.begin());
}

} // namespace melvorin
