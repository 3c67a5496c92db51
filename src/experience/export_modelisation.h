// The points as the lycée modelling program reads them best: a tab-separated text with a comment
// line (the title), a names line and a units line, the points, then an "&N INCERT VAR" block that
// gives each point its standard uncertainties, which that program then draws as error bars and
// uses in its fits. Numbers take a decimal comma, as the program's French builds read them, in
// the points and in the uncertainty block alike; lines end in CR LF. No Qt.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/bilan_incertitudes.h"
#include "experience/etalonnage_applique.h"
#include "experience/experience.h"
#include "experience/grandeur_suivie.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvorin {

// A point's standard uncertainties, on its abscissa and on its reading.
struct IncertitudesPoint {
    double u_x;
    double u_y;
};

// Each point's uncertainties from the window's uncertainty inputs: the abscissa's from the
// burette (one reading: its graduation and its tolerance) or, for a typed concentration, from
// the last digit typed; the reading's from the instrument's type B (its accuracy as a tolerance,
// in % of the reading and absolute, with the converter's step on `echelle`).
std::vector<IncertitudesPoint> incertitudes_des_points(const Experience& experience,
                                                       const std::vector<PointMesure>& points,
                                                       const ReglagesIncertitudes& reglages,
                                                       const Echelle& echelle);

// Each reading of a reaction followed in time: the reading's u (with the u of the chain's
// calibration it was read through, if any), the one that weights it in the
// rate laws' fits, and none stated on its time (taken to the millisecond at the board's reply,
// far below a period).
std::vector<IncertitudesPoint>
incertitudes_des_lectures(GrandeurSuivie grandeur, const std::vector<PointMesure>& points,
                          const std::optional<EtalonnageApplique>& etalonnage = std::nullopt);

// The text, in UTF-8 (the caller encodes it in Windows-1252): the points with every digit, the
// uncertainties with two significant digits. Points with a coordinate that is not finite are
// left out, with their uncertainties: the program would stop its data there.
std::string texte_modelisation(std::string_view titre, const Experience& experience,
                               const std::vector<PointMesure>& points,
                               const std::vector<IncertitudesPoint>& incertitudes);

} // namespace melvorin
