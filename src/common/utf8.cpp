/*
 * Checks bytes against the rules of UTF-8, one sequence at a time. longueur_sequence_utf8 lets the
 * first byte choose the length and the range of the second byte; est_utf8_valide walks through a
 * text by removing each length it gets, and takes 0 as the sign to stop. Neither keeps any state.
 */
#include "common/utf8.h"

#include <cstdint>
#include <cstring>

namespace melvorin {
namespace {

bool est_suite(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::size_t longueur_sequence_utf8(std::string_view octets) {
    if (octets.empty()) {
        return 0;
    }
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
        // Bounds on the second byte alone exclude the bad forms: after 0xED a byte above 0x9F
        // would give a surrogate, U+D800 to U+DFFF.
        second_max = premier == 0xED ? 0x9F : 0xBF;
    } else if (premier >= 0xF0 && premier <= 0xF4) {
        longueur = 4;
        second_min = premier == 0xF0 ? 0x90 : 0x80;
        second_max = premier == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off by the end gives 0 without a read past it.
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

bool est_utf8_valide(std::string_view octets) {
    while (!octets.empty()) {
        // ASCII eight bytes at a time: a file of points is digits and signs but for its header.
        constexpr std::uint64_t bits_hauts = 0x8080808080808080ULL;
        std::uint64_t mot = 0;
        // memcpy reads the word whatever its alignment; a block with a non-ASCII byte is left
        // whole for the sequence check below.
        while (octets.size() >= sizeof mot &&
               (std::memcpy(&mot, octets.data(), sizeof mot), (mot & bits_hauts) == 0)) {
            octets.remove_prefix(sizeof mot);
        }
        if (octets.empty()) {
            break;
        }
        const std::size_t longueur = longueur_sequence_utf8(octets);
        if (longueur == 0) {
            return false;
        }
        octets.remove_prefix(longueur);
    }
    return true;
}

} // namespace melvorin
