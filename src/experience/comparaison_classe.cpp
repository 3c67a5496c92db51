#include "experience/comparaison_classe.h"

#include "analyse/correction_dilution.h"
#include "analyse/ecriture_resultat.h"
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/regression.h"
#include "analyse/textes_analyse.h"
#include "experience/textes_incertitudes.h"

#include <cmath>

namespace melvorin {

ResultatSerie resultat_par_methode(const Experience& experience,
                                   const std::vector<PointMesure>& points,
                                   std::optional<double> volume_initial) {
    if (experience.droite_etalonnage) {
        if (points.size() < points_min_regression) {
            return std::string("Il faut au moins deux étalons pour tracer la droite.");
        }
        const double k = regression_origine(points).K;
        if (!std::isfinite(k)) {
            return std::string("Les concentrations sont toutes nulles : pas de droite.");
        }
        return k;
    }
    switch (experience.methode_equivalence) {
    case MethodeEquivalence::deux_droites: {
        const auto resultat = equivalence_deux_droites(
            volume_initial ? corriger_dilution(points, *volume_initial) : points);
        if (const auto* refus = std::get_if<RefusDeuxDroites>(&resultat)) {
            return texte_refus(*refus);
        }
        return std::get<EquivalenceDeuxDroites>(resultat).v_e;
    }
    case MethodeEquivalence::derivee: {
        const auto resultat = equivalence_derivee(points);
        if (const auto* refus = std::get_if<RefusDerivee>(&resultat)) {
            return texte_refus(*refus);
        }
        return std::get<EquivalenceDerivee>(resultat).v_e;
    }
    case MethodeEquivalence::aucune:
        break;
    }
    return std::string("Aucune méthode ne s'applique à cette expérience.");
}

std::string TableauClasse::texte_statistiques() const {
    if (!statistiques) {
        return "Il faut au moins deux résultats pour en calculer la dispersion.";
    }
    return "N = " + std::to_string(statistiques->n) + " ; moyenne : " +
           texte_resultat(grandeur, statistiques->moyenne, statistiques->u_a, unite) +
           " (u_A = s/√N) ; écart-type s = " + deux_chiffres(statistiques->ecart_type) + " " +
           unite;
}

TableauClasse tableau_classe(const Experience& experience, const SerieNommee& fenetre,
                             const std::vector<SerieNommee>& autres,
                             std::optional<double> volume_initial) {
    TableauClasse tableau;
    tableau.grandeur = experience.droite_etalonnage ? "K" : "V_E";
    tableau.unite = experience.droite_etalonnage ? "mS⋅cm⁻¹⋅L⋅mol⁻¹" : "mL";
    std::vector<double> valeurs;
    const auto ajouter = [&](const SerieNommee& serie) {
        LigneClasse ligne{serie.nom, resultat_par_methode(experience, serie.points, volume_initial)};
        if (const double* valeur = std::get_if<double>(&ligne.resultat)) {
            valeurs.push_back(*valeur);
        }
        tableau.lignes.push_back(std::move(ligne));
    };
    ajouter(fenetre);
    for (const SerieNommee& autre : autres) {
        ajouter(autre);
    }
    tableau.statistiques = statistiques_classe(valeurs);
    return tableau;
}

} // namespace melvorin
