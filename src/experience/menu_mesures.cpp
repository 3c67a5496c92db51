#include "experience/menu_mesures.h"

#include "analyse/textes_analyse.h"
#include "experience/conseil_titrage.h"

namespace melvorin {
namespace {

using C = CommandeMesures;

EntreeMenu separateur() {
    return {std::nullopt, {}, false};
}

std::string avec_objet(std::string verbe, const std::optional<std::string>& objet) {
    return objet ? verbe + " " + *objet : verbe;
}

void entrees_point_et_historique(std::vector<EntreeMenu>& menu, const SerieMesures& serie,
                                 std::optional<std::size_t> point) {
    const bool sur_un_point = point && *point < serie.donnees().size();
    menu.push_back({C::supprimer_point,
                    sur_un_point ? "Supprimer ce point " + texte_point(serie.donnees()[*point])
                                 : "Supprimer ce point",
                    sur_un_point});
    menu.push_back({C::modifier_abscisse, "Modifier l'abscisse de ce point…", sur_un_point});
    menu.push_back(separateur());
    const auto quoi_annuler = serie.ce_qu_annuler();
    menu.push_back(
        {C::annuler, avec_objet("Annuler", quoi_annuler), quoi_annuler.has_value(), "Ctrl+Z"});
    const auto quoi_retablir = serie.ce_que_retablir();
    menu.push_back(
        {C::retablir, avec_objet("Rétablir", quoi_retablir), quoi_retablir.has_value(), "Ctrl+Y"});
}

// How the readings are taken, and the advice a titration gives.
void entrees_lecture(std::vector<EntreeMenu>& menu, const PratiqueMesures& pratique) {
    menu.push_back(separateur());
    menu.push_back({C::lecture_stabilisee, "Lecture stabilisée", true, "Ctrl+L",
                    pratique.lecture_stabilisee()});
    menu.push_back({C::critere_stabilite, "Critère de stabilité…"});
    menu.push_back({C::etalonner_chaine, "Étalonner la chaîne de mesure…"});
    menu.push_back({C::retirer_etalonnage, "Ne plus appliquer l'étalonnage",
                    pratique.etalonnage_applique().has_value()});
    if (conseil_possible(pratique.experience())) {
        menu.push_back({C::conseils_titrage,
                        "Conseils pendant le titrage",
                        true,
                        {},
                        pratique.conseils_visibles()});
    }
}

void entrees_analyses(std::vector<EntreeMenu>& menu, const PratiqueMesures& pratique) {
    const AnalysesOffertes& analyses = pratique.experience().analyses;
    if (analyses.equivalence != MethodeEquivalence::aucune) {
        menu.push_back(separateur());
        menu.push_back({C::rechercher_equivalence, "Rechercher l'équivalence"});
        if (analyses.tangentes) {
            menu.push_back({C::methode_tangentes, "Méthode des tangentes"});
        }
        menu.push_back({C::effacer_equivalence, "Effacer l'équivalence",
                        pratique.permet(ActionMesures::effacer_equivalence)});
    }
    if (analyses.correction_dilution) {
        menu.push_back({C::corriger_dilution, "Corriger la dilution…"});
        menu.push_back({C::retirer_correction, "Retirer la correction",
                        pratique.permet(ActionMesures::retirer_correction)});
    }
    if (analyses.derivee_tracee) {
        menu.push_back({C::afficher_derivee,
                        "Afficher la dérivée dpH/dV",
                        true,
                        {},
                        pratique.derivee_visible()});
    }
    if (analyses.equivalence == MethodeEquivalence::aucune) {
        menu.push_back(separateur());
    }
    menu.push_back(
        {C::incertitudes, "Résultats et incertitudes…", analyses.chaine_incertitudes, "Ctrl+I"});
}

void entrees_fichiers_et_vue(std::vector<EntreeMenu>& menu, const PratiqueMesures& pratique) {
    const bool classe = pratique.permet(ActionMesures::voir_la_classe);
    menu.push_back(separateur());
    menu.push_back({C::copier_graphique, "Copier le graphique"});
    menu.push_back({C::enregistrer_graphique, "Enregistrer le graphique…"});
    menu.push_back({C::compte_rendu, "Enregistrer le compte rendu (PDF)…"});
    menu.push_back({C::imprimer, "Imprimer…", true, "Ctrl+P"});
    menu.push_back({C::enregistrer_seance, "Enregistrer la séance…", true, "Ctrl+S"});
    menu.push_back({C::ouvrir_seance, "Ouvrir une séance…", true, "Ctrl+O"});
    menu.push_back({C::exporter_modelisation, "Exporter pour la modélisation…"});
    menu.push_back({C::ouvrir_points, "Ouvrir des points…"});
    menu.push_back({C::deposer_classe, "Déposer dans le dossier de la classe", true, "Ctrl+D"});
    const bool comparaison = pratique.experience().analyses.comparaison_classe;
    menu.push_back({C::comparer, "Comparer avec d'autres fichiers…", comparaison});
    menu.push_back({C::suivre_classe,
                    "Suivre le dossier de la classe",
                    comparaison,
                    {},
                    pratique.suit_le_dossier()});
    menu.push_back({C::resultats_classe, "Résultats de la classe…", classe});
    menu.push_back({C::effacer_autres_series, "Effacer les autres séries", classe});
    menu.push_back({C::dossier_classe, "Dossier de la classe…"});
    menu.push_back(separateur());
    menu.push_back({C::afficher_en_grand, "Afficher en grand", true, "F11"});
}

} // namespace

std::vector<EntreeMenu> menu_mesures(const PratiqueMesures& pratique,
                                     std::optional<std::size_t> point) {
    std::vector<EntreeMenu> menu;
    entrees_point_et_historique(menu, pratique.serie(), point);
    entrees_lecture(menu, pratique);
    entrees_analyses(menu, pratique);
    entrees_fichiers_et_vue(menu, pratique);
    return menu;
}

} // namespace melvorin
