#include "fichiers/format_recuperation.h"

#include <bit>

namespace melvorin::format {
namespace {

constexpr char chiffres_hexadecimaux[] = "0123456789abcdef";

} // namespace

bool a_echapper(unsigned char octet) {
    return octet < 0x20 || octet == 0x7F || octet == '%';
}

std::string ligne_controle(std::uint32_t somme) {
    std::string ligne(cle_controle);
    for (int i = 7; i >= 0; --i) {
        ligne += chiffres_hexadecimaux[(somme >> (4 * i)) & 0xFu];
    }
    ligne += '\n';
    return ligne;
}

void ecrire_bits(double valeur, char* texte) {
    const auto brut = std::bit_cast<std::uint64_t>(valeur);
    for (int i = 0; i < 16; ++i) {
        texte[15 - i] = chiffres_hexadecimaux[(brut >> (4 * i)) & 0xF];
    }
}

std::string bits(double valeur) {
    std::string texte(16, '0');
    ecrire_bits(valeur, texte.data());
    return texte;
}

bool lire_bits(std::string_view texte, double& valeur) {
    std::uint64_t brut = 0;
    if (texte.size() != 16) {
        return false;
    }
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), brut, 16);
    if (erreur != std::errc() || fin != texte.data() + texte.size()) {
        return false;
    }
    valeur = std::bit_cast<double>(brut);
    return true;
}

bool lire_point(std::string_view reste, PointMesure& point) {
    const std::size_t espace = reste.find(' ');
    return espace != std::string_view::npos && lire_bits(reste.substr(0, espace), point.abscisse) &&
           lire_bits(reste.substr(espace + 1), point.ordonnee);
}

std::string echapper(std::string_view brut) {
    std::string texte;
    texte.reserve(brut.size());
    for (const char caractere : brut) {
        const auto octet = static_cast<unsigned char>(caractere);
        if (a_echapper(octet)) {
            texte += '%';
            texte += "0123456789ABCDEF"[octet >> 4];
            texte += "0123456789ABCDEF"[octet & 0xF];
        } else {
            texte += caractere;
        }
    }
    return texte;
}

std::optional<std::string> desechapper(std::string_view texte) {
    std::string brut;
    brut.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '%') {
            brut += texte[i];
            continue;
        }
        unsigned octet = 0;
        if (i + 2 >= texte.size()) {
            return std::nullopt;
        }
        const auto [fin, erreur] =
            std::from_chars(texte.data() + i + 1, texte.data() + i + 3, octet, 16);
        if (erreur != std::errc() || fin != texte.data() + i + 3) {
            return std::nullopt;
        }
        brut += static_cast<char>(octet);
        i += 2;
    }
    return brut;
}

RecuperationIllisible endommage(std::string_view quoi) {
    return {"le fichier est endommagé (" + std::string(quoi) + ")."};
}

RecuperationIllisible modifie() {
    return {"le fichier a été modifié depuis son enregistrement."};
}

std::optional<Ligne> ligne_suivante(std::string_view texte, std::size_t& debut) {
    const std::size_t fin_ligne = texte.find('\n', debut);
    if (fin_ligne == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view ligne = texte.substr(debut, fin_ligne - debut);
    debut = fin_ligne + 1;
    const std::size_t espace = ligne.find(' ');
    return Ligne{ligne.substr(0, espace),
                 espace == std::string_view::npos ? std::string_view() : ligne.substr(espace + 1)};
}

std::string_view cle_bloc_ajout(bool saturee, bool non_stabilisee) {
    if (non_stabilisee) {
        return saturee ? "ajout_saturee_non_stabilisee" : "ajout_non_stabilisee";
    }
    return saturee ? "ajout_saturee" : "ajout";
}

std::string bloc_ajout(PointMesure point, bool saturee, bool non_stabilisee,
                       std::int64_t horodatage, std::size_t nombre_points_avant, int version) {
    // Before version 5 nothing said a reading had not settled.
    const bool dit = non_stabilisee && version >= version_des_stabilites;
    std::string bloc = std::string(cle_bloc_ajout(saturee, dit)) + " " + bits(point.abscisse) +
                       " " + bits(point.ordonnee) + "\nhorodatage " + std::to_string(horodatage) +
                       "\nfin " + std::to_string(nombre_points_avant + 1) + "\n";
    if (version >= version_des_controles) {
        bloc += ligne_controle(somme_controle(bloc));
    }
    return bloc;
}

} // namespace melvorin::format
