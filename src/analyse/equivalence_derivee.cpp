#include "analyse/equivalence_derivee.h"

#include "analyse/points_finis.h"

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
    for (const PointMesure& point : points_finis_par_volume(donnees)) {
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
        // Volumes a few units of the last place apart, or beyond 10³⁰⁰, give slopes that a
        // double cannot hold: no peak can be read from them.
        if (!std::isfinite(pente.derivee) || !std::isfinite(pente.volume)) {
            return RefusDerivee::volumes_incalculables;
        }
        grandeurs.push_back(std::abs(pente.derivee));
    }
    const std::size_t pic =
        std::size_t(std::max_element(grandeurs.begin(), grandeurs.end()) - grandeurs.begin());
    // The peak needs a neighbour on each side, and must stand out from the typical slope.
    if (pic == 0 || pic + 1 == grandeurs.size() ||
        !(grandeurs[pic] > rapport_min_pic * mediane(grandeurs))) {
        return RefusDerivee::pas_de_maximum;
    }

    // The vertex of the parabola through the peak and its neighbours, kept between them. The
    // volumes are counted from the peak in units of the three's span, so that the curvature of
    // volumes in any unit stays within a double (ΔpH/ΔV² underflows for volumes near 10³⁰⁰).
    const double x0 = pentes[pic - 1].volume;
    const double x1 = pentes[pic].volume;
    const double x2 = pentes[pic + 1].volume;
    const double etendue = x2 - x0;
    const double t0 = (x0 - x1) / etendue;
    const double t2 = (x2 - x1) / etendue;
    const double y0 = grandeurs[pic - 1];
    const double y1 = grandeurs[pic];
    const double y2 = grandeurs[pic + 1];
    const double d01 = (y1 - y0) / -t0;
    const double d12 = (y2 - y1) / t2;
    const double courbure = (d12 - d01) / (t2 - t0);
    double v_e = x1;
    if (courbure < 0) {
        // y = y0 + d01 (t − t0) + courbure (t − t0) t: its slope vanishes at the vertex.
        v_e = x1 + (t0 / 2 - d01 / (2 * courbure)) * etendue;
    }
    v_e = std::clamp(v_e, x0, x2);
    const std::optional<double> ph_equivalence = interpoler(courbe, v_e);
    if (!std::isfinite(v_e) || !ph_equivalence) {
        return RefusDerivee::volumes_incalculables;
    }

    EquivalenceDerivee resultat{};
    resultat.v_e = v_e;
    resultat.ph_equivalence = *ph_equivalence;
    resultat.ph_demi_equivalence = interpoler(courbe, v_e / 2);
    return resultat;
}

} // namespace melvorin
