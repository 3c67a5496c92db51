#include "experience/champs_incertitudes.h"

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
    if (nom == champs::reference_c || nom == champs::reference_c_a)
        return &r.reference;
    return nullptr;
}

} // namespace melvorin
