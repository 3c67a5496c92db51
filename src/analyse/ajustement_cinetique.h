// The rate laws fitted to a reaction followed in time: a quantity y that follows the advancement
// (a conductivity, a pH over a short range, a voltage) read at times t.
//
//   first order:   y(t) = y∞ + (y₀ − y∞)·e^(−k·t),        t½ = ln 2 / k
//   second order, equal initial concentrations:
//                  y(t) = y∞ + (y₀ − y∞) / (1 + k′·t),   t½ = 1 / k′   (k′ = k·C₀)
//
// Each is fitted by weighted nonlinear least squares (Levenberg–Marquardt, Eigen's), each reading
// weighted by its own standard uncertainty: the instrument's is a share of the reading, so an
// unweighted fit would give the large early readings too little weight and understate u(k) on a
// falling curve. The standard uncertainties of the parameters come from the fit's covariance,
// scaled by the residuals (χ² per degree of freedom).
//
// Inside, the fit works on centred and scaled values: times from the first reading over the
// span, values from their mean over their range. So neither the time origin (a clock at 10⁹ s)
// nor the unit (values of 10⁻³⁰⁰) changes what it finds; the parameters are brought back to the
// law above, anchored at the first reading so that the curve is computed there without
// overflowing. No Qt.
#pragma once

#include "analyse/monte_carlo.h"
#include "common/donnees_mesure.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace melvorin {

enum class LoiCinetique { premier_ordre, second_ordre };

// A fit needs more readings than its three parameters, and some left over to judge the scatter.
inline constexpr std::size_t points_min_ajustement = 5;

// A value of the law measured apart, as teachers have students do and exam subjects give it (σ∞
// in a beaker of the products, σ₀ before mixing), with its standard uncertainty (≥ 0). The law is
// fitted with it held, and its u is carried into the others'.
struct ValeurMesuree {
    double valeur;
    double u;
};
struct ValeursMesurees {
    std::optional<ValeurMesuree> y0;
    std::optional<ValeurMesuree> y_infini;
};

struct AjustementCinetique {
    LoiCinetique loi;
    double y0;
    double y_infini;
    double k; // s⁻¹: k for the first order, k′ = k·C₀ for the second
    double u_y0;
    double u_y_infini;
    double u_k;
    double t_demi; // ln 2 / k, or 1 / k′
    double u_t_demi;
    double chi2_reduit;               // Σ((y − f)/u)² / (n − 3)
    std::size_t n;                    // readings fitted
    std::vector<PointMesure> residus; // (t, y − f(t)), in the readings' order
    // The law as fitted, at the first reading's time: its value and rate there (the rate is the
    // same as k for the first order). The curve is computed from it; a law written by hand,
    // without it, from y₀ and k.
    struct Ancrage {
        double t;
        double y;
        double k;
    };
    std::optional<Ancrage> ancrage;
    ValeursMesurees mesurees; // the values held, which the draws draw too

    double valeur(double t) const;
};

enum class RefusAjustement {
    trop_peu_de_points, // fewer than points_min_ajustement finite readings, or an uncertainty ≤ 0
    pas_d_evolution,    // the readings do not change: no rate to find
    pas_de_convergence, // the minimisation failed, or ended on k ≤ 0
    temps_identiques,   // every reading at one time
    temps_repetes,      // two readings at one time: the same instant would count twice
    origine_incompatible,    // the second order ends on k ≤ 0 once brought back to t = 0
    valeur_mesuree_invalide, // a value measured apart that is not a number, or a u below 0
};

std::string texte_refus(RefusAjustement refus);

// `points`: (t in s, y); `u`: each reading's standard uncertainty, same order and size. Readings
// with a coordinate that is not finite are left out.
// `mesurees`: y₀ and y∞ measured apart, held in the fit.
std::variant<AjustementCinetique, RefusAjustement>
ajuster_loi(LoiCinetique loi, const std::vector<PointMesure>& points, const std::vector<double>& u,
            const ValeursMesurees& mesurees = {});

// u(k) by Monte-Carlo: the readings drawn again around the fitted law, each from a normal law of
// its uncertainty scaled as the covariance scales it (by √(χ²/ν)), the values measured apart from
// theirs, and the law fitted to each draw; the spread of k. `points` and `u` as given to the fit.
// Runs wherever it is called (off the interface thread), and `avancement` may stop it: nothing
// then.
std::optional<ResultatMonteCarlo> monte_carlo_k(const AjustementCinetique& ajustement,
                                                const std::vector<PointMesure>& points,
                                                const std::vector<double>& u, std::size_t tirages,
                                                std::uint64_t graine,
                                                const Avancement& avancement = {});

// The standard uncertainty of a reading y: the instrument's accuracy, ± `pourcent` % of the
// reading and ± `absolue`, each as a tolerance (/√3), with the converter's step `pas` (/√12).
double u_lecture(double y, double pourcent, double absolue, double pas);

} // namespace melvorin
