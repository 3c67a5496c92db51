// The volume to add next in a titration, as an automatic titrator's dynamic dosing chooses it:
// for a pH curve, the volume that should move the pH by about a target step (ΔV = ΔpH / slope),
// on the slope predicted from the last two intervals (the last one alone lags behind the curve as
// the jump nears), 1 mL at most until V_E is estimated, then kept under 3/5 of the distance to
// it but not below a fine step (or it would never cross it), between the burette's graduation
// and 2 mL, rounded down to the graduation; for a conductimetric titration, even steps that leave
// at least 5 points on each side of the break. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <optional>
#include <vector>

namespace melvorin {

struct ReglagesAjout {
    double graduation_ml = 0.1;
    double pas_max_ml = 2;
    double premier_pas_ml = 1;
    // The three below chosen on bench_titrage_guide's 200 simulated titrations of 20 readings: a
    // smaller target or part leaves the jump unreached in 20 readings, a larger one steps over
    // it or over V_E's best readings.
    double delta_ph_vise = 0.4;
    double part_vers_v_e = 0.6; // of the distance to the estimated V_E, at most
    double pas_fin_ml = 0.3;    // near V_E, that rule stops here
    std::size_t points_de_chaque_cote = 5;
};

// The points so far (volume in mL, pH), sorted by volume; `v_e_estime`, V_E as estimated now.
double prochain_ajout_ph(const std::vector<PointMesure>& points, std::optional<double> v_e_estime,
                         const ReglagesAjout& reglages = {});
// Even steps from 0: with V_E estimated, at most V_E / 5 (5 points before the break, and as many
// after at the same step); 1 mL until then.
double prochain_ajout_conductimetrie(std::optional<double> v_e_estime,
                                     const ReglagesAjout& reglages = {});

} // namespace melvorin
