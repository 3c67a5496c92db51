#include "fichiers/recuperation.h"

#include <bit>
#include <charconv>
#include <optional>

namespace melvorin {
namespace {

constexpr std::string_view entete_recuperation = "melvorin-recuperation ";
constexpr std::string_view entete_seance = "melvorin-seance ";

std::string_view entete(GenreFichier genre) {
    return genre == GenreFichier::seance ? entete_seance : entete_recuperation;
}

constexpr char chiffres_hexadecimaux[] = "0123456789abcdef";

// The double's 64 bits in 16 hexadecimal digits, written into `texte`.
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

template <typename Entier> bool lire_entier(std::string_view texte, Entier& valeur) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size() && !texte.empty();
}

bool lire_point(std::string_view reste, PointMesure& point) {
    const std::size_t espace = reste.find(' ');
    return espace != std::string_view::npos && lire_bits(reste.substr(0, espace), point.abscisse) &&
           lire_bits(reste.substr(espace + 1), point.ordonnee);
}

// A text on one line: its control bytes and "%" as "%" and two capital hexadecimal digits.
bool a_echapper(unsigned char octet) {
    return octet < 0x20 || octet == 0x7F || octet == '%';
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

// The whole text, piece by piece, to `sortie`: a string that grows, or a comparison with a file.
template <typename Sortie> class Ecriture {
public:
    explicit Ecriture(Sortie& sortie)
        : sortie_(sortie) {}

    void ligne(std::string_view cle, std::string_view reste) {
        sortie_(cle);
        sortie_(" ");
        sortie_(reste);
        sortie_("\n");
    }
    void point(std::string_view cle, PointMesure point) {
        char nombres[34];
        ecrire_bits(point.abscisse, nombres);
        nombres[16] = ' ';
        ecrire_bits(point.ordonnee, nombres + 17);
        nombres[33] = '\n';
        sortie_(cle);
        sortie_(" ");
        sortie_(std::string_view(nombres, sizeof nombres));
    }
    void tout(const EtatRecupere& etat) {
        sortie_(entete(etat.genre));
        sortie_(std::to_string(version_recuperation) + "\n");
        ligne("experience", etat.experience);
        ligne("horodatage", std::to_string(etat.horodatage));
        ligne("calibre", etat.calibre);
        for (const auto& [nom, valeur] : etat.reglages) {
            ligne("reglage", nom + " " + bits(valeur));
        }
        for (const auto& [nom, valeur] : etat.textes) {
            ligne("texte", nom + " " + echapper(valeur));
        }
        for (const Affichage& affichage : etat.affichages) {
            std::string reste = affichage.nom;
            for (const double valeur : affichage.valeurs) {
                reste += " " + bits(valeur);
            }
            ligne("affichage", reste);
        }
        series_de_la_classe(etat);
        for (const PointMesure& p : etat.points) {
            point("point", p);
        }
        for (const PointMesure& p : etat.saturees) {
            point("saturee", p);
        }
        ligne("fin", std::to_string(etat.points.size()));
    }

private:
    void series_de_la_classe(const EtatRecupere& etat) {
        for (const SerieEnregistree& serie : etat.comparees) {
            ligne("comparee", std::to_string(serie.points.size()) + " " + echapper(serie.chemin));
            ligne("nom", echapper(serie.nom));
            for (const PointMesure& p : serie.points) {
                point("point_compare", p);
            }
        }
        for (const FichierNonLu& fichier : etat.non_lus) {
            ligne("non_lu", echapper(fichier.chemin));
            ligne("nom", echapper(fichier.nom));
            ligne("raison", echapper(fichier.raison));
        }
    }

    Sortie& sortie_;
};

} // namespace

std::string ecrire_recuperation(const EtatRecupere& etat) {
    std::string texte;
    texte.reserve(64 + 40 * etat.points.size());
    auto sortie = [&texte](std::string_view piece) { texte += piece; };
    Ecriture(sortie).tout(etat);
    return texte;
}

void ecrire_recuperation_par_morceaux(const EtatRecupere& etat,
                                      const std::function<void(std::string_view)>& sortie) {
    Ecriture(sortie).tout(etat);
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

// The file's first part, up to its "fin", line by line.
class LectureCorps {
public:
    LectureCorps(std::string_view texte, std::size_t& debut, EtatRecupere& etat)
        : texte_(texte)
        , debut_(debut)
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
        } else if (cle == "point" || cle == "saturee") {
            PointMesure point{};
            if (!lire_point(reste, point)) {
                return endommage("point illisible");
            }
            (cle == "point" ? etat_.points : etat_.saturees).push_back(point);
        } else if (cle == "fin") {
            std::size_t nombre = 0;
            if (!lire_entier(reste, nombre) || nombre != etat_.points.size()) {
                return endommage("points manquants");
            }
            fin_vue = true;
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
    EtatRecupere& etat_;
};

// The header, then the first part of the file up to its "fin".
std::optional<RecuperationIllisible> lire_corps(std::string_view texte, std::size_t& debut,
                                                EtatRecupere& etat) {
    debut = entete(etat.genre).size();
    const std::size_t fin_ligne = texte.find('\n', debut);
    int version = 0;
    if (fin_ligne == std::string_view::npos ||
        !lire_entier(texte.substr(debut, fin_ligne - debut), version)) {
        return endommage(fin_ligne == std::string_view::npos ? "dernière ligne coupée"
                                                             : "version illisible");
    }
    debut = fin_ligne + 1;
    if (version > version_recuperation) {
        return RecuperationIllisible{"il a été écrit par une version plus récente de Melvorin."};
    }
    if (etat.genre == GenreFichier::seance && version < premiere_version_seance) {
        return endommage("version illisible");
    }
    return LectureCorps(texte, debut, etat).lire();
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

// The points appended to a recovery file after its first part.
std::optional<RecuperationIllisible> lire_blocs(std::string_view texte, std::size_t debut,
                                                EtatRecupere& etat) {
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
    return std::nullopt;
}

// Whether the writer gives `texte` back byte for byte, compared piece by piece as it writes:
// a session file is read only in its one form, and nothing as long as the file is held twice.
bool ecrit_a_l_identique(const EtatRecupere& etat, std::string_view texte) {
    std::size_t position = 0;
    bool identique = true;
    auto sortie = [&](std::string_view piece) {
        identique = identique && texte.substr(position, piece.size()) == piece;
        position += piece.size();
    };
    Ecriture(sortie).tout(etat);
    return identique && position == texte.size();
}

std::variant<EtatRecupere, RecuperationIllisible> lire_fichier(std::string_view texte,
                                                               bool seance_seulement) {
    EtatRecupere etat;
    if (texte.starts_with(entete_seance)) {
        etat.genre = GenreFichier::seance;
    } else if (seance_seulement || !texte.starts_with(entete_recuperation)) {
        return RecuperationIllisible{seance_seulement
                                         ? "ce n'est pas une séance enregistrée par Melvorin."
                                         : "ce n'est pas un fichier de récupération de Melvorin."};
    }
    std::size_t debut = 0;
    if (std::optional<RecuperationIllisible> illisible = lire_corps(texte, debut, etat)) {
        return *illisible;
    }
    if (etat.experience.empty()) {
        return endommage("expérience inconnue");
    }
    if (etat.genre == GenreFichier::seance) {
        if (debut < texte.size()) {
            return endommage("texte après la fin");
        }
        if (!ecrit_a_l_identique(etat, texte)) {
            return endommage("le texte a été modifié");
        }
        return etat;
    }
    if (std::optional<RecuperationIllisible> illisible = lire_blocs(texte, debut, etat)) {
        return *illisible;
    }
    return etat;
}

} // namespace

std::variant<EtatRecupere, RecuperationIllisible> lire_recuperation(std::string_view texte) {
    return lire_fichier(texte, false);
}

std::variant<EtatRecupere, RecuperationIllisible> lire_seance(std::string_view texte) {
    return lire_fichier(texte, true);
}

} // namespace melvorin
