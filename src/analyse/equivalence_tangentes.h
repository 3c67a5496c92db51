// The equivalence of a pH titration by the parallel tangents ("méthode des tangentes"), as
// students draw it on paper: two parallel tangents to the curve, one at the bend before the jump
// and one at the bend after it; the parallel halfway between them; the equivalence where that
// parallel crosses the curve.
//
// How the bends are found: the slopes dpH/dV between consecutive volumes, smoothed over three
// neighbours so that reading noise does not make bends of its own; the bend before the jump is
// where that slope grows fastest (the largest second derivative before the steepest slope), the
// bend after it where it falls fastest. The two bends' slopes differ; the common slope is their
// geometric mean, and each tangent touches the curve where the curve has that slope, on its side
// of the jump. A tangent point chosen by the student (dragged along the curve) sets the common
// slope instead, and the other tangent follows.
//
// What it assumes: the construction is exact for a jump symmetric about its inflection point (a
// strong acid by a strong base). A weak acid's jump is not symmetric: the halfway parallel then
// crosses the curve a little off the inflection, by a few hundredths of a millilitre for a pKa
// of 3 to 6 with 0.1 mol/L solutions. No Qt.
#pragma once

#include "analyse/droite.h"
#include "common/donnees_mesure.h"

#include <optional>
#include <variant>
#include <vector>

namespace melvorin {

inline constexpr std::size_t points_min_tangentes = 6;

struct EquivalenceTangentes {
    double v_e;
    double ph_equivalence;
    double pente; // the common slope, pH per mL
    PointMesure contact_avant; // where each tangent touches the curve
    PointMesure contact_apres;
    Droite tangente_avant;
    Droite tangente_apres;
    Droite parallele_milieu;
};

enum class RefusTangentes {
    trop_peu_de_points, // fewer than 6 distinct volumes with finite readings
    pas_de_saut,        // no slope stands clearly above the others
    pas_de_coude,       // the jump has no bend on one side within the volumes measured
};

// `contact_choisi`: a volume where the student put one tangent's point, on either side of the
// jump; nothing for the automatic construction.
std::variant<EquivalenceTangentes, RefusTangentes>
equivalence_tangentes(const std::vector<PointMesure>& donnees,
                      std::optional<double> contact_choisi = std::nullopt);

} // namespace melvorin
