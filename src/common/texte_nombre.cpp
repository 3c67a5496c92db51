// The number texts are built on std::to_chars, which gives the shortest round-trip digits and
// exact printf-style rounding without depending on the C locale. What it does not do the way we
// want is handled here: non-finite values (it writes "-nan" for a NaN whose sign bit is set, as
// 0.0/0.0 gives on x86) and the layout of the plain number text.
#include "common/texte_nombre.h"

#include <algorithm>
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

// Writes the exponent with an explicit sign and at least two digits; gives the end.
char* ecrire_exposant(char* sortie, int exposant) {
    *sortie++ = 'e';
    *sortie++ = exposant < 0 ? '-' : '+';
    const int valeur_absolue = exposant < 0 ? -exposant : exposant;
    if (valeur_absolue < 10) {
        *sortie++ = '0';
    }
    return std::to_chars(sortie, sortie + 4, valeur_absolue).ptr;
}

constexpr int exposant_min_fixe = -4;
constexpr int exposant_max_fixe = 15;

} // namespace

char* ecrire_texte_nombre(double valeur, char* sortie) {
    if (!std::isfinite(valeur)) {
        const std::string texte = texte_non_fini(valeur);
        return std::copy(texte.begin(), texte.end(), sortie);
    }
    // From 10⁻⁴ up to 2⁵³ the text is the shortest fixed notation itself, in one conversion:
    // doubles there are at most 1 apart, so every digit of the integer part is significant and
    // the shortest fixed digits are the shortest digits. The thresholds are doubles, and the
    // shortest digits of a double round to it, so they lie on the same side of each threshold as
    // the double (exponents −4 to 15). Above 2⁵³ a fixed text could end in integer digits that
    // the shortest digits leave as zeros, so larger values take the general path.
    const double grandeur = std::abs(valeur);
    if (grandeur >= 1e-4 && grandeur < 0x1p53) {
        char* fin = std::to_chars(sortie, sortie + longueur_max_texte_nombre, valeur,
                                  std::chars_format::fixed)
                        .ptr;
        if (std::find(sortie, fin, '.') == fin) {
            *fin++ = '.';
            *fin++ = '0';
        }
        return fin;
    }
    // Shortest digits in scientific form, "[-]d[.ddd]e±xx", rearranged in place of a second
    // conversion.
    Tampon scientifique;
    const char* const fin_scientifique =
        std::to_chars(scientifique.data(), scientifique.data() + scientifique.size(), valeur,
                      std::chars_format::scientific)
            .ptr;
    const char* lecture = scientifique.data();
    const bool negatif = *lecture == '-';
    lecture += negatif ? 1 : 0;

    std::array<char, 20> chiffres; // at most 17 significant digits
    std::size_t nombre_chiffres = 0;
    for (; *lecture != 'e'; ++lecture) {
        if (*lecture != '.') {
            chiffres[nombre_chiffres++] = *lecture;
        }
    }
    ++lecture; // past the 'e'
    const bool exposant_negatif = *lecture == '-';
    int exposant = 0;
    std::from_chars(lecture + 1, fin_scientifique, exposant);
    exposant = exposant_negatif ? -exposant : exposant;

    char* ecriture = sortie;
    if (negatif) {
        *ecriture++ = '-';
    }
    const auto copier = [&ecriture, &chiffres](std::size_t debut, std::size_t fin) {
        for (std::size_t i = debut; i < fin; ++i) {
            *ecriture++ = chiffres[i];
        }
    };
    if (exposant < exposant_min_fixe || exposant > exposant_max_fixe) {
        *ecriture++ = chiffres[0];
        if (nombre_chiffres > 1) {
            *ecriture++ = '.';
            copier(1, nombre_chiffres);
        }
        ecriture = ecrire_exposant(ecriture, exposant);
    } else if (exposant >= 0) {
        const auto entiers = static_cast<std::size_t>(exposant) + 1;
        if (nombre_chiffres <= entiers) {
            copier(0, nombre_chiffres);
            for (std::size_t i = nombre_chiffres; i < entiers; ++i) {
                *ecriture++ = '0';
            }
            *ecriture++ = '.';
            *ecriture++ = '0';
        } else {
            copier(0, entiers);
            *ecriture++ = '.';
            copier(entiers, nombre_chiffres);
        }
    } else {
        *ecriture++ = '0';
        *ecriture++ = '.';
        for (int i = -1; i > exposant; --i) {
            *ecriture++ = '0';
        }
        copier(0, nombre_chiffres);
    }
    return ecriture;
}

std::string texte_nombre(double valeur) {
    std::array<char, longueur_max_texte_nombre> texte;
    return std::string(texte.data(), ecrire_texte_nombre(valeur, texte.data()));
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

std::string avec_virgules_decimales(std::string texte) {
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 1; i + 1 < texte.size(); ++i) {
        if (texte[i] == '.' && chiffre(texte[i - 1]) && chiffre(texte[i + 1])) {
            texte[i] = ',';
        }
    }
    return texte;
}

} // namespace melvorin
