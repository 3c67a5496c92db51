// Number reading on top of std::from_chars, which gives the correctly rounded value. What it
// does differently is handled here: white space and a leading plus sign, the words inf, infinity
// and nan (it would also take nan(...) payloads), and out-of-range values, which it leaves
// unconverted.
#include "common/lecture_nombre.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace melvorin {
namespace {

// UTF-8 encodings of the Unicode white-space characters outside ASCII: NEL, no-break space,
// Ogham space mark, the en quad to hair space range, line and paragraph separators, narrow
// no-break space (the French thousands separator), medium mathematical space, ideographic space.
constexpr std::array<std::string_view, 19> blancs_unicode = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool est_blanc_ascii(unsigned char c) {
    // Tab, line feed, vertical tab, form feed, carriage return, the four information
    // separators 0x1C to 0x1F (white space to Unicode too) and the blank.
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F) || c == 0x20;
}

// Every Unicode white space outside ASCII starts with one of these lead bytes.
bool peut_commencer_blanc_unicode(unsigned char c) {
    return c == 0xC2 || c == 0xE1 || c == 0xE2 || c == 0xE3;
}

std::size_t longueur_blanc_au_debut(std::string_view texte) {
    if (texte.empty()) {
        return 0;
    }
    const auto premier = static_cast<unsigned char>(texte.front());
    if (est_blanc_ascii(premier)) {
        return 1;
    }
    if (!peut_commencer_blanc_unicode(premier)) {
        return 0;
    }
    for (std::string_view blanc : blancs_unicode) {
        if (texte.starts_with(blanc)) {
            return blanc.size();
        }
    }
    return 0;
}

std::size_t longueur_blanc_a_la_fin(std::string_view texte) {
    if (texte.empty()) {
        return 0;
    }
    const auto dernier = static_cast<unsigned char>(texte.back());
    if (est_blanc_ascii(dernier)) {
        return 1;
    }
    // The last byte of a multi-byte white space is a continuation byte (10xxxxxx).
    if ((dernier & 0xC0) != 0x80) {
        return 0;
    }
    for (std::string_view blanc : blancs_unicode) {
        if (texte.ends_with(blanc)) {
            return blanc.size();
        }
    }
    return 0;
}

bool est_chiffre(char c) {
    return c >= '0' && c <= '9';
}

bool egal_sans_casse(std::string_view texte, std::string_view mot_minuscule) {
    return std::equal(texte.begin(), texte.end(), mot_minuscule.begin(), mot_minuscule.end(),
                      [](char a, char b) {
                          const char minuscule = (a >= 'A' && a <= 'Z') ? char(a - 'A' + 'a') : a;
                          return minuscule == b;
                      });
}

// The parts of a decimal numeral.
struct Numeral {
    std::string_view chiffres_entiers;
    std::string_view chiffres_decimaux;
    bool exposant_negatif = false;
    std::string_view chiffres_exposant; // empty when there is no exponent
};

std::optional<Numeral> decouper_numeral(std::string_view texte) {
    Numeral numeral;
    std::size_t i = 0;
    while (i < texte.size() && est_chiffre(texte[i])) {
        ++i;
    }
    numeral.chiffres_entiers = texte.substr(0, i);
    if (i < texte.size() && texte[i] == '.') {
        const std::size_t debut = ++i;
        while (i < texte.size() && est_chiffre(texte[i])) {
            ++i;
        }
        numeral.chiffres_decimaux = texte.substr(debut, i - debut);
    }
    if (numeral.chiffres_entiers.empty() && numeral.chiffres_decimaux.empty()) {
        return std::nullopt;
    }
    if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
        ++i;
        if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
            numeral.exposant_negatif = texte[i] == '-';
            ++i;
        }
        const std::size_t debut = i;
        while (i < texte.size() && est_chiffre(texte[i])) {
            ++i;
        }
        numeral.chiffres_exposant = texte.substr(debut, i - debut);
        if (numeral.chiffres_exposant.empty()) {
            return std::nullopt;
        }
    }
    if (i != texte.size()) {
        return std::nullopt;
    }
    return numeral;
}

