#include "experience/comparaison_classe.h"

#include "analyse/ecriture_resultat.h"
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/regression.h"
#include "analyse/textes_analyse.h"
#include "experience/points_analyses.h"
#include "experience/textes_incertitudes.h"

#include <cmath>

namespace melvorin {

ResultatSerie resultat_par_methode(const Experience& experience,
                                   const std::vector<PointMesure>& points) {
    if (experience.analyses.droite_origine) {
        if (points.size() < points_min_regression) {
            return std::string("Il faut au moins deux étalons pour tracer la droite.");
        }
        const double k = regression_origine(points).K;
        if (!std::isfinite(k)) {
            return std::string("Les concentrations sont toutes nulles : pas de droite.");
        }
        return k;
    }
    const auto resultat = trouver_equivalence(experience.methode_equivalence(), points);
    if (const auto* refus = std::get_if<RefusEquivalence>(&resultat)) {
        return refus->raison;
    }
    return volume_de(std::get<ResultatEquivalence>(resultat));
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
    tableau.grandeur = std::string(experience.resultat.nom);
    tableau.unite = std::string(experience.resultat.unite);
    const std::optional<double> v0 =
        experience.analyses.correction_dilution ? volume_initial : std::nullopt;
    const auto ligne = [&](const SerieNommee& serie) {
        const auto points =
            points_pour(analyse_du_resultat(experience), serie.points, serie.saturees, v0);
        return LigneClasse{serie.nom, resultat_par_methode(experience, points.points)};
    };
    tableau.lignes.push_back(ligne(fenetre));
    for (const SerieNommee& autre : autres) {
        tableau.lignes.push_back(ligne(autre));
    }
    tableau.compter_fenetre(fenetre_comptee);
    return tableau;
}

} // namespace melvorin
