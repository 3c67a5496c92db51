/*
 * Compares the results that several series give for the same experiment, and writes the table as
 * CSV. tableau_classe prepares each series with points_pour, gets its result from
 * resultat_par_methode, and leaves the statistics to compter_fenetre. A result is either a number
 * or the text of a refusal: a refused series keeps its line but does not enter the statistics. The
 * window's own series must be the first line, because compter_fenetre finds it by that position.
 */
#include "experience/comparaison_classe.h"

#include "analyse/ecriture_resultat.h"
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/incertitude_etalonnage.h"
#include "analyse/regression.h"
#include "analyse/textes_analyse.h"
#include "experience/points_analyses.h"
#include "experience/textes_incertitudes.h"
#include "fichiers/enregistrements_csv.h"

#include <cmath>

namespace melvorin {

ResultatSerie resultat_par_methode(const Experience& experience,
                                   const std::vector<PointMesure>& points) {
    if (experience.analyses.droite_origine) {
        // The number of points is checked before the regression is computed on them.
        if (points.size() < points_min_regression) {
            return std::string("Il faut au moins deux étalons pour tracer la droite.");
        }
        const double k = regression_origine(points).K;
        // A slope that is not finite becomes a refusal here, otherwise it would enter the class
        // mean and spoil it.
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
    // The mean is written with u_A, the uncertainty of the mean, and s is given beside it as the
    // spread of single results: s = 0.06 over N = 9 gives u_A = 0.02.
    return "N = " + std::to_string(statistiques->n) + " ; moyenne : " +
           texte_resultat(grandeur, statistiques->moyenne, statistiques->u_a, unite) +
           " (u_A = s/√N) ; écart-type s = " + deux_chiffres(statistiques->ecart_type) + " " +
           unite;
}

// Works from the results already in the lines, so the window can be counted or left out again
// without a new analysis.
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

namespace {

std::optional<double> incertitude_du_resultat(const Experience& experience,
                                              const std::vector<PointMesure>& points,
                                              const IncertitudesClasse& incertitudes) {
    // The calibration takes its uncertainty from the line through the points; the reading
    // uncertainties and the number of draws in `incertitudes` serve only the titration.
    if (experience.analyses.droite_origine) {
        const auto droite = incertitude_droite_origine(points);
        if (const auto* trouvee = std::get_if<IncertitudeDroiteOrigine>(&droite)) {
            return trouvee->u_K;
        }
        return std::nullopt;
    }
    // The seed is derived from the points rather than passed in. No progress callback is given, so
    // these draws cannot be stopped from here.
    const auto equivalence =
        incertitude_equivalence(experience.methode_equivalence(), points, incertitudes.points,
                                incertitudes.tirages, graine_des_points(points));
    return equivalence ? std::optional(equivalence->u) : std::nullopt;
}

} // namespace

TableauClasse tableau_classe(const Experience& experience, const SerieNommee& fenetre,
                             const std::vector<SerieNommee>& autres,
                             std::optional<double> volume_initial, bool fenetre_comptee,
                             const std::optional<IncertitudesClasse>& incertitudes) {
    TableauClasse tableau;
    tableau.grandeur = std::string(experience.resultat.nom);
    tableau.unite = std::string(experience.resultat.unite);
    tableau.methode = experience.analyses.droite_origine
                          ? std::string("droite passant par l'origine")
                          : nom_methode(experience.methode_equivalence());
    // The initial volume counts only for an experiment that corrects for dilution, and the same
    // one is then applied to the window and to the other series.
    const std::optional<double> v0 =
        experience.analyses.correction_dilution ? volume_initial : std::nullopt;
    const auto ligne = [&](const SerieNommee& serie) {
        const auto points =
            points_pour(analyse_du_resultat(experience), serie.points, serie.saturees, v0);
        LigneClasse trouvee{serie.nom, resultat_par_methode(experience, points.points)};
        // The uncertainty is computed only for a series that gave a number, which spares a refused
        // one the draws.
        if (incertitudes && std::holds_alternative<double>(trouvee.resultat)) {
            trouvee.u = incertitude_du_resultat(experience, points.points, *incertitudes);
        }
        return trouvee;
    };
    tableau.lignes.push_back(ligne(fenetre));
    for (const SerieNommee& autre : autres) {
        tableau.lignes.push_back(ligne(autre));
    }
    // Has to follow the filling of the lines, which it reads to compute the statistics.
    tableau.compter_fenetre(fenetre_comptee);
    return tableau;
}

namespace {

// A unit as the system's 8-bit encoding can hold it (Windows-1252 has no superscript minus):
// "mS⋅cm⁻¹⋅L⋅mol⁻¹" → "mS.cm-1.L.mol-1".
std::string unite_8_bits(std::string unite) {
    for (const auto& [de, vers] :
         {std::pair<std::string_view, std::string_view>{"⋅", "."}, {"⁻¹", "-1"}}) {
        // The search resumes after the inserted text, so a replacement is not searched again. Only
        // these two sequences are converted; other characters stay as they are.
        for (std::size_t position = unite.find(de); position != std::string::npos;
             position = unite.find(de, position + vers.size())) {
            unite.replace(position, de.size(), vers);
        }
    }
    return unite;
}

} // namespace

std::string csv_tableau_classe(const TableauClasse& tableau) {
    const std::string unite = " (" + unite_8_bits(tableau.unite) + ")";
    std::string csv = "Fichier;" + champ_csv(tableau.grandeur + unite) + ";" +
                      champ_csv("u(" + tableau.grandeur + ")" + unite) + ";Méthode\r\n";
    for (const LigneClasse& ligne : tableau.lignes) {
        csv += champ_csv(ligne.nom) + ";";
        if (const double* valeur = std::get_if<double>(&ligne.resultat)) {
            // An unknown uncertainty leaves its field empty but keeps the semicolon, so the method
            // stays in the fourth column.
            csv += nombre_csv(*valeur) + ";" + (ligne.u ? nombre_csv(*ligne.u) : std::string()) +
                   ";" + champ_csv(tableau.methode) + "\r\n";
        } else {
            // The reason for the refusal takes the place of the value, and the double semicolon
            // keeps the uncertainty column, empty.
            csv += champ_csv(std::get<std::string>(ligne.resultat)) + ";;" +
                   champ_csv(tableau.methode) + "\r\n";
        }
    }
    // The summary rows have two fields, a label and a value, and are left out when there are no
    // statistics.
    if (tableau.statistiques) {
        const StatistiquesClasse& statistiques = *tableau.statistiques;
        csv += "N;" + std::to_string(statistiques.n) + "\r\n";
        csv += "Moyenne;" + nombre_csv(statistiques.moyenne) + "\r\n";
        csv += "s;" + nombre_csv(statistiques.ecart_type) + "\r\n";
        csv += "u_A;" + nombre_csv(statistiques.u_a) + "\r\n";
    }
    // tableau_classe does not fill `non_lus`, so these rows appear only if the code that holds the
    // table has added the files and their reasons.
    if (!tableau.non_lus.empty()) {
        csv += "Fichiers non lus\r\n";
        for (const auto& [nom, raison] : tableau.non_lus) {
            csv += champ_csv(nom) + ";" + champ_csv(raison) + "\r\n";
        }
    }
    return csv;
}

} // namespace melvorin
