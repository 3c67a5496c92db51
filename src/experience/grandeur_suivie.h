// The quantity a reaction is followed by in time, as the run's settings offer it: a conductivity
// on either calibre, a pH, or the board's voltage as it is. Each says its experiment (labels,
// file header, vertical range), how a voltage becomes its value, and each reading's standard
// uncertainty, which weights it in the rate laws' fits. No Qt.
#pragma once

#include "common/calibre.h"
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
// The decimals a reading carries on the quantity's scale: those of the board's millivolt (its
// reply's last digit) turned into the quantity, so that a value is never written with more
// digits than were read: 3 for the voltage and the 20 mS/cm calibre (4 µS/cm a millivolt), 4
// for the 2 mS/cm calibre (0.4 µS/cm) and the pH (0.0028 a millivolt).
int decimales_lecture(GrandeurSuivie grandeur);
// The board's voltage as the quantity's value, by the scales' own rule, rounded once to the
// decimals the reading carries: a reply of "1.740" is 1.74 V, never 1.7399999999999998.
double valeur_de_la_tension(GrandeurSuivie grandeur, double tension);
// What values the quantity can take at all, and why, as the results say it of a fitted y₀ or y∞.
struct DomaineGrandeur {
    double minimum;
    double maximum;
    std::string_view pourquoi;
};
DomaineGrandeur domaine_de(GrandeurSuivie grandeur);
// Whether a value read back from a file was a bound, not a value, when measured: the voltage it
// came from at the top of the scale (or, for a pH, at its bottom too).
bool valeur_hors_echelle(GrandeurSuivie grandeur, double valeur);
// A reading's standard uncertainty: the instrument's accuracy (± 1 % of a conductivity,
// ± 0.05 pH; none for the voltage itself) as a tolerance, with the converter's step.
double u_lecture_suivie(GrandeurSuivie grandeur, double valeur);

} // namespace melvorin
