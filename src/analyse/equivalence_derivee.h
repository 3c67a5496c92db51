// The equivalence of a pH titration by the derivative method: between consecutive volumes,
// dpH/dV at the middle volume; the equivalence is at its largest magnitude (a rising curve, an
// acid titrated by a base, or a falling one, a base titrated by an acid), refined by the vertex of
// the parabola through that value and its two neighbours, and kept between them.
#pragma once

#include "common/donnees_mesure.h"

#include <optional>
#include <variant>
#include <vector>

namespace melvorin {

inline constexpr std::size_t points_min_derivee = 4;

struct PointDerivee {
    double volume;  // the middle of two consecutive volumes
    double derivee; // dpH/dV between them
};

// dpH/dV between consecutive distinct volumes, in volume order (the points need not be sorted).
// Points with non-finite coordinates are left out; readings taken at the same volume count as
// their mean.
std::vector<PointDerivee> derivee(const std::vector<PointMesure>& donnees);

struct EquivalenceDerivee {
    double v_e;
    double ph_equivalence;                     // on the curve, by linear interpolation
    std::optional<double> ph_demi_equivalence; // at V_E / 2, when that volume was measured over
};

enum class RefusDerivee {
    trop_peu_de_points,    // fewer than 4 distinct volumes with finite readings
    pas_de_maximum,        // the derivative has no clear peak inside the measured volumes
    volumes_incalculables, // volumes so close or so large that the slopes overflow a double
};

std::variant<EquivalenceDerivee, RefusDerivee>
equivalence_derivee(const std::vector<PointMesure>& donnees);

// The pH on the curve at `volume`, by linear interpolation between the measured volumes (readings
// at the same volume as their mean); nothing outside them.
std::optional<double> ph_interpole(const std::vector<PointMesure>& donnees, double volume);

} // namespace melvorin
