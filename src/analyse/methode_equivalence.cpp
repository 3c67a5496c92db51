#include "analyse/methode_equivalence.h"

#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"

#include <algorithm>
#include <cmath>

namespace melvorin {

std::optional<double> volume_equivalence(MethodeEquivalence methode,
                                         const std::vector<PointMesure>& donnees) {
    switch (methode) {
    case MethodeEquivalence::deux_droites: {
        const auto resultat = equivalence_deux_droites(donnees);
        if (const auto* trouvee = std::get_if<EquivalenceDeuxDroites>(&resultat)) {
            return trouvee->v_e;
        }
        return std::nullopt;
    }
    case MethodeEquivalence::derivee: {
        const auto resultat = equivalence_derivee(donnees);
        if (const auto* trouvee = std::get_if<EquivalenceDerivee>(&resultat)) {
            return trouvee->v_e;
        }
        return std::nullopt;
    }
    case MethodeEquivalence::aucune:
        break;
    }
    return std::nullopt;
}

double pas_autour(const std::vector<PointMesure>& points, double volume) {
    double avant = -INFINITY;
    double apres = INFINITY;
    for (const PointMesure& point : points) {
        if (point.abscisse <= volume) {
            avant = std::max(avant, point.abscisse);
        }
        if (point.abscisse >= volume) {
            apres = std::min(apres, point.abscisse);
        }
    }
    return std::isfinite(avant) && std::isfinite(apres) ? apres - avant : 0.0;
}

} // namespace melvorin
