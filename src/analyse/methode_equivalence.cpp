#include "analyse/methode_equivalence.h"

#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"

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

} // namespace melvorin
