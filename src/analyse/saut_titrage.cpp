#include "analyse/saut_titrage.h"

#include <cmath>

namespace melvorin {
namespace {

constexpr double pente_min_ph_par_ml = 3;
constexpr double au_dela_ph = 1;

} // namespace

bool saut_franchi(const std::vector<PointMesure>& points) {
    if (points.size() < 4) {
        return false;
    }
    std::size_t raide = 0; // the steepest interval, from points[raide] to points[raide + 1]
    double pente_max = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double dv = points[i + 1].abscisse - points[i].abscisse;
        const double pente = std::abs(points[i + 1].ordonnee - points[i].ordonnee) / dv;
        if (dv > 0 && pente > pente_max) {
            pente_max = pente;
            raide = i;
        }
    }
    if (!(pente_max >= pente_min_ph_par_ml) || raide == 0 || raide + 2 >= points.size()) {
        return false;
    }
    const double debut = points[raide].ordonnee;
    const double sens = points[raide + 1].ordonnee > debut ? 1 : -1;
    return (points.back().ordonnee - debut) * sens >= au_dela_ph;
}

} // namespace melvorin
