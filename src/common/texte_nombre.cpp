// The number texts are built on std::to_chars, which gives the shortest round-trip digits and
// exact printf-style rounding without depending on the C locale. What it does not do the way we
// want is handled here: non-finite values (it writes "-nan" for a NaN whose sign bit is set, as
// 0.0/0.0 gives on x86) and the layout of the plain number text.
#include "common/texte_nombre.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace melvorin {
namespace {

// Large enough for any double in the shortest scientific form or with six significant digits.
using Tampon = std::array<char, 64>;

// The text of a non-finite value, the same in every format.
std::string texte_non_fini(double valeur) {
    if (std::isnan(valeur)) {
        return "nan";
    }
    return valeur < 0 ? "-inf" : "inf";
}

// The exponent text: explicit sign, at least two digits.
void ajouter_exposant(std::string& texte, int exposant) {
    texte += 'e';
    texte += exposant < 0 ? '-' : '+';
    const int valeur_absolue = exposant < 0 ? -exposant : exposant;
    if (valeur_absolue < 10) {
        texte += '0';
    }
    texte += std::to_string(valeur_absolue);
}

constexpr int exposant_min_fixe = -4;
constexpr int exposant_max_fixe = 15;

} // namespace

std::string texte_nombre(double valeur) {
    if (!std::isfinite(valeur)) {
        return texte_non_fini(valeur);
    }
    // Shortest digits in scientific form: [-]d[.ddd]e±xx.
    Tampon tampon;
    const auto resultat = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur,
                                        std::chars_format::scientific);
    const std::string_view scientifique(tampon.data(), resultat.ptr - tampon.data());

    const bool negatif = scientifique.front() == '-';
    const std::size_t position_e = scientifique.find('e');
    std::string chiffres;
    for (char c : scientifique.substr(negatif ? 1 : 0, position_e - (negatif ? 1 : 0))) {
        if (c != '.') {
            chiffres += c;
        }
    }
    int exposant = 0;
    const std::string_view texte_exposant = scientifique.substr(position_e + 1);
    std::from_chars(texte_exposant.data() + (texte_exposant.front() == '+' ? 1 : 0),
                    texte_exposant.data() + texte_exposant.size(), exposant);

    std::string texte = negatif ? "-" : "";
    if (exposant < exposant_min_fixe || exposant > exposant_max_fixe) {
        texte += chiffres.front();
        if (chiffres.size() > 1) {
            texte += '.';
            texte.append(chiffres, 1);
        }
        ajouter_exposant(texte, exposant);
    } else if (exposant >= 0) {
        const auto entiers = static_cast<std::size_t>(exposant) + 1;
        if (chiffres.size() <= entiers) {
            texte += chiffres;
            texte.append(entiers - chiffres.size(), '0');
            texte += ".0";
        } else {
            texte.append(chiffres, 0, entiers);
            texte += '.';
            texte.append(chiffres, entiers);
        }
    } else {
        texte += "0.";
        texte.append(static_cast<std::size_t>(-exposant - 1), '0');
        texte += chiffres;
    }
    return texte;
}

std::string formater_fixe(double valeur, int decimales) {
    if (!std::isfinite(valeur)) {
        return texte_non_fini(valeur);
    }
    // Room for the 309 integer digits of the largest double, the sign, the point and the decimals.
    std::string texte(312 + static_cast<std::size_t>(decimales > 0 ? decimales : 0), '\0');
    const auto resultat = std::to_chars(texte.data(), texte.data() + texte.size(), valeur,
                                        std::chars_format::fixed, decimales);
    texte.resize(static_cast<std::size_t>(resultat.ptr - texte.data()));
    return texte;
}

std::string formater_g(double valeur) {
    if (!std::isfinite(valeur)) {
        return texte_non_fini(valeur);
    }
    constexpr int chiffres_significatifs = 6;
    Tampon tampon;
    const auto resultat = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur,
                                        std::chars_format::general, chiffres_significatifs);
    return std::string(tampon.data(), resultat.ptr);
}

} // namespace melvorin
