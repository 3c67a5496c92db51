// The equivalence of a pH titration by the parallel tangents ("méthode des tangentes"), as
// students draw it on paper: two parallel tangents to the curve, one at the bend before the jump
// and one at the bend after it; the parallel halfway between them; the equivalence where that
// parallel crosses the curve.
//
// How the tangents are placed: the slopes dpH/dV between consecutive volumes, smoothed over
// three neighbours so that reading noise does not make bends of its own. The jump is the
// steepest of them. Each tangent touches the curve where it leaves its plateau, as a teacher
// draws it: where the curve's slope equals that of the plot's diagonal (the pH measured over the
// volumes measured), walking away from the jump on each side. When one side never flattens so
// much, the common slope is the geometric mean of the slopes at the two bends (where the slope
// changes fastest). A point of contact put by the student (dragged along the curve) stays where it
// was put; its slope sets the common slope, and the other tangent follows. When no point of the
// other side is as flat, there is no parallel tangent to draw: that tangent alone is given, and no
// V_E, until the point is brought back nearer the jump.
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
    double pente;              // the common slope, pH per mL
    PointMesure contact_avant; // where each tangent touches the curve
    PointMesure contact_apres;
    Droite tangente_avant;
    Droite tangente_apres;
    Droite parallele_milieu;
    // The volume the student put a point of contact at, as given: the construction is built again
    // from it (a session opened another day); nothing for the automatic one.
    std::optional<double> contact_choisi = std::nullopt;
};

// A point of contact put where the other side of the jump is nowhere as flat: its tangent alone.
struct TangenteSansParallele {
    PointMesure contact;
    Droite tangente;
    double contact_choisi;
};

enum class RefusTangentes {
    trop_peu_de_points, // fewer than 6 distinct volumes with finite readings
    pas_de_saut,        // no slope stands clearly above the others
    pas_de_coude,       // the jump has no bend on one side within the volumes measured
};

// `contact_choisi`: a volume where the student put one tangent's point, on either side of the
// jump; nothing for the automatic construction, which is whole or refused. The points need not be
// sorted; those that are not finite are left out.
std::variant<EquivalenceTangentes, TangenteSansParallele, RefusTangentes>
equivalence_tangentes(const std::vector<PointMesure>& donnees,
                      std::optional<double> contact_choisi = std::nullopt);

} // namespace melvorin
