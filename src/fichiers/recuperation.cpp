#include "fichiers/recuperation.h"

#include <bit>
#include <charconv>
#include <optional>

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
    return espace != std::string_view::npos && lire_bits(reste.substr(0, espace), point.abscisse) &&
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

std::string ecrire_ajout_recuperation(PointMesure point, bool saturee, std::int64_t horodatage,
                                      std::size_t nombre_points_avant) {
    return (saturee ? "ajout_saturee " : "ajout ") + bits(point.abscisse) + " " +
           bits(point.ordonnee) + "\nhorodatage " + std::to_string(horodatage) + "\nfin " +
           std::to_string(nombre_points_avant + 1) + "\n";
}

namespace {

struct Ligne {
    std::string_view cle;
    std::string_view reste;
};

// The line that starts at `debut`, which moves past it; nothing when the text ends without a
// line feed.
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

// One line of the file's first part, up to its "fin", read into `etat`; `fin_vue` set at "fin".
std::optional<RecuperationIllisible> lire_ligne_du_corps(const Ligne& ligne, EtatRecupere& etat,
                                                         bool& fin_vue) {
    const auto [cle, reste] = ligne;
    if (cle == "experience") {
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
    return std::nullopt;
}

// The first part of the file: its header, its facts and its points, up to its "fin".
std::optional<RecuperationIllisible> lire_corps(std::string_view texte, std::size_t& debut,
                                                EtatRecupere& etat) {
    const std::optional<Ligne> premiere = ligne_suivante(texte, debut);
    int version = 0;
    if (!premiere || !lire_entier(premiere->reste, version)) {
        return endommage(premiere ? "version illisible" : "dernière ligne coupée");
    }
    if (version > version_recuperation) {
        return RecuperationIllisible{"il a été écrit par une version plus récente de Melvorin."};
    }
    bool fin_vue = false;
    while (!fin_vue) {
        const std::optional<Ligne> ligne = ligne_suivante(texte, debut);
        if (!ligne) {
            return endommage(debut < texte.size() ? "dernière ligne coupée" : "fichier coupé");
        }
        if (auto illisible = lire_ligne_du_corps(*ligne, etat, fin_vue)) {
            return illisible;
        }
    }
    return std::nullopt;
}

struct BlocAjout {
    PointMesure point{};
    bool saturee = false;
    std::int64_t horodatage = 0;
};
// A block that ends before its last line feed: the one being written when the program stopped.
struct BlocCoupe {};
struct BlocFaux {};

// One appended block after a file of `nombre_points` points.
std::variant<BlocAjout, BlocCoupe, BlocFaux>
lire_bloc_ajout(std::string_view texte, std::size_t& debut, std::size_t nombre_points) {
    const std::optional<Ligne> ajout = ligne_suivante(texte, debut);
    const std::optional<Ligne> horodatage = ajout ? ligne_suivante(texte, debut) : std::nullopt;
    const std::optional<Ligne> fin = horodatage ? ligne_suivante(texte, debut) : std::nullopt;
    if (!fin) {
        return BlocCoupe{};
    }
    BlocAjout bloc;
    std::size_t nombre = 0;
    if ((ajout->cle != "ajout" && ajout->cle != "ajout_saturee") ||
        !lire_point(ajout->reste, bloc.point) || horodatage->cle != "horodatage" ||
        !lire_entier(horodatage->reste, bloc.horodatage) || fin->cle != "fin" ||
        !lire_entier(fin->reste, nombre) || nombre != nombre_points + 1) {
        return BlocFaux{};
    }
    bloc.saturee = ajout->cle == "ajout_saturee";
    return bloc;
}

} // namespace

std::variant<EtatRecupere, RecuperationIllisible> lire_recuperation(std::string_view texte) {
    if (texte.substr(0, entete.size()) != entete) {
        return RecuperationIllisible{"ce n'est pas un fichier de récupération de Melvorin."};
    }
    EtatRecupere etat;
    std::size_t debut = 0;
    if (std::optional<RecuperationIllisible> illisible = lire_corps(texte, debut, etat)) {
        return *illisible;
    }
    if (etat.experience.empty()) {
        return endommage("expérience inconnue");
    }
    while (debut < texte.size()) {
        const auto lu = lire_bloc_ajout(texte, debut, etat.points.size());
        if (std::holds_alternative<BlocFaux>(lu)) {
            return endommage("texte après la fin");
        }
        if (std::holds_alternative<BlocCoupe>(lu)) {
            break; // the file as it was before the block being written
        }
        const BlocAjout& bloc = std::get<BlocAjout>(lu);
        inserer_point(etat.points, bloc.point);
        if (bloc.saturee) {
            etat.saturees.push_back(bloc.point);
        }
        etat.horodatage = bloc.horodatage;
    }
    return etat;
}

} // namespace melvorin
