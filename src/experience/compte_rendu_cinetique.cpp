#include "experience/compte_rendu_cinetique.h"

#include "analyse/ecriture_resultat.h"
#include "common/texte_nombre.h"
#include "experience/textes_cinetique.h"

namespace melvorin {
namespace {

std::string avec_unite(double valeur, std::string_view unite) {
    return formater_g(valeur) + (unite.empty() ? "" : " " + std::string(unite));
}

ResultatCompteRendu resultat_reglages(const SerieMesures& serie,
                                      const ReglagesCompteRenduSuivi& reglages) {
    const Experience& experience = experience_de(reglages.grandeur);
    ResultatCompteRendu resultat{"Réglages du suivi", {}};
    resultat.lignes = {
        "Grandeur suivie : " + std::string(texte_grandeur(reglages.grandeur)),
        "Période : une mesure toutes les " + formater_g(reglages.periode_s) + " s",
        "Durée prévue : " + (reglages.duree_s ? formater_g(*reglages.duree_s / 60) + " min"
                                              : std::string("jusqu'à l'arrêt")),
        reglages.seuil_depart
            ? "Départ : automatique, t = 0 à la première mesure qui s'écarte de plus de " +
                  avec_unite(*reglages.seuil_depart, experience.ordonnee.unite) +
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
        ResultatCompteRendu ordre_1 = resultat_loi(lois->ordre_1, experience);
        if (lois->tirages) {
            ordre_1.lignes.push_back(
                "Par Monte-Carlo (" + std::to_string(lois->tirages->acceptes) + " tirages) : " +
                texte_resultat("k", lois->ordre_1.k, lois->tirages->ecart_type, "s⁻¹"));
        }
        if (lois->lue) {
            ordre_1.lignes.push_back(ligne_demi_reaction_lue(*lois->lue, experience));
        }
        resultats.push_back(std::move(ordre_1));
        if (lois->ordre_2) {
            resultats.push_back(resultat_loi(*lois->ordre_2, experience));
        } else {
            resultats.push_back({"Loi d'ordre 2", {lois->refus_ordre_2}});
        }
        if (!lois->phrase.empty()) {
            resultats.push_back({"Comparaison des lois", {lois->phrase}});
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