// The power of ten of the first significant digit, saturated far beyond the range of a double.
// Only its sign matters: it tells an overflow from an underflow.
std::int64_t exposant_decimal(const Numeral& numeral) {
    constexpr std::int64_t borne = std::int64_t{1} << 40;
    std::int64_t exposant = 0;
    for (char c : numeral.chiffres_exposant) {
        exposant = std::min(borne, exposant * 10 + (c - '0'));
    }
    if (numeral.exposant_negatif) {
        exposant = -exposant;
    }
    const auto premier_entier = numeral.chiffres_entiers.find_first_not_of('0');
    if (premier_entier != std::string_view::npos) {
        const auto chiffres = std::int64_t(numeral.chiffres_entiers.size() - premier_entier);
        return exposant + std::min(borne, chiffres - 1);
    }
    const auto premier_decimal = numeral.chiffres_decimaux.find_first_not_of('0');
    const auto zeros = premier_decimal == std::string_view::npos
                           ? std::int64_t(numeral.chiffres_decimaux.size())
                           : std::int64_t(premier_decimal);
    return exposant - std::min(borne, zeros + 1);
}

bool est_lettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<double> lire_valeur_absolue(std::string_view texte) {
    if (!texte.empty() && est_lettre(texte.front())) {
        if (egal_sans_casse(texte, "inf") || egal_sans_casse(texte, "infinity")) {
            return std::numeric_limits<double>::infinity();
        }
        if (egal_sans_casse(texte, "nan")) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        return std::nullopt;
    }
    // After the sign only a digit or a point may come (this refuses a second sign). From there,
    // from_chars' grammar is exactly ours: digits with at most one point and at least one digit,
    // then an optional exponent; it must take the whole text.
    if (texte.empty() || !(est_chiffre(texte.front()) || texte.front() == '.')) {
        return std::nullopt;
    }
    double valeur = 0.0;
    const char* const fin_texte = texte.data() + texte.size();
    const auto [fin, erreur] =
        std::from_chars(texte.data(), fin_texte, valeur, std::chars_format::general);
    if (fin != fin_texte) {
        return std::nullopt;
    }
    if (erreur == std::errc::result_out_of_range) {
        // from_chars leaves the value unset: an overflow gives an infinity, an underflow a zero.
        const auto numeral = decouper_numeral(texte);
        if (!numeral) {
            return std::nullopt;
        }
        return exposant_decimal(*numeral) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (erreur != std::errc{}) {
        return std::nullopt;
    }
    return valeur;
}

} // namespace

std::string_view retirer_blancs(std::string_view texte) {
    while (const std::size_t n = longueur_blanc_au_debut(texte)) {
        texte.remove_prefix(n);
    }
    while (const std::size_t n = longueur_blanc_a_la_fin(texte)) {
        texte.remove_suffix(n);
    }
    return texte;
}

std::optional<double> lire_nombre(std::string_view texte) {
    texte = retirer_blancs(texte);
    bool negatif = false;
    if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
        negatif = texte.front() == '-';
        texte.remove_prefix(1);
    }
    const auto valeur = lire_valeur_absolue(texte);
    if (!valeur) {
        return std::nullopt;
    }
    return negatif ? -*valeur : *valeur;
}

std::optional<double> lire_nombre_a_virgule(std::string_view texte) {
    const std::size_t virgule = texte.find(',');
    if (virgule == std::string_view::npos ||
        texte.find(',', virgule + 1) != std::string_view::npos ||
        texte.find('.') != std::string_view::npos) {
        return lire_nombre(texte);
    }
    std::string avec_point(texte);
    avec_point[virgule] = '.';
    return lire_nombre(avec_point);
}

} // namespace melvorin
