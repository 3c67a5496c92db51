#include "instrument/decodage_reponse.h"

#include "common/lecture_nombre.h"
#include "common/utf8.h"

namespace melvorin {

std::string garder_utf8_valide(std::string_view octets) {
    std::string texte;
    texte.reserve(octets.size());
    while (!octets.empty()) {
        const std::size_t longueur = longueur_sequence_utf8(octets);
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
