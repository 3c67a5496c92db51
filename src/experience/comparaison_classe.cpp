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

void TableauClasse::compter_fenetre(bool comptee) {
    fenetre_comptee = comptee;
    std::vector<double> valeurs;
    for (std::size_t i = comptee ? 0 : 1; i < lignes.size(); ++i) {
        if (const double* valeur = std::get_if<double>(&lignes[i].resultat)) {
            valeurs.push_back(*valeur);
        }
    }
    statistiques = statistiques_classe(valeurs);
}

TableauClasse tableau_classe(const Experience& experience, const SerieNommee& fenetre,
                             const std::vector<SerieNommee>& autres,
                             std::optional<double> volume_initial, bool fenetre_comptee) {
    TableauClasse tableau;
    tableau.grandeur = experience.droite_etalonnage ? "K" : "V_E";
    tableau.unite = experience.droite_etalonnage ? "mS⋅cm⁻¹⋅L⋅mol⁻¹" : "mL";
    tableau.lignes.push_back(
        {fenetre.nom, resultat_par_methode(experience, fenetre.points, volume_initial)});
    for (const SerieNommee& autre : autres) {
        tableau.lignes.push_back(
            {autre.nom, resultat_par_methode(experience, autre.points, volume_initial)});
    }
    tableau.compter_fenetre(fenetre_comptee);
    return tableau;
}

} // namespace melvorin
