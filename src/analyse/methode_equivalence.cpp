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
    // The nearest measured volumes strictly below and above, and whether `volume` is one.
    double avant = -INFINITY;
    double apres = INFINITY;
    bool mesure = false;
    for (const PointMesure& point : points) {
        if (!std::isfinite(point.abscisse)) {
            continue;
        }
        if (point.abscisse < volume) {
            avant = std::max(avant, point.abscisse);
        } else if (point.abscisse > volume) {
            apres = std::min(apres, point.abscisse);
        } else {
            mesure = true;
        }
    }
    if (!mesure) {
        return std::isfinite(avant) && std::isfinite(apres) ? apres - avant : 0.0;
    }
    // On a measured volume the readings that bracket it are those on either side: the larger
    // of the two steps, so that V_E a hair to either side gives no larger step than this.
    const double pas_avant = std::isfinite(avant) ? volume - avant : 0.0;
    const double pas_apres = std::isfinite(apres) ? apres - volume : 0.0;
    return std::max(pas_avant, pas_apres);
}

} // namespace melvorin
