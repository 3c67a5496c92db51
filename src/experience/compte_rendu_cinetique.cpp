#include "experience/compte_rendu_cinetique.h"

#include "analyse/ecriture_resultat.h"
#include "common/texte_nombre.h"
#include "experience/textes_cinetique.h"

#include <algorithm>

namespace melvorin {
namespace {

// The median gap between consecutive readings, in s.
double ecart_median_s(const std::vector<PointMesure>& points) {
    std::vector<double> ecarts;
    for (std::size_t i = 1; i < points.size(); ++i) {
        ecarts.push_back(points[i].abscisse - points[i - 1].abscisse);
    }
    std::nth_element(ecarts.begin(), ecarts.begin() + std::ptrdiff_t(ecarts.size() / 2),
                     ecarts.end());
    return ecarts[ecarts.size() / 2];
}

// "Période : une mesure toutes les 2 s", or the periods in the order the run used them; for
// readings opened from a file, the gap they have.
std::string texte_periodes(const ReglagesCompteRenduSuivi& reglages,
                           const std::vector<PointMesure>& points) {
    if (reglages.depuis_fichier && points.size() >= 2) {
        return "Période : mesures ouvertes d'un fichier, une toutes les " +
               formater_g(ecart_median_s(points)) + " s (écart médian)";
    }
    if (reglages.periodes.size() <= 1) {
        return "Période : une mesure toutes les " +
               formater_g(reglages.periodes.empty() ? reglages.periode_s
                                                    : reglages.periodes.front()) +
               " s";
    }
    std::string texte =
        "Période : une mesure toutes les " + formater_g(reglages.periodes[0]) + " s";
    for (std::size_t i = 1; i < reglages.periodes.size(); ++i) {
        texte += ", puis toutes les " + formater_g(reglages.periodes[i]) + " s";
    }
    return texte + " après une reprise";
}

ResultatCompteRendu resultat_reglages(const SerieMesures& serie,
                                      const ReglagesCompteRenduSuivi& reglages) {
    const Experience& experience = experience_de(reglages.grandeur);
    ResultatCompteRendu resultat{"Réglages du suivi", {}};
    resultat.lignes = {
        "Grandeur suivie : " + std::string(texte_grandeur(reglages.grandeur)),
        texte_periodes(reglages, serie.donnees()),
        "Durée prévue : " + (reglages.duree_s ? formater_g(*reglages.duree_s / 60) + " min"
                                              : std::string("jusqu'à l'arrêt")),
        reglages.seuil_depart
            ? "Départ : automatique, t = 0 à la première mesure qui s'écarte de plus de " +
                  texte_valeur_unite(*reglages.seuil_depart, experience.ordonnee.unite) +
                  " de la première ; les mesures des 10 s d'avant sont aux temps négatifs"
            : std::string("Départ : t = 0 au moment du mélange"),
        "Mesures : " + std::to_string(serie.donnees().size()),
    };
    return resultat;
}

ResultatCompteRendu resultat_loi(const AjustementCinetique& ajustement,
                                 const Experience& experience) {
    const bool ordre_1 = ajustement.loi == LoiCinetique::premier_ordre;
    ResultatCompteRendu resultat{ordre_1 ? "Loi d'ordre 1" : "Loi d'ordre 2", {}};
    resultat.lignes.push_back(
        "Méthode : moindres carrés non linéaires (Levenberg–Marquardt), chaque mesure pondérée "
        "par son incertitude-type ; incertitudes tirées de la covariance, mises à l'échelle des "
        "résidus.");
    for (const std::string& ligne : lignes_ajustement(ajustement, experience)) {
        resultat.lignes.push_back(ligne);
    }
    resultat.residus = ajustement.residus;
    resultat.legende_residus = legende_residus_de(ajustement.loi, experience);
    return resultat;
}

} // namespace

LegendeResidus legende_residus_de(LoiCinetique loi, const Experience& experience) {
    return {loi == LoiCinetique::premier_ordre ? "de l'ordre 1" : "de l'ordre 2",
            std::string(experience.ordonnee.unite), "t (s)"};
}

ContenuCompteRendu contenu_compte_rendu_cinetique(const SerieMesures& serie,
                                                  const ReglagesCompteRenduSuivi& reglages,
                                                  const std::optional<LoisAjustees>& lois,
                                                  MomentCompteRendu moment) {
    const Experience& experience = experience_de(reglages.grandeur);
    ContenuCompteRendu contenu = contenu_compte_rendu(experience, serie, moment);
    if (!reglages.titre.empty()) {
        contenu.titre += " — " + reglages.titre;
    }
    std::vector<ResultatCompteRendu> resultats{resultat_reglages(serie, reglages)};
    if (lois) {
        resultats.front().lignes.push_back(ligne_fenetre_ajustee(*lois));
        for (std::string& tenue : lignes_valeurs_tenues(lois->ordre_1.mesurees, experience)) {
            resultats.front().lignes.push_back(std::move(tenue));
        }
        for (const LoiCinetique loi : {LoiCinetique::premier_ordre, LoiCinetique::second_ordre}) {
            const AjustementCinetique* ajustement =
                loi == LoiCinetique::premier_ordre ? &lois->ordre_1
                                                   : (lois->ordre_2 ? &*lois->ordre_2 : nullptr);
            if (!ajustement) {
                resultats.push_back({"Loi d'ordre 2", {lois->refus_ordre_2}});
                continue;
            }
            ResultatCompteRendu resultat = resultat_loi(*ajustement, experience);
            // What was read and drawn from the retained law goes under it.
            if (loi == lois->retenu().loi) {
                if (lois->tirages) {
                    resultat.lignes.push_back(ligne_tirages(*ajustement, *lois->tirages));
                }
                resultat.lignes.push_back(lois->lue
                                              ? ligne_demi_reaction_lue(*lois->lue, experience)
                                              : lois->demi_non_lue);
            }
            resultats.push_back(std::move(resultat));
        }
        if (!lois->phrase.empty()) {
            resultats.push_back({"Comparaison des lois", {lois->phrase}});
        }
        if (!lois->avertissements.empty()) {
            resultats.push_back({"À vérifier", lois->avertissements});
        }
    }
    for (ResultatCompteRendu& resultat : resultats) {
        for (std::string& ligne : resultat.lignes) {
            ligne = avec_virgules_decimales(std::move(ligne));
        }
    }
    // The settings and the laws first; the general report's own results (the saturated readings'
    // explanation) after them.
    for (ResultatCompteRendu& resultat : contenu.resultats) {
        resultats.push_back(std::move(resultat));
    }
    contenu.resultats = std::move(resultats);
    return contenu;
}

} // namespace melvorin
