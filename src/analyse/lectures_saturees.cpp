#include "analyse/lectures_saturees.h"

#include <bit>
#include <string>

namespace melvorin {

LecturesNotees::Cle LecturesNotees::cle(PointMesure point) {
    return {std::bit_cast<std::uint64_t>(point.abscisse),
            std::bit_cast<std::uint64_t>(point.ordonnee)};
}

void LecturesNotees::noter(PointMesure point) {
    cles_.insert(cle(point));
}

bool LecturesNotees::contient(PointMesure point) const {
    return !cles_.empty() && cles_.count(cle(point)) != 0;
}

LecturesNotees::SansSaturees
LecturesNotees::retirer_de(const std::vector<PointMesure>& donnees) const {
    SansSaturees resultat;
    resultat.points.reserve(donnees.size());
    for (const PointMesure& point : donnees) {
        if (contient(point)) {
            ++resultat.ecartees;
        } else {
            resultat.points.push_back(point);
        }
    }
    return resultat;
}

std::string texte_mesures_ecartees(std::size_t nombre) {
    if (nombre == 0) {
        return {};
    }
    const std::string compte = std::to_string(nombre);
    return nombre == 1 ? "1 mesure saturée (hors de l'échelle de l'appareil) a été laissée de "
                         "côté."
                       : compte + " mesures saturées (hors de l'échelle de l'appareil) ont été "
                                  "laissées de côté.";
}

} // namespace melvorin
