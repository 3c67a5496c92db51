/*
 * Links the fields of the uncertainty form to the inputs they fill, with the field's label as the
 * key. champs_de lists the labels for an experiment, valeur_de and optionnelle_de turn a label
 * into a pointer to its value, and lire_champs writes the typed texts through those pointers, then
 * has verifier_reglages judge the whole.
 */
#include "experience/champs_incertitudes.h"

#include "common/lecture_nombre.h"

#include <cmath>

namespace melvorin {

std::vector<std::string_view> champs_de(const Experience& experience) {
    if (experience.analyses.droite_origine) {
        return {champs::sigma, champs::precision, champs::tirages, champs::reference_c};
    }
    // A pH meter's accuracy is in pH, a conductimeter's in % of the reading.
    const std::string_view precision = experience.regle_calibre == RegleCalibre::echelle_ph
                                           ? champs::precision_ph
                                           : champs::precision;
    return {champs::v_a,
            champs::tolerance_pipette,
            champs::c_b,
            champs::u_c_b,
            champs::a,
            champs::b,
            champs::graduation_burette,
            champs::tolerance_burette,
            precision,
            champs::tirages,
            champs::reference_c_a};
}

// The pointer leads into `r` and is valid only as long as `r` is. The number of draws gives null,
// since it is not a double.
double* valeur_de(ReglagesIncertitudes& r, std::string_view nom) {
    if (nom == champs::precision)
        return &r.precision_appareil_pourcent;
    if (nom == champs::precision_ph)
        return &r.precision_appareil_absolue;
    if (nom == champs::graduation_burette)
        return &r.graduation_burette;
    if (nom == champs::tolerance_burette)
        return &r.tolerance_burette;
    if (nom == champs::v_a)
        return &r.v_a;
    if (nom == champs::tolerance_pipette)
        return &r.tolerance_pipette;
    if (nom == champs::c_b)
        return &r.c_b;
    if (nom == champs::u_c_b)
        return &r.u_relative_c_b_pourcent;
    if (nom == champs::a)
        return &r.a;
    if (nom == champs::b)
        return &r.b;
    return nullptr;
}

std::optional<double>* optionnelle_de(ReglagesIncertitudes& r, std::string_view nom) {
    if (nom == champs::sigma)
        return &r.sigma_inconnue;
    // Both reference labels lead to the same value; champs_de lists only one of them per
    // experiment.
    if (nom == champs::reference_c || nom == champs::reference_c_a)
        return &r.reference;
    return nullptr;
}

std::variant<ReglagesIncertitudes, std::string> lire_champs(const Experience& experience,
                                                            ReglagesIncertitudes reglages,
                                                            const std::vector<ChampTape>& champs) {
    const auto refus = [](std::string_view nom, std::string_view raison) {
        return "« " + std::string(nom) + " » : " + std::string(raison);
    };
    // `reglages` is a copy, so a refusal leaves the caller's inputs untouched, and a field not in
    // the list keeps its earlier value.
    for (const ChampTape& champ : champs) {
        auto* optionnelle = optionnelle_de(reglages, champ.nom);
        // Clearing an optional field removes its earlier value; an empty text in another field
        // goes on to the number reading.
        if (optionnelle && champ.texte.empty()) {
            optionnelle->reset();
            continue;
        }
        const std::optional<double> valeur = lire_nombre_a_virgule(champ.texte);
        if (!valeur || !std::isfinite(*valeur)) {
            return refus(champ.nom, "ce n'est pas un nombre.");
        }
        // A name found by neither lookup is taken for the number of draws, so a new field needs an
        // entry in one of them. The bound of 1e9 precedes the conversion to an integer: 500.5 is
        // refused here, while 50 passes and is refused by verifier_reglages for its range.
        if (double* place = valeur_de(reglages, champ.nom)) {
            *place = *valeur;
        } else if (optionnelle) {
            *optionnelle = *valeur;
        } else if (*valeur != std::floor(*valeur) || *valeur < 0 || *valeur > 1e9) {
            return refus(champ.nom, "un nombre entier de tirages.");
        } else {
            reglages.tirages = std::size_t(*valeur);
        }
    }
    if (const auto erreur = verifier_reglages(experience, reglages)) {
        return refus(erreur->champ, erreur->raison);
    }
    return reglages;
}

} // namespace melvorin
