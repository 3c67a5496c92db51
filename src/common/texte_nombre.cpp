// The plain number text takes its shortest round-trip digits from Dragonbox (the significand and
// decimal exponent as integers, three to four times faster than std::to_chars' text, which would
// then have to be taken apart) and lays them out itself, with the decimal separator asked for, so
// that the CSV export writes its decimal commas in the same pass. The fixed formats are built on
// std::to_chars, which gives exact printf-style rounding without depending on the C locale.
// Non-finite values are handled here: std::to_chars writes "-nan" for a NaN whose sign bit is
// set, as 0.0/0.0 gives on x86.
#include "common/texte_nombre.h"

#include <dragonbox/dragonbox.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace melvorin {
namespace {

// Large enough for any double with six significant digits.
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

// "00" to "99", two digits at a time.
constexpr std::array<char, 200> paires_de_chiffres = [] {
    std::array<char, 200> paires{};
    for (int i = 0; i < 100; ++i) {
        paires[std::size_t(2 * i)] = char('0' + i / 10);
        paires[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return paires;
}();

// Room for a significand's digits (at most 17). Digits are moved by whole blocks of this size,
// which the compiler turns into a few moves, where a copy of the exact length would be a call.
constexpr std::size_t place_chiffres = 20;
// Twice the room, so that a block can be read from any digit on.
using Chiffres = std::array<char, 2 * place_chiffres>;

// The decimal digits of a significand, written at the start of `chiffres`; gives how many.
std::size_t ecrire_chiffres(std::uint64_t significande, Chiffres& chiffres) {
    std::array<char, place_chiffres> inverse; // filled from its end
    std::size_t fin = inverse.size();
    while (significande >= 100) {
        const auto deux = std::size_t(significande % 100) * 2;
        significande /= 100;
        inverse[--fin] = paires_de_chiffres[deux + 1];
        inverse[--fin] = paires_de_chiffres[deux];
    }
    if (significande >= 10) {
        const auto deux = std::size_t(significande) * 2;
        inverse[--fin] = paires_de_chiffres[deux + 1];
        inverse[--fin] = paires_de_chiffres[deux];
    } else {
        inverse[--fin] = char('0' + significande);
    }
    const std::size_t nombre = inverse.size() - fin;
    // Shifted to the start in one block move; what follows the digits is never written out.
    Chiffres double_place{};
    std::memcpy(double_place.data(), inverse.data(), place_chiffres);
    std::memcpy(chiffres.data(), double_place.data() + fin, place_chiffres);
    return nombre;
}

// Copies `nombre` digits from `debut` by whole blocks; gives the end of the `nombre` written.
char* copier_chiffres(const char* debut, std::size_t nombre, char* sortie) {
    std::memcpy(sortie, debut, place_chiffres);
    return sortie + nombre;
}

// At most 4 leading zeros (from 0.0001) or 15 trailing ones (up to 10¹⁵), also by a block.
char* ecrire_zeros(char* sortie, std::size_t nombre) {
    std::memset(sortie, '0', 16);
    return sortie + nombre;
}

constexpr int exposant_min_fixe = -4;
constexpr int exposant_max_fixe = 15;

// Lays out `nombre` significant digits whose first has the decimal exponent `exposant`.
char* disposer_chiffres(const Chiffres& chiffres, std::size_t nombre, int exposant, char separateur,
                        char* sortie) {
    if (exposant < exposant_min_fixe || exposant > exposant_max_fixe) {
        *sortie++ = chiffres[0];
        if (nombre > 1) {
            *sortie++ = separateur;
            sortie = copier_chiffres(chiffres.data() + 1, nombre - 1, sortie);
        }
        return ecrire_exposant(sortie, exposant);
    }
    if (exposant < 0) {
        *sortie++ = '0';
        *sortie++ = separateur;
        sortie = ecrire_zeros(sortie, std::size_t(-exposant - 1));
        return copier_chiffres(chiffres.data(), nombre, sortie);
    }
    const auto entiers = static_cast<std::size_t>(exposant) + 1;
    if (nombre <= entiers) {
        sortie = copier_chiffres(chiffres.data(), nombre, sortie);
        sortie = ecrire_zeros(sortie, entiers - nombre);
        *sortie++ = separateur;
        *sortie++ = '0';
        return sortie;
    }
    sortie = copier_chiffres(chiffres.data(), entiers, sortie);
    *sortie++ = separateur;
    return copier_chiffres(chiffres.data() + entiers, nombre - entiers, sortie);
}

} // namespace

char* ecrire_texte_nombre(double valeur, char* sortie, char separateur) {
    if (!std::isfinite(valeur)) {
        const std::string texte = texte_non_fini(valeur);
        return std::copy(texte.begin(), texte.end(), sortie);
    }
    if (std::signbit(valeur)) {
        *sortie++ = '-';
    }
    if (valeur == 0) {
        *sortie++ = '0';
        *sortie++ = separateur;
        *sortie++ = '0';
        return sortie;
    }
    // The shortest digits that read back as the same double, the closest to it among them.
    const auto decimal = jkj::dragonbox::to_decimal(valeur);
    Chiffres chiffres;
    const std::size_t nombre = ecrire_chiffres(decimal.significand, chiffres);
    return disposer_chiffres(chiffres, nombre, decimal.exponent + int(nombre) - 1, separateur,
                             sortie);
}

std::string texte_nombre(double valeur) {
    std::array<char, longueur_max_texte_nombre> texte;
    return std::string(texte.data(), ecrire_texte_nombre(valeur, texte.data()));
}

std::string formater_signe(double valeur, int decimales) {
    std::string texte = formater_fixe(valeur, decimales);
    return texte.front() == '-' ? texte : "+" + texte;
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
