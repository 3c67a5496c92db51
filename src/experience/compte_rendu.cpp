#include "experience/compte_rendu.h"

#include "analyse/lectures_saturees.h"
#include "analyse/methode_equivalence.h"
#include "analyse/textes_analyse.h"
#include "common/texte_nombre.h"
#include "experience/scene_graphe.h"
#include "experience/textes_incertitudes.h"

#include <cstdio>

namespace melvorin {
namespace {

// A box's text as paragraphs: its lines, blank ones left out (the page spaces them itself).
std::vector<std::string> paragraphes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        if (fin > debut) {
            lignes.push_back(texte.substr(debut, fin - debut));
        }
        debut = fin + 1;
    }
    return lignes;
}

void ajouter(std::vector<std::string>& lignes, const std::string& texte) {
    for (std::string& ligne : paragraphes(texte)) {
        lignes.push_back(std::move(ligne));
    }
}

std::string nombre_de_mesures(std::size_t nombre) {
    return std::to_string(nombre) + (nombre > 1 ? " mesures" : " mesure");
}

ResultatCompteRendu resultat_droite(const ModeleRegression& modele, std::size_t points) {
    ResultatCompteRendu resultat{titre_resultat_regression, {}};
    resultat.lignes.push_back(
        "Méthode : régression linéaire par les moindres carrés, droite passant par l'origine, "
        "sur " +
        nombre_de_mesures(points) + ".");
    ajouter(resultat.lignes, texte_regression(modele));
    return resultat;
}

ResultatCompteRendu resultat_interpolations(const std::vector<InterpolationFaite>& faites) {
    ResultatCompteRendu resultat{"Interpolation", {}};
    resultat.lignes.push_back("Méthode : concentration lue sur la droite d'étalonnage, "
                              "Concentration = Conductivité / K.");
    for (const InterpolationFaite& faite : faites) {
        std::string ligne;
        for (const std::string& morceau :
             paragraphes(texte_interpolation(faite.conductivite, faite.concentration))) {
            ligne += (ligne.empty() ? "" : " ") + morceau;
        }
        resultat.lignes.push_back(std::move(ligne));
    }
    return resultat;
}

// The method's own result, with what it worked on (`mesures`, the series' analysable points):
// how many readings, the dilution correction and the saturated readings left out.
ResultatCompteRendu resultat_equivalence(const ResultatEquivalence& equivalence,
                                         const SerieMesures& serie,
                                         const LecturesSaturees::SansSaturees& mesures) {
    ResultatCompteRendu resultat;
    if (const auto* deux_droites = std::get_if<EquivalenceDeuxDroites>(&equivalence)) {
        resultat.titre = "Équivalence (méthode des deux droites)";
        resultat.lignes.push_back("Méthode : une droite ajustée par les moindres carrés de "
                                  "chaque côté de l'équivalence, sur " +
                                  nombre_de_mesures(mesures.points.size()) + ".");
        if (serie.volume_initial()) {
            resultat.lignes.push_back(
                "Conductivités corrigées de la dilution : σ × (V₀ + V) / V₀, avec V₀ = " +
                formater_g(*serie.volume_initial()) + " mL.");
        }
        ajouter(resultat.lignes, texte_equivalence(*deux_droites));
    } else {
        resultat.titre = "Équivalence (méthode de la dérivée)";
        resultat.lignes.push_back("Méthode : maximum de la dérivée dpH/dV, sur " +
                                  nombre_de_mesures(mesures.points.size()) + ".");
        ajouter(resultat.lignes, texte_equivalence(std::get<EquivalenceDerivee>(equivalence)));
    }
    if (mesures.ecartees > 0) {
        resultat.lignes.push_back(texte_mesures_ecartees(mesures.ecartees));
    }
    return resultat;
}

ResultatCompteRendu resultat_tangentes(const EquivalenceTangentes& tangentes,
                                       const SerieMesures& serie,
                                       const LecturesSaturees::SansSaturees& mesures) {
    ResultatCompteRendu resultat{"Équivalence (méthode des tangentes)", {}};
    resultat.lignes.push_back("Méthode : deux tangentes parallèles de part et d'autre du saut, "
                              "sur " +
                              nombre_de_mesures(mesures.points.size()) + ".");
    ajouter(resultat.lignes, texte_construction_tangentes(tangentes));
    if (serie.equivalence()) {
        if (const auto* derivee = std::get_if<EquivalenceDerivee>(&*serie.equivalence())) {
            ajouter(resultat.lignes,
                    texte_comparaison_methodes(derivee->v_e, tangentes.v_e,
                                               pas_autour(mesures.points, tangentes.v_e)));
        }
    }
    return resultat;
}

std::string deux_chiffres_entiers(int valeur) {
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%02d", valeur);
    return tampon;
}

struct PointsMarques {
    std::size_t saturees = 0;
    std::size_t non_stabilisees = 0;
};

// The table of points, each saturated or unsettled reading marked; gives how many were.
PointsMarques ecrire_tableau(ContenuCompteRendu& contenu, const SerieMesures& serie) {
    contenu.lignes.reserve(serie.donnees().size());
    PointsMarques marques;
    for (const PointMesure& point : serie.donnees()) {
        const bool saturee = serie.lectures_saturees().contient(point);
        const bool non_stabilisee = serie.lectures_non_stabilisees().contient(point);
        marques.saturees += saturee ? 1 : 0;
        marques.non_stabilisees += non_stabilisee ? 1 : 0;
        contenu.lignes.push_back({avec_virgules_decimales(formater_g(point.abscisse)),
                                  avec_virgules_decimales(formater_g(point.ordonnee)) +
                                      (saturee ? marque_saturee : "") +
                                      (non_stabilisee ? marque_non_stabilisee : "")});
    }
    return marques;
}

