// The writer of session and recovery files, in the current version's form unless a test or the
// fuzzer asks for an earlier one.
#include "fichiers/format_recuperation.h"
#include "fichiers/recuperation.h"

namespace melvorin {

std::string ecrire_recuperation(const EtatRecupere& etat, int version) {
    std::string texte;
    texte.reserve(64 + 40 * etat.points.size());
    auto sortie = [&texte](std::string_view piece) { texte += piece; };
    format::Ecriture(sortie, version).tout(etat);
    return texte;
}

std::string ecrire_recuperation(const EtatRecupere& etat) {
    return ecrire_recuperation(etat, version_recuperation);
}

void ecrire_recuperation_par_morceaux(const EtatRecupere& etat,
                                      const std::function<void(std::string_view)>& sortie) {
    format::Ecriture(sortie, version_recuperation).tout(etat);
}

std::string ecrire_ajout_recuperation(PointMesure point, bool saturee, std::int64_t horodatage,
                                      std::size_t nombre_points_avant, int version,
                                      bool non_stabilisee) {
    return format::bloc_ajout(point, saturee, non_stabilisee, horodatage, nombre_points_avant,
                              version);
}

std::string ecrire_ajout_recuperation(PointMesure point, bool saturee, std::int64_t horodatage,
                                      std::size_t nombre_points_avant, bool non_stabilisee) {
    return format::bloc_ajout(point, saturee, non_stabilisee, horodatage, nombre_points_avant,
                              version_recuperation);
}

} // namespace melvorin
