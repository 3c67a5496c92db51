// The French texts of the analysis: a point as the table shows it, the equivalence boxes and
// their refusals, and the volume shown on the plot.
#pragma once

#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/equivalence_tangentes.h"
#include "common/donnees_mesure.h"

#include <string>

namespace melvorin {

// "(12.5 ; 0.484)": both coordinates in format g, as in the table.
std::string texte_point(PointMesure point);

// "V_E = 10.05 mL": two decimals, a burette's reading.
std::string texte_volume_equivalence(double v_e);

std::string texte_equivalence(const EquivalenceDeuxDroites& equivalence);
// Under the two lines' box when they were fitted to corrected values: "Calculé sur les valeurs
// corrigées de la dilution : σ × (V₀ + V) / V₀, avec V₀ = 20 mL."
std::string texte_valeurs_corrigees(double volume_initial);
std::string texte_equivalence(const EquivalenceDerivee& equivalence);
std::string texte_refus(RefusDeuxDroites refus);
std::string texte_refus(RefusDerivee refus);
// The tangents' box: their construction, then how to move them on the plot.
std::string texte_equivalence(const EquivalenceTangentes& equivalence);
// The construction alone, as a report on paper gives it.
std::string texte_construction_tangentes(const EquivalenceTangentes& equivalence);
std::string texte_refus(RefusTangentes refus);

// Both methods' V_E side by side, and whether they agree: within max(1 %, half the volume step
// around V_E) they do.
std::string texte_comparaison_methodes(double v_e_derivee, double v_e_tangentes, double pas_local);

} // namespace melvorin
