// The reader of session and recovery files: the header and its version, the first part line by
// line, checked against its checksum and against the form its version's writer gives it, then a
// recovery file's appended blocks.
#include "fichiers/format_recuperation.h"
#include "fichiers/lecture_blocs.h"
#include "fichiers/recuperation.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace melvorin {

namespace format {
namespace {

// Far more settings, texts, results and compared files than any window writes; a file that holds
// more is not one of ours, and each would cost several times its line in memory.
constexpr std::size_t elements_nommes_max = 10'000;

// The file's first part, up to its "fin", line by line.
class LectureCorps {
public:
    LectureCorps(std::string_view texte, std::size_t& debut, int version, EtatRecupere& etat)
        : texte_(texte)
        , debut_(debut)
        , version_(version)
        , etat_(etat) {}

    std::optional<RecuperationIllisible> lire() {
        bool fin_vue = false;
        while (!fin_vue) {
            const std::optional<Ligne> ligne = suivante();
            if (!ligne) {
                return coupe();
            }
            if (auto illisible = lire_ligne(*ligne, fin_vue)) {
                return illisible;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<Ligne> suivante() { return ligne_suivante(texte_, debut_); }
    RecuperationIllisible coupe() const {
        return endommage(debut_ < texte_.size() ? "dernière ligne coupée" : "fichier coupé");
    }

    std::optional<RecuperationIllisible> lire_ligne(const Ligne& ligne, bool& fin_vue) {
        const auto [cle, reste] = ligne;
        if (cle == "experience") {
            etat_.experience = std::string(reste);
        } else if (cle == "horodatage") {
            if (!lire_entier(reste, etat_.horodatage)) {
                return endommage("date illisible");
            }
        } else if (cle == "calibre") {
            etat_.calibre = std::string(reste);
        } else if (cle == "point" || cle == "saturee" ||
                   (cle == "non_stabilisee" && version_ >= version_des_stabilites)) {
            PointMesure point{};
            if (!lire_point(reste, point)) {
                return endommage("point illisible");
            }
            (cle == "point" ? etat_.points
                            : (cle == "saturee" ? etat_.saturees : etat_.non_stabilisees))
                .push_back(point);
        } else if (cle == "fin") {
            std::size_t nombre = 0;
            if (!lire_entier(reste, nombre) || nombre != etat_.points.size()) {
                return endommage("points manquants");
            }
            fin_vue = true;
        } else if (cle != "reglage" && version_ < version_des_textes) {
            return endommage("ligne inconnue");
        } else if (++elements_nommes_ > elements_nommes_max) {
            return endommage("trop de réglages, de textes ou de résultats");
        } else {
            return lire_ligne_nommee(cle, reste);
        }
        return std::nullopt;
    }

    // The lines that name what they hold: settings, texts, results and the class's files.
    std::optional<RecuperationIllisible> lire_ligne_nommee(std::string_view cle,
                                                           std::string_view reste) {
        const std::size_t separation = reste.find(' ');
        const std::string_view nom = reste.substr(0, separation);
        const std::string_view valeur = separation == std::string_view::npos
                                            ? std::string_view()
                                            : reste.substr(separation + 1);
        if (cle == "reglage") {
            double nombre = 0;
            if (separation == std::string_view::npos || !lire_bits(valeur, nombre)) {
                return endommage("réglage illisible");
            }
            etat_.reglages.emplace_back(std::string(nom), nombre);
        } else if (cle == "texte") {
            std::optional<std::string> lu = desechapper(valeur);
            if (separation == std::string_view::npos || !lu) {
                return endommage("texte illisible");
            }
            etat_.textes.emplace_back(std::string(nom), std::move(*lu));
        } else if (cle == "affichage") {
            return lire_affichage(nom, valeur, separation != std::string_view::npos);
        } else if (cle == "comparee") {
            return lire_serie_comparee(nom, valeur);
        } else if (cle == "non_lu") {
            return lire_fichier_non_lu(reste);
        } else {
            return endommage("ligne inconnue");
        }
        return std::nullopt;
    }

    std::optional<RecuperationIllisible> lire_affichage(std::string_view nom,
                                                        std::string_view valeurs, bool avec) {
        Affichage affichage{std::string(nom), {}};
        if (avec) {
            affichage.valeurs.reserve(std::size_t(std::count(valeurs.begin(), valeurs.end(), ' ')) +
                                      1);
        }
        while (avec) {
            const std::size_t espace = valeurs.find(' ');
            double valeur = 0;
            if (!lire_bits(valeurs.substr(0, espace), valeur)) {
                return endommage("résultat illisible");
            }
            affichage.valeurs.push_back(valeur);
            avec = espace != std::string_view::npos;
            valeurs = avec ? valeurs.substr(espace + 1) : std::string_view();
        }
        if (affichage.nom.empty()) {
            return endommage("résultat illisible");
        }
        etat_.affichages.push_back(std::move(affichage));
        return std::nullopt;
    }

    // The line of `cle` that must follow, its text unescaped.
    std::optional<std::string> texte_suivant(std::string_view cle) {
        const std::optional<Ligne> ligne = suivante();
        if (!ligne || ligne->cle != cle) {
            return std::nullopt;
        }
        return desechapper(ligne->reste);
    }

    std::optional<RecuperationIllisible> lire_serie_comparee(std::string_view nombre_texte,
                                                             std::string_view chemin) {
        std::size_t nombre = 0;
        std::optional<std::string> chemin_lu = desechapper(chemin);
        std::optional<std::string> nom = texte_suivant("nom");
        if (!lire_entier(nombre_texte, nombre) || !chemin_lu || !nom) {
            return endommage("série comparée illisible");
        }
        SerieEnregistree serie{std::move(*chemin_lu), std::move(*nom), {}};
        // A count that the file's size cannot hold is damage, not memory to reserve.
        serie.points.reserve(std::min(nombre, (texte_.size() - debut_) / 48));
        for (std::size_t i = 0; i < nombre; ++i) {
            const std::optional<Ligne> ligne = suivante();
            PointMesure point{};
            if (!ligne) {
                return coupe();
            }
            if (ligne->cle != "point_compare" || !lire_point(ligne->reste, point)) {
                return endommage("point d'une série comparée illisible");
            }
            serie.points.push_back(point);
        }
        etat_.comparees.push_back(std::move(serie));
        return std::nullopt;
    }

    std::optional<RecuperationIllisible> lire_fichier_non_lu(std::string_view chemin) {
        std::optional<std::string> chemin_lu = desechapper(chemin);
        std::optional<std::string> nom = texte_suivant("nom");
        std::optional<std::string> raison = nom ? texte_suivant("raison") : std::nullopt;
        if (!chemin_lu || !raison) {
            return endommage("fichier comparé illisible");
        }
        etat_.non_lus.push_back({std::move(*chemin_lu), std::move(*nom), std::move(*raison)});
        return std::nullopt;
    }

    std::string_view texte_;
    std::size_t& debut_;
    int version_;
    EtatRecupere& etat_;
    std::size_t elements_nommes_ = 0;
};

// The version on the header line, written as the writer writes it: digits, no sign, no leading
// zero. One past 2³¹ is no version this program family could have written: damage.
std::variant<int, RecuperationIllisible> lire_version(std::string_view texte, GenreFichier genre) {
    std::int64_t version = 0;
    const bool ecrite =
        texte.size() <= 10 && !texte.starts_with('0') &&
        std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        lire_entier(texte, version);
    if (!ecrite || version > INT_MAX) {
        return endommage("version illisible");
    }
    if (version > version_recuperation) {
        return RecuperationIllisible{
            "il a été écrit par une version plus récente de Melvorin (version " +
            std::to_string(version) + " ; ce Melvorin lit jusqu'à la version " +
            std::to_string(version_recuperation) + ")."};
    }
    if (genre == GenreFichier::seance && version < premiere_version_seance) {
        return endommage("version illisible");
    }
    return int(version);
}

// From version 4, the end of the first part: the text its checksum covers, up to the line that
// gives it, which must be right. Nothing on a file cut before it.
std::variant<std::size_t, RecuperationIllisible> fin_controlee(std::string_view texte) {
    constexpr std::string_view saut_puis_controle = "\ncontrole ";
    const std::size_t ligne = texte.find(saut_puis_controle);
    if (ligne == std::string_view::npos) {
        return endommage(texte.ends_with('\n') ? "fichier coupé" : "dernière ligne coupée");
    }
    const std::size_t debut = ligne + 1;
    const std::size_t fin_ligne = texte.find('\n', debut);
    if (fin_ligne == std::string_view::npos) {
        return endommage("dernière ligne coupée");
    }
    if (texte.substr(debut, fin_ligne + 1 - debut) !=
        ligne_controle(somme_controle(texte.substr(0, debut)))) {
        return modifie();
    }
    return debut;
}

// Whether the writer of `version` gives `texte` back byte for byte, compared piece by piece as it
// writes, nothing held twice.
bool ecrit_a_l_identique(const EtatRecupere& etat, int version, std::string_view texte) {
    std::size_t position = 0;
    bool identique = true;
    auto sortie = [&](std::string_view piece) {
        identique = identique && texte.substr(position, piece.size()) == piece;
        position += piece.size();
    };
    Ecriture(sortie, version).tout(etat);
    return identique && position == texte.size();
}

bool points_en_ordre(const std::vector<PointMesure>& points) {
    return std::is_sorted(points.begin(), points.end(),
                          [](const PointMesure& a, const PointMesure& b) {
                              return abscisse_avant(a.abscisse, b.abscisse);
                          });
}

// The writer escapes every control byte of a text and writes none elsewhere: in its lines, only
// their line feeds. (A CR kept in a name would come back as a line end once written again.)
bool octet_de_controle(char caractere) {
    const auto octet = static_cast<unsigned char>(caractere);
    return (octet < 0x20 && octet != '\n') || octet == 0x7F;
}

struct PremierePartie {
    int version = 0;
    std::size_t fin = 0; // where the blocks begin
};

// The header, then the first part up to its "fin" (and its checksum), checked whole.
std::variant<PremierePartie, RecuperationIllisible> lire_premiere_partie(std::string_view texte,
                                                                         EtatRecupere& etat) {
    std::size_t debut = entete(etat.genre).size();
    const std::size_t fin_ligne = texte.find('\n', debut);
    if (fin_ligne == std::string_view::npos) {
        return endommage("dernière ligne coupée");
    }
    auto version = lire_version(texte.substr(debut, fin_ligne - debut), etat.genre);
    if (auto* illisible = std::get_if<RecuperationIllisible>(&version)) {
        return std::move(*illisible);
    }
    PremierePartie partie{std::get<int>(version), texte.size()};
    std::string_view corps = texte;
    if (partie.version >= version_des_controles) {
        auto controle = fin_controlee(texte);
        if (auto* illisible = std::get_if<RecuperationIllisible>(&controle)) {
            return std::move(*illisible);
        }
        corps = texte.substr(0, std::get<std::size_t>(controle));
        partie.fin = corps.size() + taille_ligne_controle;
    }
    debut = fin_ligne + 1;
    if (auto illisible = LectureCorps(corps, debut, partie.version, etat).lire()) {
        return *illisible;
    }
    if (partie.version < version_des_controles) {
        partie.fin = debut;
    } else if (debut != corps.size()) {
        return endommage("texte après la fin");
    }
    const std::string_view premiere = texte.substr(0, partie.fin);
    if (std::any_of(premiere.begin(), premiere.end(), octet_de_controle)) {
        return endommage("caractère de contrôle");
    }
    if (etat.experience.empty()) {
        return endommage("expérience inconnue");
    }
    if (!ecrit_a_l_identique(etat, partie.version, texte.substr(0, partie.fin))) {
        return modifie();
    }
    if (!points_en_ordre(etat.points)) {
        return endommage("points dans le désordre");
    }
    return partie;
}

// A text whose CR LF have been read as LF (once: a CR left before a LF is a CR of its own).
std::variant<EtatRecupere, RecuperationIllisible> lire_fichier_lf(std::string_view texte,
                                                                  bool seance_seulement) {
    EtatRecupere etat;
    if (texte.starts_with(entete_seance)) {
        etat.genre = GenreFichier::seance;
    } else if (seance_seulement || !texte.starts_with(entete_recuperation)) {
        return RecuperationIllisible{seance_seulement
                                         ? "ce n'est pas une séance enregistrée par Melvorin."
                                         : "ce n'est pas un fichier de récupération de Melvorin."};
    }
    auto lue = lire_premiere_partie(texte, etat);
    if (auto* illisible = std::get_if<RecuperationIllisible>(&lue)) {
        return std::move(*illisible);
    }
    const PremierePartie partie = std::get<PremierePartie>(lue);
    if (partie.fin < texte.size() &&
        (etat.genre == GenreFichier::seance || partie.version < version_des_blocs)) {
        return endommage("texte après la fin");
    }
    if (auto illisible = lire_blocs(texte, partie.fin, partie.version, etat)) {
        return *illisible;
    }
    return etat;
}

std::variant<EtatRecupere, RecuperationIllisible> lire_fichier(std::string_view texte,
                                                               bool seance_seulement) {
    if (texte.find("\r\n") == std::string_view::npos) {
        return lire_fichier_lf(texte, seance_seulement);
    }
    std::string avec_lf(texte);
    lire_fins_de_ligne_windows(avec_lf);
    return lire_fichier_lf(avec_lf, seance_seulement);
}

} // namespace
} // namespace format

void lire_fins_de_ligne_windows(std::string& texte) {
    std::size_t ecrit = 0;
    for (std::size_t lu = 0; lu < texte.size(); ++lu) {
        if (texte[lu] == '\r' && lu + 1 < texte.size() && texte[lu + 1] == '\n') {
            continue;
        }
        texte[ecrit++] = texte[lu];
    }
    texte.resize(ecrit);
}

std::variant<EtatRecupere, RecuperationIllisible> lire_recuperation(std::string_view texte) {
    return format::lire_fichier(texte, false);
}

std::variant<EtatRecupere, RecuperationIllisible> lire_seance(std::string_view texte) {
    return format::lire_fichier(texte, true);
}

std::variant<EtatRecupere, RecuperationIllisible> lire_seance_en_place(std::string& texte) {
    lire_fins_de_ligne_windows(texte);
    return format::lire_fichier_lf(texte, true);
}

} // namespace melvorin
