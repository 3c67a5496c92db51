// What a student reads on a kinetics curve beside the fitted laws: the half-reaction time found on
// the curve itself, the first-order law linearised, and which of the two laws describes the
// readings better, judged on their residuals. No Qt.
#pragma once

#include "analyse/ajustement_cinetique.h"
#include "analyse/droite.h"
#include "common/donnees_mesure.h"

#include <optional>
#include <string>
#include <vector>

namespace melvorin {

// The half-reaction time read on the curve: the first time the readings cross
// y½ = (y₀ + y∞)/2, between the two readings around it (linearly). Drawn as on paper: the
// horizontal at y½ from the start to the curve, then down to the time axis. `points` in time
// order; nothing when the curve never crosses y½.
struct DemiReactionLue {
    double y_demi;
    double t_demi;
};
std::optional<DemiReactionLue> lire_demi_reaction(const std::vector<PointMesure>& points, double y0,
                                                  double y_infini);

// The first-order law linearised: ln((y∞ − y)/(y∞ − y₀)) = −k·t. The points where the ratio is
// positive (a reading past y∞ has no logarithm), and the line fitted to them by least squares,
// whose slope is −k.
struct Linearisation {
    std::vector<PointMesure> points;
    std::optional<Droite> droite; // at least two distinct times
};
Linearisation lineariser_premier_ordre(const std::vector<PointMesure>& points, double y0,
                                       double y_infini);

// The residuals' signs in time order: how many runs of one sign, and the Wald–Wolfowitz z of that
// number against residuals in random order. A law that misses the curve leaves long runs (z below
// −2): its residuals draw a curve.
struct SuitesResidus {
    std::size_t suites;
    std::size_t changements; // suites − 1
    double z;
};
SuitesResidus suites_residus(const std::vector<PointMesure>& residus);

// The two laws side by side, judged on their residuals, not on R²: the χ² per degree of freedom
// of each (their scatter against the readings' uncertainties), and whether their residuals fall at
// random or draw a curve. `meilleure` is nothing when the residuals do not decide.
struct ComparaisonLois {
    std::optional<LoiCinetique> meilleure;
    std::string phrase;
};
ComparaisonLois comparer_lois(const AjustementCinetique& premier_ordre,
                              const AjustementCinetique& second_ordre);

} // namespace melvorin
