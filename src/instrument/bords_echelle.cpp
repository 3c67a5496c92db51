#include "instrument/bords_echelle.h"

#include "instrument/echelles.h"

namespace melvorin {

std::optional<std::string> texte_bord_echelle(PointMesure point, bool hors_echelle,
                                              bool conductivite) {
    if (conductivite) {
        if (hors_echelle) {
            // Halfway between the two full scales in the converter's terms: a reading saturated
            // on calibre 2 is about 2 mS/cm, one on calibre 20 about 20.
            return point.ordonnee < 2 * pleine_echelle_calibre_2
                       ? "mesure saturée : refaites-la sur le calibre 20 mS/cm"
                       : "mesure saturée : au-delà de 20 mS/cm, hors de l'échelle de l'appareil";
        }
        // A conductivity at the bottom of even the finest calibre.
        if (point.ordonnee >= 0 && mesure_au_plancher(point.ordonnee, pleine_echelle_calibre_2)) {
            return "mesure sous la résolution du calibre (moins d'un pas du convertisseur)";
        }
        return std::nullopt;
    }
    if (!hors_echelle) {
        return std::nullopt;
    }
    return 2 * point.ordonnee > pleine_echelle_ph
               ? "mesure saturée : pH 14 ou plus, hors de l'échelle de l'appareil"
               : "mesure hors de l'échelle de l'appareil : pH 0 ou moins";
}

} // namespace melvorin
