// What the plot's pointing label says of a reading at an edge of the instrument's scale, with
// the advice that can be followed there: another calibre when there is one, or none when the
// reading is beyond what the instrument measures.
#pragma once

#include "common/donnees_mesure.h"

#include <optional>
#include <string>
#include <vector>

namespace melvorin {

// `conductivite`: the window reads conductivities on the 2 and 20 mS/cm calibres (otherwise
// pH); `hors_echelle`: the reading was noted as saturated or out of the scale when it was taken.
// The calibre a saturated conductivity was read on shows in its value (2 or 20 mS/cm).
std::optional<std::string> texte_bord_echelle(PointMesure point, bool hors_echelle,
                                              bool conductivite);

// Beside the calibration line when saturated standards are in its fit (which keeps every reading
// as read): "1 mesure saturée est incluse dans la régression : refaites-la sur le calibre
// 20 mS/cm", with the advice that fits the calibre they were read on; nothing for none.
std::optional<std::string> texte_saturees_dans_regression(const std::vector<PointMesure>& saturees);

} // namespace melvorin
