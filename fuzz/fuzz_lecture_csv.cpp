// Fuzzes the reader of exported files: any bytes, in any encoding the reader tries, must end in
// points or in a refusal, never a crash; points accepted come sorted, and written again by the
// export they read back to the very same values.
#include "experience/experience.h"
#include "fichiers/enregistrements_csv.h"
#include "fichiers/lecture_csv.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view xlabel = melvorin::experience_dosage_ph.xlabel;
constexpr std::string_view ylabel = melvorin::experience_dosage_ph.ylabel;

bool meme_valeur(double a, double b) {
    return std::isnan(a) ? std::isnan(b)
                         : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const auto texte = melvorin::texte_du_fichier(std::string(octets), "WINDOWS-1252");
    const auto* utf8 = std::get_if<std::string>(&texte);
    if (!utf8) {
        return 0;
    }
    const auto lus = melvorin::lire_points_csv(*utf8, xlabel, ylabel);
    const auto* points = std::get_if<std::vector<melvorin::PointMesure>>(&lus);
    if (!points) {
        return 0;
    }
    for (std::size_t i = 1; i < points->size(); ++i) {
        if (melvorin::abscisse_avant((*points)[i].abscisse, (*points)[i - 1].abscisse)) {
            std::abort();
        }
    }
    const std::string ecrit = melvorin::ecrire_enregistrements(xlabel, ylabel, *points);
    const auto relus = melvorin::lire_points_csv(ecrit, xlabel, ylabel);
    const auto* encore = std::get_if<std::vector<melvorin::PointMesure>>(&relus);
    if (!encore || encore->size() != points->size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < points->size(); ++i) {
        if (!meme_valeur((*encore)[i].abscisse, (*points)[i].abscisse) ||
            !meme_valeur((*encore)[i].ordonnee, (*points)[i].ordonnee)) {
            std::abort();
        }
    }
    return 0;
}
