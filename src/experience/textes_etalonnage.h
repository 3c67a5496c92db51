// What the calibration assistant says of a calibration: why it was refused, its slope, offset
// and linearity with their verdicts, and the advice that fits what went wrong. No Qt.
#pragma once

#include "analyse/etalonnage_chaine.h"
#include "experience/etalonnage_applique.h"

#include <string>

namespace melvorin {

// A linearity beyond this (pH) suggests a spent or polluted buffer.
inline constexpr double linearite_max_ph = 0.05;

std::string texte_refus_etalonnage(RefusEtalonnage refus, ChaineMesure chaine);
// The slope, the offset and the linearity, one a line, each with its verdict; then the advice.
std::string texte_resultat_etalonnage(const EtalonnageChaine& etalonnage, ChaineMesure chaine);

} // namespace melvorin
