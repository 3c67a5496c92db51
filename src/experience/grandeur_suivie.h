// The quantity a reaction is followed by in time, as the run's settings offer it: a conductivity
// on either calibre, a pH, or the board's voltage as it is. Each says its experiment (labels,
// file header, vertical range), how a voltage becomes its value, and each reading's standard
// uncertainty, which weights it in the rate laws' fits. No Qt.
#pragma once

#include "common/calibre.h"
#include "common/echelle.h"
#include "experience/experience.h"

#include <array>
#include <string_view>

namespace melvorin {

enum class GrandeurSuivie { conductivite_2, conductivite_20, ph, tension };

inline constexpr std::array<GrandeurSuivie, 4> grandeurs_suivies{
    GrandeurSuivie::conductivite_2, GrandeurSuivie::conductivite_20, GrandeurSuivie::ph,
    GrandeurSuivie::tension};

const Experience& experience_de(GrandeurSuivie grandeur);
// The calibre of a conductivity (calibre 2 for the others, which have none).
Calibre calibre_de(GrandeurSuivie grandeur);
// As the settings list it: "Conductivité, calibre 2 mS/cm", "pH", "Tension (V)".
std::string_view texte_grandeur(GrandeurSuivie grandeur);
// The quantity's scale: how the board's voltage becomes its value, rounded once to the decimals
// the reading carries (3 for the voltage and the 20 mS/cm calibre, 4 for the 2 mS/cm calibre and
// the pH), and which values read back from a file were a bound when measured.
Echelle echelle_de(GrandeurSuivie grandeur);
// What values the quantity can take at all, and why, as the results say it of a fitted y₀ or y∞.
struct DomaineGrandeur {
    double minimum;
    double maximum;
    std::string_view pourquoi;
};
DomaineGrandeur domaine_de(GrandeurSuivie grandeur);
// A reading's standard uncertainty: the instrument's accuracy (± 1 % of a conductivity,
// ± 0.05 pH; none for the voltage itself) as a tolerance, with the converter's step.
double u_lecture_suivie(GrandeurSuivie grandeur, double valeur);

} // namespace melvorin
