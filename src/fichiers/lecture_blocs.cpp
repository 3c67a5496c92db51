#include "fichiers/lecture_blocs.h"

#include "fichiers/format_recuperation.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace melvorin::format {
namespace {

constexpr std::string_view cle_horodatage = "horodatage ";

std::size_t lignes_d_un_bloc(int version) {
    return version >= version_des_controles ? 4 : 3;
}

// Whether `ligne` is `motif`, or its beginning when the line is not whole; "#" in the motif
// stands for a lowercase hexadecimal digit.
bool suit_le_motif(std::string_view ligne, std::string_view motif, bool entiere) {
    if (ligne.size() > motif.size() || (entiere && ligne.size() != motif.size())) {
        return false;
    }
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const char c = ligne[i];
        const bool hexadecimal = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (motif[i] == '#' ? !hexadecimal : c != motif[i]) {
            return false;
        }
    }
    return true;
}

// The time as std::to_string writes an int64: an optional minus, then no leading zero.
bool debut_d_horodatage(std::string_view ligne, bool entiere) {
    if (!suit_le_motif(ligne.substr(0, cle_horodatage.size()), cle_horodatage,
                       entiere || ligne.size() > cle_horodatage.size())) {
        return false;
    }
    std::string_view nombre = ligne.substr(std::min(ligne.size(), cle_horodatage.size()));
    std::int64_t valeur = 0;
    if (entiere) {
        return lire_entier(nombre, valeur) && std::to_string(valeur) == nombre;
    }
    if (nombre.starts_with('-')) {
        nombre.remove_prefix(1);
    }
    return nombre.size() <= 19 &&
           std::all_of(nombre.begin(), nombre.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           !(nombre.size() > 1 && nombre[0] == '0');
}

// The first line of a block of `version`, with any of its keys.
bool premiere_ligne_possible(std::string_view ligne, bool entiere, int version) {
    static const std::string point = " ################ ################";
    for (const bool non_stabilisee : {false, true}) {
        for (const bool saturee : {false, true}) {
            if ((!non_stabilisee || version >= version_des_stabilites) &&
                suit_le_motif(ligne, std::string(cle_bloc_ajout(saturee, non_stabilisee)) + point,
                              entiere)) {
                return true;
            }
        }
    }
    return false;
}

bool ligne_de_bloc_possible(std::size_t numero, std::string_view ligne, bool entiere,
                            std::size_t nombre_points, int version) {
    switch (numero) {
    case 0:
        return premiere_ligne_possible(ligne, entiere, version);
    case 1:
        return debut_d_horodatage(ligne, entiere);
    case 2:
        return suit_le_motif(ligne, "fin " + std::to_string(nombre_points + 1), entiere);
    case 3:
        return suit_le_motif(ligne, std::string(cle_controle) + "########", entiere);
    default:
        return false;
    }
}

struct BlocAjout {
    PointMesure point{};
    bool saturee = false;
    bool non_stabilisee = false;
    std::int64_t horodatage = 0;
};

// One whole block after a file of `nombre_points` points.
std::variant<BlocAjout, RecuperationIllisible> lire_bloc(std::string_view bloc,
                                                         std::size_t nombre_points, int version) {
    if (version >= version_des_controles) {
        // A whole block of this version has four lines, the last of them its checksum's.
        const std::size_t controle = bloc.rfind('\n', bloc.size() - 2) + 1;
        if (ligne_controle(somme_controle(bloc.substr(0, controle))) != bloc.substr(controle)) {
            return modifie();
        }
    }
    std::size_t debut = 0;
    const std::optional<Ligne> ajout = ligne_suivante(bloc, debut);
    const std::optional<Ligne> horodatage = ligne_suivante(bloc, debut);
    const std::optional<Ligne> fin = ligne_suivante(bloc, debut);
    BlocAjout lu;
    std::size_t nombre = 0;
    lu.saturee = ajout->cle.starts_with("ajout_saturee");
    lu.non_stabilisee = ajout->cle.ends_with("_non_stabilisee");
    if (ajout->cle != cle_bloc_ajout(lu.saturee, lu.non_stabilisee) ||
        !lire_point(ajout->reste, lu.point) || horodatage->cle != "horodatage" ||
        !lire_entier(horodatage->reste, lu.horodatage) || fin->cle != "fin" ||
        !lire_entier(fin->reste, nombre) || nombre != nombre_points + 1) {
        return endommage("texte après la fin");
    }
    if (bloc_ajout(lu.point, lu.saturee, lu.non_stabilisee, lu.horodatage, nombre_points,
                   version) != bloc) {
        return modifie();
    }
    return lu;
}

// Where the block that starts at `debut` ends, or nothing when the text ends before it does.
std::optional<std::size_t> fin_du_bloc(std::string_view texte, std::size_t debut, int version) {
    std::size_t fin = debut;
    for (std::size_t vues = 0; vues < lignes_d_un_bloc(version); ++vues) {
        const std::size_t saut = texte.find('\n', fin);
        if (saut == std::string_view::npos) {
            return std::nullopt;
        }
        fin = saut + 1;
    }
    return fin;
}

} // namespace

bool debut_de_bloc(std::string_view reste, std::size_t nombre_points, int version) {
    for (std::size_t numero = 0; !reste.empty(); ++numero) {
        const std::size_t saut = reste.find('\n');
        const bool entiere = saut != std::string_view::npos;
        if (numero >= lignes_d_un_bloc(version) ||
            !ligne_de_bloc_possible(numero, reste.substr(0, saut), entiere, nombre_points,
                                    version)) {
            return false;
        }
        reste = entiere ? reste.substr(saut + 1) : std::string_view();
    }
    return true;
}

std::optional<RecuperationIllisible> lire_blocs(std::string_view texte, std::size_t debut,
                                                int version, EtatRecupere& etat) {
    std::vector<PointMesure> ajoutes; // in their order of appending
    while (debut < texte.size()) {
        const std::size_t nombre = etat.points.size() + ajoutes.size();
        const std::optional<std::size_t> fin = fin_du_bloc(texte, debut, version);
        if (!fin) {
            if (!debut_de_bloc(texte.substr(debut), nombre, version)) {
                return endommage("texte après la fin");
            }
            break; // the file as it was before the block being written
        }
        auto lu = lire_bloc(texte.substr(debut, *fin - debut), nombre, version);
        if (auto* illisible = std::get_if<RecuperationIllisible>(&lu)) {
            return std::move(*illisible);
        }
        const BlocAjout& bloc = std::get<BlocAjout>(lu);
        ajoutes.push_back(bloc.point);
        if (bloc.saturee) {
            etat.saturees.push_back(bloc.point);
        }
        if (bloc.non_stabilisee) {
            etat.non_stabilisees.push_back(bloc.point);
        }
        etat.horodatage = bloc.horodatage;
        debut = *fin;
    }
    // Each point went after the points of its abscissa, those of the first part and those
    // appended before it: a stable sort, then a merge that takes the first part's first.
    const auto avant = [](const PointMesure& a, const PointMesure& b) {
        return abscisse_avant(a.abscisse, b.abscisse);
    };
    std::stable_sort(ajoutes.begin(), ajoutes.end(), avant);
    std::vector<PointMesure> points;
    points.reserve(etat.points.size() + ajoutes.size());
    std::merge(etat.points.begin(), etat.points.end(), ajoutes.begin(), ajoutes.end(),
               std::back_inserter(points), avant);
    etat.points = std::move(points);
    return std::nullopt;
}

} // namespace melvorin::format
