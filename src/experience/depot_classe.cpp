#include "experience/depot_classe.h"

#include "common/utf8.h"

#include <algorithm>
#include <array>

namespace melvorin {
namespace {

constexpr std::string_view separateur_depot = " - ";
constexpr std::size_t longueur_jeton = 4;
constexpr std::string_view alphabet_jeton = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

bool refuse_par_windows(unsigned char octet) {
    constexpr std::string_view refuses = "<>:\"/\\|?*";
    return octet < 0x20 || octet == 0x7F || refuses.find(char(octet)) != std::string_view::npos;
}

// The characters a file name refuses made blanks, the blanks run together, at most
// `longueur_max` characters kept (whole UTF-8 sequences only), and no blank or dot at either end:
// Windows drops a final dot, so "Dupont et Martin." and "Dupont et Martin" would be one file.
std::string nettoyer(std::string_view texte, std::size_t longueur_max) {
    std::string propre;
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texte.size() && caracteres < longueur_max;) {
        const std::size_t longueur = longueur_sequence_utf8(texte.substr(i));
        if (longueur == 0) {
            ++i; // not text: left out
            continue;
        }
        const bool blanc = longueur == 1 && (texte[i] == ' ' || refuse_par_windows(texte[i]));
        if (blanc) {
            if (!propre.empty() && propre.back() != ' ') {
                propre += ' ';
                ++caracteres;
            }
        } else {
            propre.append(texte.substr(i, longueur));
            ++caracteres;
        }
        i += longueur;
    }
    while (!propre.empty() && (propre.back() == ' ' || propre.back() == '.')) {
        propre.pop_back();
    }
    const auto debut = propre.find_first_not_of(" .");
    return debut == std::string::npos ? std::string() : propre.substr(debut);
}

bool est_jeton(std::string_view texte) {
    return texte.size() == longueur_jeton && std::all_of(texte.begin(), texte.end(), [](char c) {
               return alphabet_jeton.find(c) != std::string_view::npos;
           });
}

} // namespace

std::string jeton_depot(std::uint64_t hasard) {
    std::string jeton;
    for (std::size_t i = 0; i < longueur_jeton; ++i) {
        jeton += alphabet_jeton[hasard % alphabet_jeton.size()];
        hasard /= alphabet_jeton.size();
    }
    return jeton;
}

std::optional<std::string> nom_depot(std::string_view noms, std::string_view pratique,
                                     std::string_view jeton) {
    const std::string binome = nettoyer(noms, longueur_max_noms_depot);
    if (binome.empty()) {
        return std::nullopt;
    }
    return binome + std::string(separateur_depot) + nettoyer(pratique, longueur_max_noms_depot) +
           std::string(separateur_depot) + std::string(jeton);
}

std::string nom_binome_du_fichier(std::string_view nom_fichier) {
    const std::size_t point = nom_fichier.rfind('.');
    const std::string_view base =
        point == std::string_view::npos ? nom_fichier : nom_fichier.substr(0, point);
    // "<names> - <practical> - <mark>": the names are what comes before the last two separators.
    const std::size_t avant_jeton = base.rfind(separateur_depot);
    if (avant_jeton == std::string_view::npos || avant_jeton == 0 ||
        !est_jeton(base.substr(avant_jeton + separateur_depot.size()))) {
        return std::string(base);
    }
    const std::size_t avant_pratique = base.rfind(separateur_depot, avant_jeton - 1);
    if (avant_pratique == std::string_view::npos || avant_pratique == 0) {
        return std::string(base);
    }
    return std::string(base.substr(0, avant_pratique));
}

} // namespace melvorin
