// The rate laws' results as the kinetics window and its report write them: each parameter with
// its standard uncertainty, as the lycée writes a result, the half-reaction time from the law and
// as read on the curve, and the model's legend on the plot. No Qt.
#pragma once

#include "analyse/ajustement_cinetique.h"
#include "analyse/lecture_cinetique.h"
#include "experience/experience.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvorin {

// "Ordre 1 : y = y∞ + (y₀ − y∞)·e^(−k·t)", then k, t½ and y∞ with their uncertainties, and the
// fit's χ² per degree of freedom.
std::vector<std::string> lignes_ajustement(const AjustementCinetique& ajustement,
                                           const Experience& experience);
// "1.5 mS/cm": a value in format g with the quantity's unit (none for the pH).
std::string texte_valeur_unite(double valeur, std::string_view unite);
// "t½ lu sur la courbe : 693 s (y½ = 1.872 mS/cm)".
std::string ligne_demi_reaction_lue(const DemiReactionLue& lue, const Experience& experience);
// The plot's legend of the law drawn: "Ordre 1 : k = 0.00100 s⁻¹".
std::string legende_modele(const AjustementCinetique& ajustement);

} // namespace melvorin
