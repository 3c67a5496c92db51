// What the plot's pointing label says of a reading at an edge of the instrument's scale, with
// the advice that can be followed there: another calibre when there is one, or none when the
// reading is beyond what the instrument measures.
#pragma once

#include "common/donnees_mesure.h"

#include <optional>
#include <string>

namespace melvorin {

// `conductivite`: the window reads conductivities on the 2 and 20 mS/cm calibres (otherwise
// pH); `hors_echelle`: the reading was noted as saturated or out of the scale when it was taken.
// The calibre a saturated conductivity was read on shows in its value (2 or 20 mS/cm).
std::optional<std::string> texte_bord_echelle(PointMesure point, bool hors_echelle,
                                              bool conductivite);

} // namespace melvorin
