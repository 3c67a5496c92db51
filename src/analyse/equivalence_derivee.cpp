#include "analyse/equivalence_derivee.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// A peak is clear when it stands well above the typical slope of the curve: on a real titration
// the jump is ten to a hundred times steeper than the plateaus, while reading noise on a curve
// without a jump gives peaks of two or three times the typical slope.
constexpr double rapport_min_pic = 4.0;

// The finite points, one per volume (the mean of the readings at equal volumes), in volume order.
std::vector<PointMesure> courbe_par_volume(const std::vector<PointMesure>& donnees) {
    std::vector<PointMesure> courbe;
    courbe.reserve(donnees.size());
    double somme = 0;
    int nombre = 0;
    for (const PointMesure& point : donnees) {
        if (!std::isfinite(point.abscisse) || !std::isfinite(point.ordonnee)) {
            continue;
        }
        if (nombre > 0 && point.abscisse == courbe.back().abscisse) {
            somme += point.ordonnee;
            ++nombre;
            courbe.back().ordonnee = somme / nombre;
            continue;
        }
        courbe.push_back(point);
        somme = point.ordonnee;
        nombre = 1;
    }
    return courbe;
}

double mediane(std::vector<double> valeurs) {
    const auto milieu = valeurs.begin() + std::ptrdiff_t(valeurs.size() / 2);
    std::nth_element(valeurs.begin(), milieu, valeurs.end());
    return *milieu;
}

std::optional<double> interpoler(const std::vector<PointMesure>& courbe, double volume) {
    if (courbe.empty() || !(volume >= courbe.front().abscisse) ||
        !(volume <= courbe.back().abscisse)) {
        return std::nullopt;
    }
    const auto apres =
        std::lower_bound(courbe.begin(), courbe.end(), volume,
                         [](const PointMesure& point, double v) { return point.abscisse < v; });
    if (apres->abscisse == volume || apres == courbe.begin()) {
        return apres->ordonnee;
    }
    const PointMesure& a = *(apres - 1);
    const PointMesure& b = *apres;
    return a.ordonnee +
           (b.ordonnee - a.ordonnee) * (volume - a.abscisse) / (b.abscisse - a.abscisse);
}

// dpH/dV between the consecutive volumes of a curve made by courbe_par_volume.
std::vector<PointDerivee> pentes_de(const std::vector<PointMesure>& courbe) {
    std::vector<PointDerivee> resultat;
    if (courbe.size() < 2) {
        return resultat;
    }
    resultat.reserve(courbe.size() - 1);
    for (std::size_t i = 1; i < courbe.size(); ++i) {
        const PointMesure& a = courbe[i - 1];
        const PointMesure& b = courbe[i];
        resultat.push_back(
            {(a.abscisse + b.abscisse) / 2, (b.ordonnee - a.ordonnee) / (b.abscisse - a.abscisse)});
    }
    return resultat;
}

} // namespace

std::vector<PointDerivee> derivee(const std::vector<PointMesure>& donnees) {
    return pentes_de(courbe_par_volume(donnees));
}

std::optional<double> ph_interpole(const std::vector<PointMesure>& donnees, double volume) {
    return interpoler(courbe_par_volume(donnees), volume);
}

std::variant<EquivalenceDerivee, RefusDerivee>
equivalence_derivee(const std::vector<PointMesure>& donnees) {
    const std::vector<PointMesure> courbe = courbe_par_volume(donnees);
    if (courbe.size() < points_min_derivee) {
        return RefusDerivee::trop_peu_de_points;
    }
    const std::vector<PointDerivee> pentes = pentes_de(courbe);
    std::vector<double> grandeurs;
    grandeurs.reserve(pentes.size());
    for (const PointDerivee& pente : pentes) {
        grandeurs.push_back(std::abs(pente.derivee));
    }
    const std::size_t pic =
        std::size_t(std::max_element(grandeurs.begin(), grandeurs.end()) - grandeurs.begin());
    // The peak needs a neighbour on each side, and must stand out from the typical slope.
    if (pic == 0 || pic + 1 == grandeurs.size() ||
        !(grandeurs[pic] > rapport_min_pic * mediane(grandeurs))) {
        return RefusDerivee::pas_de_maximum;
    }

    // The vertex of the parabola through the peak and its neighbours, kept between them.
    const double x0 = pentes[pic - 1].volume;
    const double x1 = pentes[pic].volume;
    const double x2 = pentes[pic + 1].volume;
    const double y0 = grandeurs[pic - 1];
    const double y1 = grandeurs[pic];
    const double y2 = grandeurs[pic + 1];
    const double d01 = (y1 - y0) / (x1 - x0);
    const double d12 = (y2 - y1) / (x2 - x1);
    const double courbure = (d12 - d01) / (x2 - x0);
    double v_e = x1;
    if (courbure < 0) {
        // y = y0 + d01 (x − x0) + courbure (x − x0)(x − x1): its slope vanishes at the vertex.
        v_e = (x0 + x1) / 2 - d01 / (2 * courbure);
    }
    v_e = std::clamp(v_e, x0, x2);

    EquivalenceDerivee resultat{};
    resultat.v_e = v_e;
    resultat.ph_equivalence = *interpoler(courbe, v_e);
    resultat.ph_demi_equivalence = interpoler(courbe, v_e / 2);
    return resultat;
}

} // namespace melvorin
