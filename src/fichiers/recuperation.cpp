#include "fichiers/recuperation.h"

#include <bit>
#include <charconv>

namespace melvorin {
namespace {

constexpr std::string_view entete = "melvorin-recuperation ";

// The double's 64 bits in 16 hexadecimal digits.
std::string bits(double valeur) {
    constexpr char chiffres[] = "0123456789abcdef";
    const auto brut = std::bit_cast<std::uint64_t>(valeur);
    std::string texte(16, '0');
    for (int i = 0; i < 16; ++i) {
        texte[std::size_t(15 - i)] = chiffres[(brut >> (4 * i)) & 0xF];
    }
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

template <typename Entier> bool lire_entier(std::string_view texte, Entier& valeur) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size() && !texte.empty();
}

bool lire_point(std::string_view reste, PointMesure& point) {
    const std::size_t espace = reste.find(' ');
    return espace != std::string_view::npos &&
           lire_bits(reste.substr(0, espace), point.abscisse) &&
           lire_bits(reste.substr(espace + 1), point.ordonnee);
}

RecuperationIllisible endommage(std::string_view quoi) {
    return {"le fichier est endommagé (" + std::string(quoi) + ")."};
}

} // namespace

std::string ecrire_recuperation(const EtatRecupere& etat) {
    std::string texte(entete);
    texte += std::to_string(version_recuperation) + "\n";
    texte += "experience " + etat.experience + "\n";
    texte += "horodatage " + std::to_string(etat.horodatage) + "\n";
    texte += "calibre " + etat.calibre + "\n";
    for (const auto& [nom, valeur] : etat.reglages) {
        texte += "reglage " + nom + " " + bits(valeur) + "\n";
    }
    for (const PointMesure& point : etat.points) {
        texte += "point " + bits(point.abscisse) + " " + bits(point.ordonnee) + "\n";
    }
    for (const PointMesure& point : etat.saturees) {
        texte += "saturee " + bits(point.abscisse) + " " + bits(point.ordonnee) + "\n";
    }
    texte += "fin " + std::to_string(etat.points.size()) + "\n";
    return texte;
}

std::variant<EtatRecupere, RecuperationIllisible> lire_recuperation(std::string_view texte) {
    if (texte.substr(0, entete.size()) != entete) {
        return RecuperationIllisible{"ce n'est pas un fichier de récupération de Melvorin."};
    }
    EtatRecupere etat;
    bool fin_vue = false;
    bool version_vue = false;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin_ligne = texte.find('\n', debut);
        if (fin_ligne == std::string_view::npos) {
            return endommage("dernière ligne coupée");
        }
        const std::string_view ligne = texte.substr(debut, fin_ligne - debut);
        debut = fin_ligne + 1;
        if (fin_vue) {
            return endommage("texte après la fin");
        }
        const std::size_t espace = ligne.find(' ');
        const std::string_view cle = ligne.substr(0, espace);
        const std::string_view reste =
            espace == std::string_view::npos ? std::string_view() : ligne.substr(espace + 1);
        if (!version_vue) {
            int version = 0;
            if (!lire_entier(reste, version)) {
                return endommage("version illisible");
            }
            if (version > version_recuperation) {
                return RecuperationIllisible{
                    "il a été écrit par une version plus récente de Melvorin."};
            }
            version_vue = true;
        } else if (cle == "experience") {
            etat.experience = std::string(reste);
        } else if (cle == "horodatage") {
            if (!lire_entier(reste, etat.horodatage)) {
                return endommage("date illisible");
            }
        } else if (cle == "calibre") {
            etat.calibre = std::string(reste);
        } else if (cle == "reglage") {
            const std::size_t separation = reste.find(' ');
            double valeur = 0;
            if (separation == std::string_view::npos ||
                !lire_bits(reste.substr(separation + 1), valeur)) {
                return endommage("réglage illisible");
            }
            etat.reglages.emplace_back(std::string(reste.substr(0, separation)), valeur);
        } else if (cle == "point" || cle == "saturee") {
            PointMesure point{};
            if (!lire_point(reste, point)) {
                return endommage("point illisible");
            }
            (cle == "point" ? etat.points : etat.saturees).push_back(point);
        } else if (cle == "fin") {
            std::size_t nombre = 0;
            if (!lire_entier(reste, nombre) || nombre != etat.points.size()) {
                return endommage("points manquants");
            }
            fin_vue = true;
        } else {
            return endommage("ligne inconnue");
        }
    }
    if (!fin_vue) {
        return endommage("fichier coupé");
    }
    if (etat.experience.empty()) {
        return endommage("expérience inconnue");
    }
    return etat;
}

} // namespace melvorin
