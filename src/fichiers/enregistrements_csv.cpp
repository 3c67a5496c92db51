#include "fichiers/enregistrements_csv.h"

#include "common/texte_nombre.h"

#include <algorithm>
#include <array>

namespace melvorin {
namespace {

// Writes the number's CSV text at `sortie` and gives its end. A number never holds a
// separator, a quote or a line break, so it is never quoted.
char* ecrire_nombre_csv(double valeur, char* sortie) {
    char* const fin = ecrire_texte_nombre(valeur, sortie);
    std::replace(sortie, fin, '.', ',');
    return fin;
}

} // namespace

std::string champ_csv(std::string_view champ) {
    if (champ.find_first_of(";\"\r\n") == std::string_view::npos) {
        return std::string(champ);
    }
    std::string entoure = "\"";
    for (char c : champ) {
        entoure += c;
        if (c == '"') {
            entoure += '"';
        }
    }
    entoure += '"';
    return entoure;
}

std::string nombre_csv(double valeur) {
    std::array<char, longueur_max_texte_nombre> texte;
    return std::string(texte.data(), ecrire_nombre_csv(valeur, texte.data()));
}

std::string ecrire_enregistrements(std::string_view xlabel, std::string_view ylabel,
                                   const std::vector<PointMesure>& donnees) {
    std::string texte = champ_csv(xlabel) + ';' + champ_csv(ylabel) + "\r\n";
    // Room reserved for the longest records, but only what is written is touched: a reserve
    // costs no memory until it is used, where filling the room first would touch it all.
    constexpr std::size_t place_enregistrement = 2 * longueur_max_texte_nombre + 3;
    texte.reserve(texte.size() + donnees.size() * place_enregistrement);
    std::array<char, place_enregistrement> enregistrement;
    for (const PointMesure& point : donnees) {
        char* ecriture = ecrire_nombre_csv(point.abscisse, enregistrement.data());
        *ecriture++ = ';';
        ecriture = ecrire_nombre_csv(point.ordonnee, ecriture);
        *ecriture++ = '\r';
        *ecriture++ = '\n';
        texte.append(enregistrement.data(), std::size_t(ecriture - enregistrement.data()));
    }
    return texte;
}

} // namespace melvorin
