#include "experience/pratique_mesures.h"

#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_tangentes.h"
#include "analyse/lectures_saturees.h"
#include "analyse/points_finis.h"
#include "analyse/textes_analyse.h"
#include "experience/bilan_incertitudes.h"
#include "experience/conseil_titrage.h"
#include "experience/depot_classe.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// The box's text, and below it how many saturated readings the method left out.
std::string avec_mesures_ecartees(std::string resume, std::size_t ecartees) {
    return ecartees == 0 ? resume : resume + "\n\n" + texte_mesures_ecartees(ecartees);
}

// Each result's u in the class table: V_E's by the window's method, with at most 2,000 draws a
// file so that twelve files take a moment, not a minute.
constexpr std::size_t tirages_max_par_fichier = 2000;

} // namespace

CritereStabilite critere_par_defaut(const Experience& experience) {
    return experience.echelle(Calibre::calibre_2).unite() == "mS/cm" ? critere_conductivite
                                                                     : critere_ph;
}

PratiqueMesures::PratiqueMesures(const Experience& experience)
    : experience_(experience)
    , critere_(critere_par_defaut(experience)) {
    serie_.definir_reglages_incertitudes(reglages_par_defaut(experience_));
}

std::string PratiqueMesures::conseil() const {
    return conseils_visibles_ ? conseil_titrage(experience_, serie_) : std::string();
}

bool PratiqueMesures::permet(ActionMesures action) const {
    switch (action) {
    case ActionMesures::effacer_equivalence:
        return serie_.equivalence() || serie_.tangentes() || serie_.tangente_seule();
    case ActionMesures::retirer_correction:
        return serie_.volume_initial().has_value();
    case ActionMesures::voir_la_classe:
        return !autres_.empty() || !illisibles_.empty();
    }
    return false;
}

IssueAnalyse PratiqueMesures::rechercher_equivalence() {
    const LecturesSaturees::SansSaturees mesures = serie_.points_pour(Analyse::equivalence);
    const auto resultat = trouver_equivalence(experience_.methode_equivalence(), mesures.points);
    if (const auto* refus = std::get_if<RefusEquivalence>(&resultat)) {
        return AnalyseRefusee{avec_mesures_ecartees(refus->raison, mesures.ecartees)};
    }
    const auto& equivalence = std::get<ResultatEquivalence>(resultat);
    serie_.stocker_equivalence(equivalence);
    std::string texte =
        std::visit([](const auto& trouvee) { return texte_equivalence(trouvee); }, equivalence);
    if (serie_.volume_initial()) {
        texte += "\n\n" + texte_valeurs_corrigees(*serie_.volume_initial());
    }
    return AnalyseFaite{avec_mesures_ecartees(std::move(texte), mesures.ecartees)};
}

IssueAnalyse PratiqueMesures::methode_tangentes() {
    const LecturesSaturees::SansSaturees mesures = serie_.points_pour(Analyse::equivalence);
    const auto resultat = equivalence_tangentes(mesures.points);
    if (const auto* refus = std::get_if<RefusTangentes>(&resultat)) {
        return AnalyseRefusee{avec_mesures_ecartees(texte_refus(*refus), mesures.ecartees)};
    }
    const auto& tangentes = std::get<EquivalenceTangentes>(resultat);
    serie_.stocker_tangentes(tangentes);
    std::string resume = texte_equivalence(tangentes);
    if (serie_.equivalence()) {
        if (const auto* derivee = std::get_if<EquivalenceDerivee>(&*serie_.equivalence())) {
            resume +=
                "\n\n" + texte_comparaison_methodes(derivee->v_e, tangentes.v_e,
                                                    pas_autour(mesures.points, tangentes.v_e));
        }
    }
    return AnalyseFaite{avec_mesures_ecartees(std::move(resume), mesures.ecartees)};
}

// The tangent touches where the pointer is, the other follows at the same slope; where the other
// side has no point as flat, that tangent alone, and no V_E.
bool PratiqueMesures::deplacer_tangente(double abscisse) {
    if (!serie_.tangentes() && !serie_.tangente_seule()) {
        return false;
    }
    const std::vector<PointMesure> points = serie_.points_pour(Analyse::equivalence).points;
    const auto extremes = abscisses_extremes(points);
    if (!extremes || !std::isfinite(abscisse)) {
        return false;
    }
    // Past either end of the curve the point stops at that end, as it would on paper.
    const double sur_la_courbe = std::clamp(abscisse, extremes->first, extremes->second);
    const auto resultat = equivalence_tangentes(points, sur_la_courbe);
    if (const auto* tangentes = std::get_if<EquivalenceTangentes>(&resultat)) {
        serie_.stocker_tangentes(*tangentes);
        return true;
    }
    if (const auto* seule = std::get_if<TangenteSansParallele>(&resultat)) {
        serie_.stocker_tangente_seule(*seule);
        return true;
    }
    return false;
}

