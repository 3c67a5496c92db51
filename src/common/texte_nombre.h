// The texts of a double: the plain number text, used wherever a value is inserted without a
// format (CSV records, values in messages), and the fixed formats .2f, .4f, .6f and g used for
// readings, fits and tables. Every number the program shows or writes goes through here.
#pragma once

#include <cstddef>
#include <string>

namespace melvorin {

// Shortest round-trip digits; fixed notation with at least one digit on each side of the point
// when the decimal exponent lies in [-4, 15] (0.0001, 2.0, 1000000000000000.0), otherwise
// scientific notation with an explicit sign and at least two exponent digits (1e-05, 1.5e+16).
// -0.0 gives "-0.0"; non-finite values give "inf", "-inf" and "nan".
std::string texte_nombre(double valeur);

// The same text written at `sortie`, which has room for longueur_max_texte_nombre characters,
// with `separateur` between the integer and the decimal digits; gives the end of the text, at
// most 25 characters (digits are moved in blocks, which may write anywhere in the room). For
// writers of many numbers (the CSV export writes its decimal commas so).
inline constexpr std::size_t longueur_max_texte_nombre = 48;
char* ecrire_texte_nombre(double valeur, char* sortie, char separateur = '.');

// Fixed notation with exactly `decimales` decimals, rounded from the exact binary value with
// ties to even (0.125 -> "0.12"); a negative value that rounds to zero keeps its sign ("-0.00").
std::string formater_fixe(double valeur, int decimales);
inline std::string formater_2f(double valeur) {
    return formater_fixe(valeur, 2);
}
inline std::string formater_4f(double valeur) {
    return formater_fixe(valeur, 4);
}
inline std::string formater_6f(double valeur) {
    return formater_fixe(valeur, 6);
}

// The same with its sign always written, as an offset or a drift is: "+0.04", "-0.12", and
// "-0.00" for a negative value that rounds to zero.
std::string formater_signe(double valeur, int decimales);

// Six significant digits, scientific notation when the rounded value's decimal exponent is
// below -4 or at least 6, trailing zeros removed ("10", "123457", "1e+06", "1.234e-05").
std::string formater_g(double valeur);

// A text as a French report writes it: every decimal point between two digits becomes a comma
// ("V_E = 10.05 mL" → "V_E = 10,05 mL"); UTF-8 text passes through, its bytes never being these.
std::string avec_virgules_decimales(std::string texte);

} // namespace melvorin
