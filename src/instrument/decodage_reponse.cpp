#include "instrument/decodage_reponse.h"

#include "common/lecture_nombre.h"

namespace melvorin {
namespace {

bool est_suite(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `octets`, or 0 when its first byte does
// not begin one (overlong forms, surrogates and code points beyond U+10FFFF are invalid).
std::size_t longueur_sequence_valide(std::string_view octets) {
    const auto octet = [&octets](std::size_t i) { return static_cast<unsigned char>(octets[i]); };
    const unsigned char premier = octet(0);
    if (premier < 0x80) {
        return 1;
    }
    std::size_t longueur = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    if (premier >= 0xC2 && premier <= 0xDF) {
        longueur = 2;
    } else if (premier >= 0xE0 && premier <= 0xEF) {
        longueur = 3;
        second_min = premier == 0xE0 ? 0xA0 : 0x80;
        second_max = premier == 0xED ? 0x9F : 0xBF;
    } else if (premier >= 0xF0 && premier <= 0xF4) {
        longueur = 4;
        second_min = premier == 0xF0 ? 0x90 : 0x80;
        second_max = premier == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (octets.size() < longueur || octet(1) < second_min || octet(1) > second_max) {
        return 0;
    }
    for (std::size_t i = 2; i < longueur; ++i) {
        if (!est_suite(octet(i))) {
            return 0;
        }
    }
    return longueur;
}

} // namespace

std::string garder_utf8_valide(std::string_view octets) {
    std::string texte;
    texte.reserve(octets.size());
    while (!octets.empty()) {
        const std::size_t longueur = longueur_sequence_valide(octets);
        if (longueur > 0) {
            texte.append(octets.substr(0, longueur));
            octets.remove_prefix(longueur);
        } else {
            octets.remove_prefix(1);
        }
    }
    return texte;
}

ResultatDecodage decoder_reponse(std::string_view octets, bool ligne_tronquee) {
    const std::string texte = garder_utf8_valide(octets);
    const std::string_view ligne = retirer_blancs(texte);
    if (ligne.empty()) {
        return ReponseVide{};
    }
    if (!ligne_tronquee) {
        if (const auto valeur = lire_nombre(ligne)) {
            return *valeur;
        }
    }
    return ReponseInvalide{std::string(ligne)};
}

} // namespace melvorin
