/*
 * Chooses the French warning shown for a reading at the edge of the instrument's scale, and the
 * one for saturated readings kept in a regression. Both judge the calibre from the reading's value
 * alone, through one shared threshold, so their advice agrees. An empty result means that there is
 * nothing to report.
 */
#include "analyse/bords_echelle.h"

#include "common/echelle.h"
#include "common/echelles.h"

namespace melvorin {
namespace {

// A saturated conductivity is at the top of its calibre: about 2 or about 20 mS/cm.
bool lue_sur_le_calibre_2(PointMesure point) {
    return point.ordonnee < 2 * pleine_echelle_calibre_2;
}

} // namespace

std::optional<std::string> texte_bord_echelle(PointMesure point, bool hors_echelle,
                                              bool conductivite) {
    if (conductivite) {
        if (hors_echelle) {
            return lue_sur_le_calibre_2(point)
                       ? "mesure saturée : refaites-la sur le calibre 20 mS/cm"
                       : "mesure saturée : au-delà de 20 mS/cm, hors de l'échelle de l'appareil";
        }
        // A conductivity at the bottom of even the finest calibre.
        if (point.ordonnee >= 0 &&
            Echelle::du_calibre(Calibre::calibre_2).valeur_au_plancher(point.ordonnee)) {
            return "mesure sous la résolution du calibre (moins d'un pas du convertisseur)";
        }
        return std::nullopt;
    }
    if (!hors_echelle) {
        return std::nullopt;
    }
    // An off-scale reading lies at one end or the other, so comparing it with the middle of the
    // scale tells which.
    return 2 * point.ordonnee > pleine_echelle_ph
               ? "mesure saturée : pH 14 ou plus, hors de l'échelle de l'appareil"
               : "mesure hors de l'échelle de l'appareil : pH 0 ou moins";
}

// Expects readings already known to be saturated and does not check it. A single one above the
// smaller calibre changes the advice for the whole group, since measuring again on 20 mS/cm would
// not help that one.
std::optional<std::string>
texte_saturees_dans_regression(const std::vector<PointMesure>& saturees) {
    if (saturees.empty()) {
        return std::nullopt;
    }
    bool toutes_sur_2 = true;
    for (const PointMesure& point : saturees) {
        toutes_sur_2 = toutes_sur_2 && lue_sur_le_calibre_2(point);
    }
    const bool une = saturees.size() == 1;
    const std::string debut = une ? "1 mesure saturée est incluse dans la régression : "
                                  : std::to_string(saturees.size()) +
                                        " mesures saturées sont incluses dans la régression : ";
    if (toutes_sur_2) {
        return debut + (une ? "refaites-la" : "refaites-les") + " sur le calibre 20 mS/cm";
    }
    return debut + "au-delà de 20 mS/cm, hors de l'échelle de l'appareil, " +
           (une ? "retirez-la ou diluez l'étalon" : "retirez-les ou diluez les étalons");
}

} // namespace melvorin
