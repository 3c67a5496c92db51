// Axis ranges and ticks for the measurement plot: "nice" steps (1, 2, 2.5 or 5 times a power of
// ten), computed as whole multiples of the step so that no rounding error builds up from tick to
// tick. Pure.
#pragma once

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

} // namespace melvorin
