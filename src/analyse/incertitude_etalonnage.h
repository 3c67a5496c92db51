// The calibration line's uncertainties and the unknown solution's concentration with its own.
// The line is the one the window fits, through the origin (σ = K·c, Kohlrausch's law for dilute
// solutions); beside it the affine fit σ = a·c + b says whether forcing it through the origin is
// justified. No Qt.
#pragma once

#include "analyse/monte_carlo.h"
#include "common/donnees_mesure.h"

#include <optional>
#include <variant>
#include <vector>

namespace melvorin {

inline constexpr std::size_t points_min_incertitude_k = 3;

struct AjustementAffine {
    double a, u_a; // slope
    double b, u_b; // intercept
    // |b| ≤ 2·u(b): the data do not tell the line from one through the origin.
    bool passe_par_origine() const { return std::abs(b) <= 2 * u_b; }
};

struct IncertitudeDroiteOrigine {
    double K;
    double u_K; // s / √Σx²
    double s;   // residual standard deviation, √(Σ(y − K·x)² / (n − 1))
    std::size_t n;
    // Absent with fewer than three points, where it has no residual left to judge by.
    std::optional<AjustementAffine> affine;
    std::vector<PointMesure> residus; // (x, y − K·x)
    double x_min, x_max;              // the standards' range
};

enum class RefusIncertitudeK {
    trop_peu_de_points, // fewer than 3 points with finite coordinates
    abscisses_nulles,   // Σx² = 0: no line through the origin
};

// Points with non-finite coordinates are left out.
std::variant<IncertitudeDroiteOrigine, RefusIncertitudeK>
incertitude_droite_origine(const std::vector<PointMesure>& donnees);

struct ConcentrationInconnue {
    double c;             // σ / K
    double u_propagation; // c·√((u(σ)/σ)² + (u(K)/K)²)
    std::optional<ResultatMonteCarlo> monte_carlo;
    bool hors_domaine; // σ outside the standards' conductivities: an extrapolation
};

// c = σ / K with its uncertainty by propagation, and by Monte-Carlo (σ and K drawn from normal
// laws) when `tirages` > 0. `avancement` can stop the draws.
ConcentrationInconnue concentration_inconnue(double sigma, double u_sigma,
                                             const IncertitudeDroiteOrigine& droite,
                                             std::size_t tirages, std::uint64_t graine,
                                             const Avancement& avancement = {});

} // namespace melvorin
