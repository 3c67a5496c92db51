#include "fichiers/echec_encodage.h"

#include "common/utf8.h"

#include <algorithm>

namespace melvorin {
namespace {

// The first UTF-8 character of `texte`, to name it in a message.
std::string premier_caractere(std::string_view texte) {
    return std::string(texte.substr(0, std::max<std::size_t>(1, longueur_sequence_utf8(texte))));
}

} // namespace

EchecEncodage echec_caractere_impossible(std::string_view caractere, const std::string& encodage) {
    return {"le caractère « " + premier_caractere(caractere) +
            " » ne peut pas être écrit dans l'encodage des fichiers de ce système (" + encodage +
            ")."};
}

} // namespace melvorin
