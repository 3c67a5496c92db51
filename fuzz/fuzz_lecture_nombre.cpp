// Fuzzes number reading: whatever text it accepts must print back, as the plain number text,
// to a text that reads as the very same double; every format must cope with the value.
#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const auto valeur = melvorin::lire_nombre(texte);
    if (!valeur) {
        return 0;
    }
    const std::string ecrit = melvorin::texte_nombre(*valeur);
    const auto relu = melvorin::lire_nombre(ecrit);
    if (!relu) {
        std::abort();
    }
    if (std::isnan(*valeur)) {
        if (!std::isnan(*relu) || ecrit != "nan") {
            std::abort();
        }
    } else if (std::bit_cast<std::uint64_t>(*relu) != std::bit_cast<std::uint64_t>(*valeur)) {
        std::abort();
    }
    // The fixed formats must produce something readable for every value.
    for (const std::string& formate :
         {melvorin::formater_2f(*valeur), melvorin::formater_4f(*valeur),
          melvorin::formater_6f(*valeur), melvorin::formater_g(*valeur)}) {
        if (!melvorin::lire_nombre(formate)) {
            std::abort();
        }
    }
    return 0;
}
