// The measurement scales: the board reports the instrument's output as 0 to 5 V over its whole
// range, and a scale turns that voltage into a conductivity (mS/cm, on calibre 2 or 20) or a pH.
#pragma once

#include "common/calibre.h"

namespace melvorin {

inline constexpr double tension_pleine_echelle = 5.0; // V, the same for every scale

// (tension × pleine_echelle) / 5, in that order: the product rounded to a double, then the
// quotient. The other orders differ in the last digits (0.11 V on calibre 20 gives
// 0.44000000000000006 here, 0.44 as 0.11 × 4), and measured values are exported with all their
// digits. No clamping: negative, beyond full scale, infinite and not-a-number values pass through.
constexpr double convertir_tension(double tension, int pleine_echelle) {
    return (tension * pleine_echelle) / tension_pleine_echelle;
}

// The board's converter divides its 5 V into 1023 steps. A reading within half a step of the top
// is the instrument's output clipped at its full scale: the true value is at least that, maybe
// much more (a solution too conductive for the calibre). Not-a-number is never saturated.
inline constexpr int pas_convertisseur = 1023;
constexpr bool tension_saturee(double tension) {
    return tension >= tension_pleine_echelle * (1.0 - 0.5 / pas_convertisseur);
}

// The bottom of the scale: within half a step of 0 V the converter cannot tell 0 from anything
// below it. On the pH scale that is a pH of 0 or less, out of the scale as the top is (no school
// titration goes there); a conductivity there is a value, below the calibre's resolution (a blank
// of pure water reads a few mV). Not-a-number is never at the bottom.
constexpr bool tension_au_plancher(double tension) {
    return tension <= tension_pleine_echelle * 0.5 / pas_convertisseur;
}
// Whether a reading on the pH scale is out of it (at its top or its bottom), and so no value.
constexpr bool tension_hors_echelle_ph(double tension) {
    return tension_saturee(tension) || tension_au_plancher(tension);
}

// A calibre's label as the window shows it, back to its calibre: exactly "2 mS/cm" is calibre 2,
// anything else calibre 20.
constexpr Calibre calibre_du_texte(std::string_view texte) {
    return texte == texte_calibre(Calibre::calibre_2) ? Calibre::calibre_2 : Calibre::calibre_20;
}

} // namespace melvorin
