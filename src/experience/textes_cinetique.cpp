/*
 * Turns a fitted rate law, a half-reaction time read on the curve and a value with its unit into
 * French text; each function works from its arguments alone, and the law tested in each place
 * picks the formula, the symbol k or k′ and the t½ relation together.
 */
#include "experience/textes_cinetique.h"

#include "analyse/ecriture_resultat.h"
#include "common/texte_nombre.h"

namespace melvorin {
namespace {

// Anything but the first order is named "Ordre 2", so a third law would need its own case here and
// in the tests on the law below.
std::string nom_loi(LoiCinetique loi) {
    return loi == LoiCinetique::premier_ordre ? "Ordre 1" : "Ordre 2";
}

std::string unite_de(const Experience& experience) {
    return std::string(experience.ordonnee.unite);
}

} // namespace

std::vector<std::string> lignes_ajustement(const AjustementCinetique& ajustement,
                                           const Experience& experience) {
    const bool ordre_1 = ajustement.loi == LoiCinetique::premier_ordre;
    const std::string unite = unite_de(experience);
    // k′ is in s⁻¹ for the second order too, since k′·t is added to 1. With 0.001 s⁻¹, t½ is about
    // 693 s for order 1 and 1000 s for order 2.
    return {
        nom_loi(ajustement.loi) +
            (ordre_1 ? " : y = y∞ + (y₀ − y∞)·e^(−k·t)" : " : y = y∞ + (y₀ − y∞) / (1 + k′·t)"),
        texte_resultat(ordre_1 ? "k" : "k′", ajustement.k, ajustement.u_k, "s⁻¹"),
        texte_resultat("t½", ajustement.t_demi, ajustement.u_t_demi, "s") +
            (ordre_1 ? " (t½ = ln 2 / k)" : " (t½ = 1 / k′)"),
        texte_resultat("y∞", ajustement.y_infini, ajustement.u_y_infini, unite),
        "χ² réduit : " + formater_2f(ajustement.chi2_reduit) + " sur " +
            std::to_string(ajustement.n) + " mesures",
    };
}

std::string texte_valeur_unite(double valeur, std::string_view unite) {
    // An empty unit also drops the space before it.
    return formater_g(valeur) + (unite.empty() ? "" : " " + std::string(unite));
}

std::string ligne_demi_reaction_lue(const DemiReactionLue& lue, const Experience& experience) {
    return "t½ lu sur la courbe : " + formater_g(lue.t_demi) +
           " s (y½ = " + texte_valeur_unite(lue.y_demi, experience.ordonnee.unite) + ")";
}

std::string legende_modele(const AjustementCinetique& ajustement) {
    return nom_loi(ajustement.loi) +
           (ajustement.loi == LoiCinetique::premier_ordre ? " : k = " : " : k′ = ") +
           formater_g(ajustement.k) + " s⁻¹";
}

} // namespace melvorin
