#include "analyse/methode_equivalence.h"

#include "analyse/textes_analyse.h"

#include <algorithm>
#include <cmath>

namespace melvorin {

namespace {

// A method's own result, as the common one: its equivalence, or its refusal's text.
template <typename Trouvee, typename Refus>
std::variant<ResultatEquivalence, RefusEquivalence>
en_resultat(const std::variant<Trouvee, Refus>& resultat) {
    if (const auto* refus = std::get_if<Refus>(&resultat)) {
        return RefusEquivalence{texte_refus(*refus)};
    }
    return ResultatEquivalence(std::get<Trouvee>(resultat));
}

} // namespace

std::variant<ResultatEquivalence, RefusEquivalence>
trouver_equivalence(MethodeEquivalence methode, const std::vector<PointMesure>& donnees) {
    switch (methode) {
    case MethodeEquivalence::deux_droites:
        return en_resultat(equivalence_deux_droites(donnees));
    case MethodeEquivalence::derivee:
        return en_resultat(equivalence_derivee(donnees));
    case MethodeEquivalence::aucune:
        break;
    }
    return RefusEquivalence{"Aucune méthode ne s'applique à cette expérience."};
}

double volume_de(const ResultatEquivalence& equivalence) {
    return std::visit([](const auto& trouvee) { return trouvee.v_e; }, equivalence);
}

std::optional<double> volume_equivalence(MethodeEquivalence methode,
                                         const std::vector<PointMesure>& donnees) {
    const auto resultat = trouver_equivalence(methode, donnees);
    if (const auto* trouvee = std::get_if<ResultatEquivalence>(&resultat)) {
        return volume_de(*trouvee);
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
