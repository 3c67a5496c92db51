#include "experience/seance_mesures.h"

#include "analyse/monte_carlo.h"
#include "analyse/regression.h"
#include "experience/grandeur_suivie.h"
#include "experience/points_analyses.h"
#include "experience/recuperation_serie.h"

#include <algorithm>
#include <array>
#include <exception>

namespace melvorin {
namespace {

// The results' names in the file.
namespace nom {
constexpr std::string_view droite = "droite";
constexpr std::string_view interpolation = "interpolation";
constexpr std::string_view equivalence = "equivalence";
constexpr std::string_view tangentes = "tangentes";
constexpr std::string_view incertitudes = "incertitudes";
constexpr std::string_view derivee = "derivee";
constexpr std::string_view fenetre_comptee = "fenetre_comptee";
} // namespace nom

std::vector<Affichage> affichages_de(const SerieMesures& serie, const VueSeance& vue) {
    std::vector<Affichage> affichages;
    if (serie.modele_regression()) {
        affichages.push_back({std::string(nom::droite), {}});
    }
    for (const InterpolationFaite& lue : serie.interpolations()) {
        affichages.push_back({std::string(nom::interpolation), {lue.conductivite}});
    }
    if (serie.equivalence()) {
        affichages.push_back({std::string(nom::equivalence), {}});
    }
    if (const auto& construction = serie.tangentes()) {
        Affichage tangentes_tracees{std::string(nom::tangentes), {}};
        if (construction->contact_choisi) {
            tangentes_tracees.valeurs.push_back(*construction->contact_choisi);
        }
        affichages.push_back(std::move(tangentes_tracees));
    } else if (const auto& seule = serie.tangente_seule()) {
        affichages.push_back({std::string(nom::tangentes), {seule->contact_choisi}});
    }
    if (serie.incertitudes()) {
        affichages.push_back({std::string(nom::incertitudes), {}});
    }
    if (vue.derivee) {
        affichages.push_back({std::string(nom::derivee), {}});
    }
    if (vue.fenetre_comptee) {
        affichages.push_back(
            {std::string(nom::fenetre_comptee), {*vue.fenetre_comptee ? 1.0 : 0.0}});
    }
    return affichages;
}

// One result the session showed, computed again on the series' points; one the points no longer
// give (a file written by hand) is left out, as the window would refuse it.
void recalculer(const Experience& experience, SerieMesures& serie, const Affichage& affichage) {
    const std::vector<PointMesure> titrage = serie.points_pour(Analyse::equivalence).points;
    if (affichage.nom == nom::droite && experience.analyses.droite_origine &&
        serie.donnees().size() >= points_min_regression) {
        serie.stocker_regression(regression_origine(serie.donnees()));
    } else if (affichage.nom == nom::interpolation && affichage.valeurs.size() == 1 &&
               serie.modele_regression()) {
        const double conductivite = affichage.valeurs[0];
        serie.stocker_interpolation(
            {conductivite, concentration_interpolee(conductivite, *serie.modele_regression())});
    } else if (affichage.nom == nom::equivalence &&
               experience.methode_equivalence() != MethodeEquivalence::aucune) {
        auto trouvee = trouver_equivalence(experience.methode_equivalence(), titrage);
        if (auto* resultat = std::get_if<ResultatEquivalence>(&trouvee)) {
            serie.stocker_equivalence(*resultat);
        }
    } else if (affichage.nom == nom::tangentes && experience.analyses.tangentes &&
               affichage.valeurs.size() <= 1) {
        const std::optional<double> contact =
            affichage.valeurs.empty() ? std::nullopt : std::optional(affichage.valeurs[0]);
        auto construite = equivalence_tangentes(titrage, contact);
        if (auto* resultat = std::get_if<EquivalenceTangentes>(&construite)) {
            serie.stocker_tangentes(*resultat);
        } else if (auto* seule = std::get_if<TangenteSansParallele>(&construite)) {
            serie.stocker_tangente_seule(*seule);
        }
    }
}

// The uncertainties, as the dialog computes them: on the points its result is computed from,
// with the draws seeded by them.
void recalculer_incertitudes(const Experience& experience, SerieMesures& serie) {
    const LecturesSaturees::SansSaturees analysables =
        serie.points_pour(analyse_du_resultat(experience));
    std::optional<BilanIncertitudes> bilan =
        calculer_bilan(experience, analysables.points, experience.echelle(serie.calibre()),
                       serie.reglages_incertitudes(), graine_des_points(analysables.points));
    if (bilan) {
        bilan->mesures_ecartees = analysables.ecartees;
        serie.stocker_incertitudes(std::move(*bilan));
    }
}

} // namespace

EtatRecupere etat_de_seance(const Experience& experience, const SerieMesures& serie,
                            const VueSeance& vue, std::int64_t horodatage) {
    EtatRecupere etat = etat_de_serie(experience, serie, horodatage);
    etat.genre = GenreFichier::seance;
    etat.affichages = affichages_de(serie, vue);
    etat.comparees = vue.comparees;
    etat.non_lus = vue.non_lus;
    return etat;
}

VueSeance restaurer_seance(const Experience& experience, SerieMesures& serie,
                           const EtatRecupere& etat, std::uint64_t marque) {
    serie.remplacer(etat.points, etat.saturees, marque);
    serie.noter_non_stabilisees(etat.non_stabilisees);
    return restaurer_autour_des_points(experience, serie, etat);
}

VueSeance restaurer_autour_des_points(const Experience& experience, SerieMesures& serie,
                                      const EtatRecupere& etat) {
    restaurer_reglages(serie, etat);
    VueSeance vue{.derivee = false, .comparees = etat.comparees, .non_lus = etat.non_lus};
    for (const Affichage& affichage : etat.affichages) {
        if (affichage.nom == nom::derivee) {
            vue.derivee = experience.analyses.derivee_tracee;
        } else if (affichage.nom == nom::fenetre_comptee && affichage.valeurs.size() == 1) {
            vue.fenetre_comptee = affichage.valeurs[0] != 0;
        } else if (affichage.nom == nom::incertitudes) {
            if (experience.analyses.chaine_incertitudes) {
                recalculer_incertitudes(experience, serie);
            }
        } else {
            recalculer(experience, serie, affichage);
        }
    }
    return vue;
}

} // namespace melvorin
