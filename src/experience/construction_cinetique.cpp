#include "experience/construction_cinetique.h"

#include "common/texte_nombre.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// A time as the label gives it: to the second from 100 s, three significant digits below; what a
// student reads on a plot ("400 s", "42.7 s").
std::string temps_lisible(double secondes) {
    if (!(std::abs(secondes) < 100)) {
        return formater_fixe(secondes, 0);
    }
    return formater_fixe(
        secondes,
        secondes == 0 ? 0 : std::max(0, 2 - int(std::floor(std::log10(std::abs(secondes))))));
}

} // namespace

EquivalenceScene construire_construction_cinetique(const AjustementCinetique& ajustement,
                                                   const std::optional<DemiReactionLue>& lue,
                                                   double debut, double fin) {
    EquivalenceScene construction;
    if (lue) {
        construction.droites.push_back({{debut, lue->y_demi}, {lue->t_demi, lue->y_demi}});
        construction.v_e = lue->t_demi;
        construction.etiquette = "t½ lu = " + temps_lisible(lue->t_demi) + " s";
    }
    construction.poignees = {{debut, ajustement.valeur(debut)}, {fin, ajustement.valeur(fin)}};
    return construction;
}

} // namespace melvorin
