#include "fichiers/somme_controle.h"

#include <array>

namespace melvorin {
namespace {

// The register's change for each byte value, computed once by the compiler.
constexpr std::array<std::uint32_t, 256> table_crc32 = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t octet = 0; octet < 256; ++octet) {
        std::uint32_t valeur = octet;
        for (int bit = 0; bit < 8; ++bit) {
            valeur = (valeur & 1u) ? (valeur >> 1) ^ 0xEDB88320u : valeur >> 1;
        }
        table[octet] = valeur;
    }
    return table;
}();

} // namespace

void SommeControle::ajouter(std::string_view octets) {
    std::uint32_t registre = registre_;
    for (const char caractere : octets) {
        registre = table_crc32[(registre ^ static_cast<unsigned char>(caractere)) & 0xFFu] ^
                   (registre >> 8);
    }
    registre_ = registre;
}

std::uint32_t somme_controle(std::string_view octets) {
    SommeControle somme;
    somme.ajouter(octets);
    return somme.valeur();
}

} // namespace melvorin
