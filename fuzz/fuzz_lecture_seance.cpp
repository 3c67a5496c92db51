// Fuzzes the reader of session and recovery files: any bytes must end in a state or in a refusal,
// never a crash. A session file it accepts writes back, by the writer of its own version, to the
// very same bytes (with LF where it had CR LF); a recovery file (whose appended points the writer
// folds in) writes to a text that reads back to itself. Each input is also tried with its
// checksum lines made right again, so that the mutations reach what the checksum guards.
#include "fichiers/recuperation.h"
#include "fichiers/somme_controle.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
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

// Every "controle " line given the CRC-32 of the text since the one before (or the start).
std::string avec_sommes_justes(std::string_view texte) {
    std::string juste;
    std::size_t debut_partie = 0;
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        const std::string_view ligne = texte.substr(debut, fin - debut);
        if (ligne.starts_with("controle ") && fin < texte.size()) {
            char somme[9];
            std::snprintf(somme, sizeof somme, "%08x",
                          melvorin::somme_controle(std::string_view(juste).substr(debut_partie)));
            juste += "controle ";
            juste += somme;
            juste += '\n';
            debut_partie = juste.size();
        } else {
            juste += texte.substr(debut, fin + 1 - debut);
        }
        debut = fin + 1;
    }
    return juste;
}

void verifier(std::string_view brut);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view brut(reinterpret_cast<const char*>(donnees), taille);
    verifier(brut);
    verifier(avec_sommes_justes(brut));
    return 0;
}

namespace {

void verifier(std::string_view brut) {
    const auto lu = melvorin::lire_recuperation(brut);
    const auto* etat = std::get_if<melvorin::EtatRecupere>(&lu);
    if (!etat) {
        return;
    }
    std::string texte(brut);
    melvorin::lire_fins_de_ligne_windows(texte);
    if (etat->genre == melvorin::GenreFichier::seance) {
        if (melvorin::ecrire_recuperation(*etat, version_de(texte)) != texte ||
            !std::holds_alternative<melvorin::EtatRecupere>(melvorin::lire_seance(brut))) {
            std::abort();
        }
        return;
    }
    const std::string ecrit = melvorin::ecrire_recuperation(*etat);
    const auto relu = melvorin::lire_recuperation(ecrit);
    const auto* encore = std::get_if<melvorin::EtatRecupere>(&relu);
    if (!encore || melvorin::ecrire_recuperation(*encore) != ecrit) {
        std::abort();
    }
}

} // namespace
