#include "analyse/prochain_ajout.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// Down to the graduation (a volume the burette can show), within [graduation, pas_max].
double borner(double pas, const ReglagesAjout& r) {
    const double gradue = std::floor(pas / r.graduation_ml + 1e-9) * r.graduation_ml;
    return std::clamp(gradue, r.graduation_ml, r.pas_max_ml);
}

double pente(PointMesure a, PointMesure b) {
    return (b.ordonnee - a.ordonnee) / (b.abscisse - a.abscisse);
}

} // namespace

double prochain_ajout_ph(const std::vector<PointMesure>& points, std::optional<double> v_e_estime,
                         const ReglagesAjout& r) {
    if (points.size() < 2) {
        return borner(r.premier_pas_ml, r);
    }
    const std::size_t n = points.size();
    const double v = points.back().abscisse;
    const bool passe = v_e_estime && v >= *v_e_estime;
    double derniere = std::abs(pente(points[n - 2], points[n - 1]));
    double prevue = derniere;
    if (n >= 3) {
        // Before V_E, two close readings can come out equal (the noise, the converter's step):
        // the slope over the last two intervals keeps such a flat one from advising a leap. Past
        // it, the slope really falls.
        if (!passe) {
            derniere = std::max(derniere, std::abs(pente(points[n - 3], points[n - 1])));
            prevue = derniere;
        }
        // On a log scale the slope grows geometrically towards the jump: the next interval's is
        // the last one's times its growth; a slope that falls (past the jump) is not extrapolated.
        const double avant = std::abs(pente(points[n - 3], points[n - 2]));
        if (avant > 0 && derniere > avant) {
            prevue = derniere * (derniere / avant);
        }
    }
    double pas = prevue > 0 ? r.delta_ph_vise / prevue : r.pas_max_ml;
    if (!v_e_estime) {
        // Nothing known yet of where V_E lies: the first steps, which give the estimate its points.
        pas = std::min(pas, r.premier_pas_ml);
    } else if (*v_e_estime > v) {
        // Part of the way to V_E, but not below the fine step near it: the jump is crossed.
        pas = std::min(pas, std::max((*v_e_estime - v) * r.part_vers_v_e, r.pas_fin_ml));
    }
    return borner(pas, r);
}

double prochain_ajout_conductimetrie(std::optional<double> v_e_estime, const ReglagesAjout& r) {
    if (!v_e_estime || *v_e_estime <= 0) {
        return borner(r.premier_pas_ml, r);
    }
    return borner(std::min(r.premier_pas_ml, *v_e_estime / double(r.points_de_chaque_cote)), r);
}

} // namespace melvorin
