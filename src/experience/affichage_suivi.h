// How the kinetics window writes its numbers, with decimal commas as its report does: a value
// with the digits the reading carries and its unit, a time of its table with fixed decimals, a
// duration to the second, and the line that says what the run is doing. No Qt.
#pragma once

#include "experience/grandeur_suivie.h"
#include "experience/suivi_cinetique.h"

#include <optional>
#include <string>

namespace melvorin {

// "1,300 V", "4,8720", "12,084 mS/cm": the decimals of the scale's decimales(), and the unit when
// `avec_unite` (the pH has none).
std::string texte_valeur_suivie(GrandeurSuivie grandeur, double valeur, bool avec_unite = true);
// A time of the table, in s: one decimal from a period of 1 s, two below ("2,50", "1500,0").
std::string texte_temps_tableau(double t, double periode_s);
// "2 min 05 s", or "45 s" under a minute.
std::string duree_lisible(double secondes);

// What the run is doing, for the line under the window: running, waiting for its departure
// (with its threshold and reference in the quantity's unit), stopped by the user, finished, or
// interrupted.
std::string texte_etat_suivi(const SuiviCinetique& suivi);

} // namespace melvorin
