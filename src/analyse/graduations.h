// Axis ranges, ticks and tick labels for the measurement plot: "nice" steps (1, 2, 2.5 or 5 times
// a power of ten), computed as whole multiples of the step so that no rounding error builds up
// from tick to tick, spaced for reading on a projector, and labelled in one notation per axis.
// Pure.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace melvorin {

struct Intervalle {
    double min;
    double max;
};

// The range that covers the finite values given, widened by 5 % of its span on each side; a
// single value gets a range around it. nullopt-like: returns `defaut` when no value is finite.
Intervalle intervalle_automatique(const std::vector<double>& valeurs, Intervalle defaut);

// Tick values within [min, max], at most about `nombre_max` intervals apart.
std::vector<double> graduations(Intervalle intervalle, int nombre_max = 8);

// Ticks are read from the back of a classroom: at least this far apart on screen (the step is the
// smallest nice one that keeps them so, which puts them 50 to 100 px apart, mostly 50 to 80).
inline constexpr double ecart_min_graduations_px = 50;

// An axis's ticks and their labels. The labels are plain decimals with the same number of
// decimals on the whole axis (0.0 2.5 5.0 7.5). Very small or very large values are labelled as
// multiples of a common power of ten, shown once at the end of the axis (2 4 6 … ×10⁻⁵), instead
// of a mix of notations (2e-05 4e-05 … 0.0001).
struct GraduationAxe {
    std::vector<double> valeurs;
    std::vector<std::string> etiquettes;
    int exposant_commun = 0; // labels are values / 10^exposant_commun; 0: no factor shown
};

// The ticks of an axis showing `intervalle` over `longueur_px` pixels (8 intervals at most when
// the length is not known yet, 0 or less).
GraduationAxe graduer_axe(Intervalle intervalle, double longueur_px);

// "×10⁻⁵" for -5: the factor shown at the end of an axis, in UTF-8.
std::string texte_facteur_commun(int exposant);

} // namespace melvorin
