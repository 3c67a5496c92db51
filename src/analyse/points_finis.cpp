#include "analyse/points_finis.h"

#include <algorithm>
#include <cmath>

namespace melvorin {

std::vector<PointMesure> points_finis_par_volume(const std::vector<PointMesure>& donnees) {
    std::vector<PointMesure> finis;
    finis.reserve(donnees.size());
    for (const PointMesure& point : donnees) {
        if (std::isfinite(point.abscisse) && std::isfinite(point.ordonnee)) {
            finis.push_back(point);
        }
    }
    const auto par_volume = [](const PointMesure& a, const PointMesure& b) {
        return a.abscisse < b.abscisse;
    };
    if (!std::is_sorted(finis.begin(), finis.end(), par_volume)) {
        std::stable_sort(finis.begin(), finis.end(), par_volume);
    }
    return finis;
}

std::optional<std::pair<double, double>>
abscisses_extremes(const std::vector<PointMesure>& points) {
    std::optional<std::pair<double, double>> extremes;
    for (const PointMesure& point : points) {
        if (std::isfinite(point.abscisse)) {
            extremes = extremes ? std::pair(std::min(extremes->first, point.abscisse),
                                            std::max(extremes->second, point.abscisse))
                                : std::pair(point.abscisse, point.abscisse);
        }
    }
    return extremes;
}

} // namespace melvorin
