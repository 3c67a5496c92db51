// The plain number text as std::to_chars lays it out, written independently of the program's own
// writer: the reference that the program's faster writer must match character for character.
// Shortest round-trip digits in scientific form, laid out in fixed notation when the decimal
// exponent lies in [-4, 15], otherwise "d.ddde±xx".
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace melvorin::test {

inline std::string texte_nombre_reference(double valeur) {
    if (std::isnan(valeur)) {
        return "nan";
    }
    if (std::isinf(valeur)) {
        return valeur < 0 ? "-inf" : "inf";
    }
    char tampon[64];
    char* const fin =
        std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific).ptr;
    std::string texte(tampon, fin);
    std::string signe;
    if (texte[0] == '-') {
        signe = "-";
        texte.erase(0, 1);
    }
    const std::size_t e = texte.find('e');
    const int exposant = std::stoi(texte.substr(e + 1));
    std::string chiffres = texte.substr(0, e);
    if (chiffres.size() > 1) {
        chiffres.erase(1, 1); // the point after the first digit
    }
    if (exposant < -4 || exposant > 15) {
        std::string mantisse = chiffres.substr(0, 1);
        if (chiffres.size() > 1) {
            mantisse += "." + chiffres.substr(1);
        }
        const int absolu = std::abs(exposant);
        return signe + mantisse + (exposant < 0 ? "e-" : "e+") + (absolu < 10 ? "0" : "") +
               std::to_string(absolu);
    }
    if (exposant < 0) {
        return signe + "0." + std::string(std::size_t(-exposant - 1), '0') + chiffres;
    }
    const auto entiers = std::size_t(exposant) + 1;
    if (chiffres.size() <= entiers) {
        return signe + chiffres + std::string(entiers - chiffres.size(), '0') + ".0";
    }
    return signe + chiffres.substr(0, entiers) + "." + chiffres.substr(entiers);
}

} // namespace melvorin::test