// The calibration line with the saturated standards in its fit (as the plot says it beside the
// line), and the unknowns read on it.
void ajouter_droite(std::vector<ResultatCompteRendu>& resultats, const SerieMesures& serie) {
    resultats.push_back(resultat_droite(*serie.modele_regression(), serie.donnees().size()));
    const std::string avertissement = avertissement_regression(serie);
    if (!avertissement.empty()) {
        resultats.back().lignes.push_back(avertissement + ".");
    }
    if (!serie.interpolations().empty()) {
        resultats.push_back(resultat_interpolations(serie.interpolations()));
    }
}

void ajouter_incertitudes(std::vector<ResultatCompteRendu>& resultats, const Experience& experience,
                          const BilanIncertitudes& bilan) {
    const auto* etalonnage = std::get_if<BilanEtalonnage>(&bilan.resultats);
    const auto* droite =
        etalonnage ? std::get_if<IncertitudeDroiteOrigine>(&etalonnage->droite) : nullptr;
    for (const BlocResultats& bloc : blocs_resultats(experience, bilan, true)) {
        ResultatCompteRendu resultat{bloc.titre, bloc.lignes, std::nullopt, bloc.grandeur, {}};
        if (bloc.tirages) {
            resultat.tirages = *bloc.tirages;
        }
        if (bloc.residus && droite) {
            resultat.residus = droite->residus;
        }
        resultats.push_back(std::move(resultat));
    }
}

// What the table's mark means, and what the analyses made of the marked readings.
ResultatCompteRendu explication_saturees(const Experience& experience) {
    const std::string usage = analyse_du_resultat(experience) == Analyse::droite_etalonnage
                                  ? "gardée dans la droite d'étalonnage et ses incertitudes, "
                                    "comme le signale l'avertissement en rouge"
                                  : "laissée de côté par les méthodes de l'équivalence et par les "
                                    "incertitudes";
    return {"Mesures saturées",
            {std::string("Dans le tableau,") + marque_saturee +
             " marque une mesure saturée, hors de l'échelle de l'appareil : une borne et non "
             "une valeur, " +
             usage + "."}};
}

ResultatCompteRendu explication_non_stabilisees() {
    return {"Mesures prises avant d'être stables",
            {std::string("Dans le tableau,") + marque_non_stabilisee +
             " marque une mesure prise à la fin de l'attente, avant que la lecture ne soit "
             "stable : une valeur moins sûre que les autres, gardée par les méthodes."}};
}

} // namespace

namespace {

// The calibration of the chain the points were read through, and the u it adds to each reading.
ResultatCompteRendu resultat_etalonnage(const EtalonnageApplique& etalonnage) {
    return {"Étalonnage de la chaîne de mesure",
            {texte_etalonnage(etalonnage, false),
             "Incertitude-type qu'il ajoute à chaque lecture (comprise dans les incertitudes) : " +
                 texte_u_etalonnage(etalonnage) + "."}};
}

} // namespace

ContenuCompteRendu contenu_compte_rendu(const Experience& experience, const SerieMesures& serie,
                                        MomentCompteRendu moment) {
    ContenuCompteRendu contenu;
    contenu.titre = std::string(experience.titre_fenetre);
    contenu.date = deux_chiffres_entiers(moment.jour) + "/" + deux_chiffres_entiers(moment.mois) +
                   "/" + std::to_string(moment.annee) + " à " +
                   deux_chiffres_entiers(moment.heure) + ":" + deux_chiffres_entiers(moment.minute);
    contenu.entete_abscisse = std::string(experience.xlabel);
    contenu.entete_ordonnee = std::string(experience.ylabel);
    const PointsMarques marques = ecrire_tableau(contenu, serie);

    std::vector<ResultatCompteRendu>& resultats = contenu.resultats;
    if (serie.modele_regression()) {
        ajouter_droite(resultats, serie);
    }
    const LecturesSaturees::SansSaturees mesures = serie.points_pour(Analyse::equivalence);
    if (serie.equivalence()) {
        resultats.push_back(resultat_equivalence(*serie.equivalence(), serie, mesures));
    }
    if (serie.tangentes()) {
        resultats.push_back(resultat_tangentes(*serie.tangentes(), serie, mesures));
    } else if (serie.tangente_seule()) {
        resultats.push_back({"Équivalence (méthode des tangentes)",
                             {"Une seule tangente tracée, au point de contact placé à " +
                              formater_2f(serie.tangente_seule()->contact.abscisse) +
                              " mL : aucune tangente de même pente sur l'autre branche. V_E "
                              "n'est pas donné par cette construction."}});
    }
    if (serie.incertitudes() && experience.analyses.chaine_incertitudes) {
        ajouter_incertitudes(resultats, experience, *serie.incertitudes());
    }
    if (serie.etalonnage()) {
        resultats.push_back(resultat_etalonnage(*serie.etalonnage()));
    }
    if (marques.saturees > 0) {
        resultats.push_back(explication_saturees(experience));
    }
    if (marques.non_stabilisees > 0) {
        resultats.push_back(explication_non_stabilisees());
    }
    for (ResultatCompteRendu& resultat : resultats) {
        for (std::string& ligne : resultat.lignes) {
            ligne = avec_virgules_decimales(std::move(ligne));
        }
    }
    return contenu;
}

} // namespace melvorin
