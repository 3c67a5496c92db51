// The plain number text checked against its std::to_chars reference on 80 million values (the
// test suite checks two million): prints how many differ, the first few, and the time per value.
#include "../tests/common/texte_nombre_reference.h"
#include "../tests/common/valeurs_de_verification.h"
#include "common/texte_nombre.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    const long long nombre = argc > 1 ? std::atoll(argv[1]) : 80'000'000;
    melvorin::test::ValeursDeVerification valeurs(20261216);
    long long differents = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (long long i = 0; i < nombre; ++i) {
        const double valeur = valeurs.suivante();
        const std::string texte = melvorin::texte_nombre(valeur);
        const std::string attendu = melvorin::test::texte_nombre_reference(valeur);
        if (texte != attendu && ++differents <= 10) {
            std::printf("%016llx : %s au lieu de %s\n",
                        static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(valeur)),
                        texte.c_str(), attendu.c_str());
        }
    }
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("%lld valeurs, %lld différentes (%.1f s)\n", nombre, differents, secondes);
    return differents == 0 ? 0 : 1;
}
