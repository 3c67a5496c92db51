// A measured result written as the lycée teaches it: the standard uncertainty rounded up to two
// significant digits, the value rounded to the same decimal place, both with their unit; and the
// normalised gap to a reference value. No Qt.
#pragma once

#include <string>
#include <string_view>

namespace melvorin {

// The uncertainty rounded up (never down: a rounded uncertainty must not claim more than was
// measured) to two significant digits, and the number of decimals it is written with, which may
// be negative (130 has -1: the value is rounded to the tens). 0.0123 → 0.013 (3 decimals);
// 0.95 → 0.95; 0.996 → 1.0 (1 decimal). Not defined for u ≤ 0 or not finite.
struct IncertitudeArrondie {
    double valeur;
    int decimales;
};
IncertitudeArrondie arrondir_incertitude(double u);

// "V_E = 10.03 mL ; u(V_E) = 0.12 mL", with a decimal point or, for a French report, a decimal
// comma. An empty unit writes none. A u that is not a positive number leaves the value bare.
std::string texte_resultat(std::string_view nom, double valeur, double u, std::string_view unite,
                           bool virgule = false);

// z = |m − m_ref| / u(m): compatible with the reference when z ≤ 2.
double ecart_normalise(double mesure, double reference, double u);
inline constexpr double ecart_normalise_max = 2.0;

// z as a student computes it from what is written: the measured value at the decimal place of
// its u rounded up to two digits, that u, the reference as given (up to 6 significant digits),
// and z from those three numbers, written with two decimals. Decimal points; the caller may
// turn them into commas.
struct EcartNormaliseEcrit {
    std::string mesure;
    std::string reference;
    std::string u;
    double valeur;             // from the numbers written
    std::string valeur_ecrite; // "2.85"
};
EcartNormaliseEcrit ecart_normalise_ecrit(double mesure, double reference, double u);

} // namespace melvorin
