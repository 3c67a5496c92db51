// Fuzzes the reader of session and recovery files: any bytes must end in a state or in a refusal,
// never a crash. A session file it accepts writes back, by the writer of its own version, to the
// very same bytes (with LF where it had CR LF); a recovery file (whose appended points the writer
// folds in) writes to a text that reads back to itself.
#include "fichiers/recuperation.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The version on the header line of a file the reader accepted.
int version_de(std::string_view texte) {
    const std::size_t debut = texte.find(' ') + 1;
    int version = 0;
    std::from_chars(texte.data() + debut, texte.data() + texte.size(), version);
    return version;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view brut(reinterpret_cast<const char*>(donnees), taille);
    const auto lu = melvorin::lire_recuperation(brut);
    const auto* etat = std::get_if<melvorin::EtatRecupere>(&lu);
    if (!etat) {
        return 0;
    }
    std::string texte(brut);
    melvorin::lire_fins_de_ligne_windows(texte);
    if (etat->genre == melvorin::GenreFichier::seance) {
        if (melvorin::ecrire_recuperation(*etat, version_de(texte)) != texte ||
            !std::holds_alternative<melvorin::EtatRecupere>(melvorin::lire_seance(brut))) {
            std::abort();
        }
        return 0;
    }
    const std::string ecrit = melvorin::ecrire_recuperation(*etat);
    const auto relu = melvorin::lire_recuperation(ecrit);
    const auto* encore = std::get_if<melvorin::EtatRecupere>(&relu);
    if (!encore || melvorin::ecrire_recuperation(*encore) != ecrit) {
        std::abort();
    }
    return 0;
}
