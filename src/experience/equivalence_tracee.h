// What an equivalence found on a titration adds to its plot, in data coordinates: the two-line
// method's lines, the derivative's mark, the parallel tangents' construction. No Qt.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/serie_mesures.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvorin {

struct SegmentScene {
    PointMesure debut;
    PointMesure fin;
};

// What an equivalence adds: dashed lines and a dashed mark at V_E with its label; for the
// parallel tangents, the tangents drawn solid and their points of contact, which the pointer can
// drag along the curve.
struct EquivalenceScene {
    std::vector<SegmentScene> droites;
    double v_e = 0;
    std::string etiquette; // "V_E = 10.05 mL"; the mark at v_e is drawn only with its label
    std::vector<SegmentScene> tangentes;
    std::vector<PointMesure> poignees;
    // Said on the plot instead of V_E, over the volume it concerns: a construction that is not
    // two tangents.
    std::string message;
    double x_message = 0;
};

inline constexpr std::string_view message_tangente_sans_parallele =
    "aucune tangente de même pente sur l'autre branche : rapprochez le point de contact";

// The construction of the series' equivalence as the plot draws it; the parallel tangents, which
// the student can handle, before the window's own method. Nothing when none was found.
std::optional<EquivalenceScene> tracer_equivalence(const SerieMesures& serie);

} // namespace melvorin
