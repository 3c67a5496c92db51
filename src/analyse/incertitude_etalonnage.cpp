/*
 * Fits a line through the origin to the finite calibration points, then divides a measured value
 * by its slope to get an unknown concentration. The first function gathers sums in one pass and
 * needs a second for the residuals, which depend on the slope; its result, with slope, slope
 * uncertainty and abscissa range, is what the second function takes. Callers must rule out a
 * refusal before going on to the concentration.
 */
#include "analyse/incertitude_etalonnage.h"

#include "analyse/droite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace melvorin {

std::variant<IncertitudeDroiteOrigine, RefusIncertitudeK>
incertitude_droite_origine(const std::vector<PointMesure>& donnees) {
    std::vector<PointMesure> points;
    for (const PointMesure& point : donnees) {
        if (std::isfinite(point.abscisse) && std::isfinite(point.ordonnee)) {
            points.push_back(point);
        }
    }
    if (points.size() < points_min_incertitude_k) {
        return RefusIncertitudeK::trop_peu_de_points;
    }
    SommesDroite sommes;
    for (const PointMesure& point : points) {
        sommes.ajouter(point.abscisse, point.ordonnee);
    }
    // Written as a negation so that a NaN sum is refused as well as zero, before the division by
    // it.
    if (!(sommes.sxx > 0)) {
        return RefusIncertitudeK::abscisses_nulles;
    }
    IncertitudeDroiteOrigine resultat{};
    resultat.n = points.size();
    // Least squares without intercept: (1, 2), (2, 4), (3, 7) give 31 / 14 ≈ 2.214. The squared
    // residuals then add up to about 0.357, so s ≈ 0.423 and u_K ≈ 0.423 / √14 ≈ 0.113.
    resultat.K = sommes.sxy / sommes.sxx;
    resultat.x_min = std::numeric_limits<double>::infinity();
    resultat.x_max = -resultat.x_min;
    double carres = 0;
    for (const PointMesure& point : points) {
        const double residu = point.ordonnee - resultat.K * point.abscisse;
        resultat.residus.push_back({point.abscisse, residu});
        carres += residu * residu;
        resultat.x_min = std::min(resultat.x_min, point.abscisse);
        resultat.x_max = std::max(resultat.x_max, point.abscisse);
    }
    // One parameter fitted: n − 1 degrees of freedom.
    resultat.s = std::sqrt(carres / double(points.size() - 1));
    resultat.u_K = resultat.s / std::sqrt(sommes.sxx);

    // The affine fit, two parameters: n − 2 degrees of freedom, from the centred sums.
    const double dispersion = sommes.dispersion_x();
    // Points sharing one nonzero abscissa still define a line through the origin but no affine
    // slope, so affine stays empty for them.
    if (dispersion > 0) {
        const Droite droite = sommes.droite();
        // The minimum of three points checked above keeps this divisor at 1 or more.
        const double s_affine = std::sqrt(sommes.residus() / (sommes.n - 2));
        AjustementAffine affine{};
        affine.a = droite.pente;
        affine.b = droite.ordonnee_origine;
        affine.u_a = s_affine / std::sqrt(dispersion);
        affine.u_b = s_affine * std::sqrt(sommes.sxx / (sommes.n * dispersion));
        resultat.affine = affine;
    }
    return resultat;
}

ConcentrationInconnue concentration_inconnue(double sigma, double u_sigma,
                                             const IncertitudeDroiteOrigine& droite,
                                             std::size_t tirages, std::uint64_t graine,
                                             const Avancement& avancement) {
    ConcentrationInconnue resultat{};
    resultat.c = sigma / droite.K;
    // Both relative terms divide by their value, so sigma and K must be nonzero.
    resultat.u_propagation = std::abs(resultat.c) * std::sqrt(std::pow(u_sigma / sigma, 2) +
                                                              std::pow(droite.u_K / droite.K, 2));
    const double sigma_min = droite.K * droite.x_min;
    const double sigma_max = droite.K * droite.x_max;
    // A negative slope reverses the two bounds, hence min and max. With K = 2 and standards from 1
    // to 5, the range is 2 to 10, limits included, and 12 is flagged.
    resultat.hors_domaine =
        sigma < std::min(sigma_min, sigma_max) || sigma > std::max(sigma_min, sigma_max);
    if (tirages > 0) {
        resultat.monte_carlo = monte_carlo(
            tirages, graine,
            [&](Generateur& generateur) -> std::optional<double> {
                const double s = tirer_normale(generateur, sigma, u_sigma);
                const double k = tirer_normale(generateur, droite.K, droite.u_K);
                return s / k;
            },
            avancement);
    }
    return resultat;
}

} // namespace melvorin
