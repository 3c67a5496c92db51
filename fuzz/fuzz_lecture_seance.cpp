// Fuzzes the reader of session and recovery files: any bytes must end in a state or in a refusal,
// never a crash. A session file it accepts writes back to the very same bytes; a recovery file
// (whose appended points the writer folds in) writes to a text that reads back to itself.
#include "fichiers/recuperation.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const auto lu = melvorin::lire_recuperation(texte);
    const auto* etat = std::get_if<melvorin::EtatRecupere>(&lu);
    if (!etat) {
        return 0;
    }
    const std::string ecrit = melvorin::ecrire_recuperation(*etat);
    if (etat->genre == melvorin::GenreFichier::seance) {
        if (ecrit != texte ||
            !std::holds_alternative<melvorin::EtatRecupere>(melvorin::lire_seance(texte))) {
            std::abort();
        }
        return 0;
    }
    const auto relu = melvorin::lire_recuperation(ecrit);
    const auto* encore = std::get_if<melvorin::EtatRecupere>(&relu);
    if (!encore || melvorin::ecrire_recuperation(*encore) != ecrit) {
        std::abort();
    }
    return 0;
}
