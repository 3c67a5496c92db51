// How a titration finds its equivalence: the one place where the method an experiment chose is
// applied, for the window's search, the class's results and the uncertainty chain alike. No Qt.
#pragma once

#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "common/donnees_mesure.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace melvorin {

enum class MethodeEquivalence { aucune, deux_droites, derivee };

// The equivalence as the method found it.
using ResultatEquivalence = std::variant<EquivalenceDeuxDroites, EquivalenceDerivee>;
// Why the method gives no V_E on the points, as its box says it.
struct RefusEquivalence {
    std::string raison;
};

// The method applied to the points (which it wants finite and sorted by volume, as the analyses'
// points are).
std::variant<ResultatEquivalence, RefusEquivalence>
trouver_equivalence(MethodeEquivalence methode, const std::vector<PointMesure>& donnees);

double volume_de(const ResultatEquivalence& equivalence);

// V_E by the method, or nothing when it refuses the points (or for `aucune`).
std::optional<double> volume_equivalence(MethodeEquivalence methode,
                                         const std::vector<PointMesure>& donnees);

// The gap between the measured volumes on either side of `volume` (the local volume step at an
// equivalence); on a measured volume, the larger of the steps to its neighbours; 0 outside the
// measured volumes. The points need not be sorted.
double pas_autour(const std::vector<PointMesure>& points, double volume);

} // namespace melvorin