void PratiqueMesures::comparer(const std::string& chemin, const std::string& nom,
                               std::variant<std::vector<PointMesure>, std::string> lecture) {
    std::erase_if(illisibles_,
                  [&](const FichierNonLu& fichier) { return fichier.chemin == chemin; });
    const auto deja = std::find_if(autres_.begin(), autres_.end(),
                                   [&](const SerieEnregistree& s) { return s.chemin == chemin; });
    if (auto* points = std::get_if<std::vector<PointMesure>>(&lecture)) {
        if (deja != autres_.end()) {
            deja->points = std::move(*points);
        } else {
            autres_.push_back({chemin, nom, std::move(*points)});
        }
        return;
    }
    if (deja != autres_.end()) {
        autres_.erase(deja);
    }
    illisibles_.push_back({chemin, nom, std::get<std::string>(lecture)});
}

void PratiqueMesures::suivre(const std::string& dossier, const ReleveDossierClasse& releve) {
    const std::string prefixe = dossier + "/";
    std::vector<std::string> suivis;
    for (const FichierSuivi& fichier : releve.fichiers) {
        suivis.push_back(prefixe + fichier.nom);
        comparer(suivis.back(), nom_binome_du_fichier(fichier.nom), fichier.lecture);
    }
    const auto parti = [&](const std::string& chemin) {
        return chemin.starts_with(prefixe) &&
               chemin.find('/', prefixe.size()) == std::string::npos &&
               std::find(suivis.begin(), suivis.end(), chemin) == suivis.end();
    };
    std::erase_if(autres_, [&](const SerieEnregistree& serie) { return parti(serie.chemin); });
    std::erase_if(illisibles_, [&](const FichierNonLu& fichier) { return parti(fichier.chemin); });
}

void PratiqueMesures::effacer_autres_series() {
    autres_.clear();
    illisibles_.clear();
}

void PratiqueMesures::compter_fenetre(bool comptee) {
    if (comptee != fenetre_comptee()) {
        fenetre_comptee_ = comptee;
    }
}

TableauClasse PratiqueMesures::tableau_classe(bool avec_incertitudes) const {
    std::vector<SerieNommee> autres;
    for (const SerieEnregistree& serie : autres_) {
        autres.push_back({serie.nom, serie.points});
    }
    const SerieNommee fenetre{"Cette fenêtre", serie_.donnees(), serie_.lectures_saturees()};
    std::optional<IncertitudesClasse> incertitudes;
    if (avec_incertitudes) {
        const IncertitudesTypeB type_b =
            incertitudes_type_b(serie_.reglages_incertitudes(), echelle());
        incertitudes = IncertitudesClasse{
            {type_b.u_lecture_absolue, type_b.u_lecture_relative, type_b.u_volume},
            std::min(serie_.reglages_incertitudes().tirages, tirages_max_par_fichier)};
    }
    TableauClasse tableau = melvorin::tableau_classe(
        experience_, fenetre, autres, serie_.volume_initial(), fenetre_comptee(), incertitudes);
    for (const FichierNonLu& fichier : illisibles_) {
        tableau.non_lus.emplace_back(fichier.nom, fichier.raison);
    }
    return tableau;
}

Echelle PratiqueMesures::echelle() const {
    const Echelle nominale = experience_.echelle(serie_.calibre());
    const auto etalonnage = etalonnage_applique();
    return etalonnage ? nominale.corrigee(etalonnage->correction) : nominale;
}

void PratiqueMesures::choisir_etalonnages(const EtalonnagesPoste& etalonnages) {
    etalonnages_ = etalonnages;
}

std::optional<EtalonnageApplique> PratiqueMesures::etalonnage_applique() const {
    return etalonnage_sur(etalonnages_, experience_.echelle(serie_.calibre()));
}

std::string PratiqueMesures::ligne_etalonnage(std::int64_t maintenant,
                                              double validite_jours) const {
    return melvorin::ligne_etalonnage(etalonnage_applique(), serie_.etalonnage(),
                                      !serie_.donnees().empty(), maintenant, validite_jours);
}

SceneGraphe PratiqueMesures::scene() const {
    VueGraphe vue;
    vue.derivee_visible = derivee_visible_;
    for (const SerieEnregistree& serie : autres_) {
        vue.autres.push_back({serie.nom, serie.points});
    }
    return construire_scene(experience_, serie_, vue);
}

EtatRecupere PratiqueMesures::etat_seance(std::int64_t horodatage) const {
    return etat_de_seance(experience_, serie_,
                          VueSeance{derivee_visible_, autres_, illisibles_, fenetre_comptee_},
                          horodatage);
}

ContenuCompteRendu PratiqueMesures::compte_rendu(MomentCompteRendu moment) const {
    return contenu_compte_rendu(experience_, serie_, moment);
}

void PratiqueMesures::montrer(const VueSeance& vue) {
    derivee_visible_ = vue.derivee;
    fenetre_comptee_ = vue.fenetre_comptee;
    autres_ = vue.comparees;
    illisibles_ = vue.non_lus;
}

} // namespace melvorin
