#include "analyse/point_proche.h"

#include <algorithm>
#include <cmath>

namespace melvorin {

std::optional<std::size_t> point_le_plus_proche(const std::vector<PointMesure>& donnees,
                                                const Pointeur& pointeur) {
    if (!(pointeur.pixels_par_unite_x > 0) || !(pointeur.pixels_par_unite_y > 0) ||
        !std::isfinite(pointeur.x) || !std::isfinite(pointeur.y)) {
        return std::nullopt;
    }
    const double portee_x = pointeur.rayon_px / pointeur.pixels_par_unite_x;
    const auto avant = [](const PointMesure& point, double x) {
        return abscisse_avant(point.abscisse, x);
    };
    const auto debut =
        std::lower_bound(donnees.begin(), donnees.end(), pointeur.x - portee_x, avant);
    std::optional<std::size_t> plus_proche;
    double distance_min = pointeur.rayon_px * pointeur.rayon_px;
    for (auto point = debut; point != donnees.end(); ++point) {
        if (!(point->abscisse <= pointeur.x + portee_x)) {
            break; // further right, or a NaN abscissa (those come last)
        }
        if (!std::isfinite(point->ordonnee) || !std::isfinite(point->abscisse)) {
            continue;
        }
        const double dx = (point->abscisse - pointeur.x) * pointeur.pixels_par_unite_x;
        const double dy = (point->ordonnee - pointeur.y) * pointeur.pixels_par_unite_y;
        const double distance = dx * dx + dy * dy;
        if (distance <= distance_min && (!plus_proche || distance < distance_min)) {
            distance_min = distance;
            plus_proche = std::size_t(point - donnees.begin());
        }
    }
    return plus_proche;
}

} // namespace melvorin
