// The pieces of the session and recovery file's text that its writer and its reader share: the
// numbers as the bits of their doubles, the escaped texts, the lines, and the writer itself, which
// writes the form of any version a class may still have so that the reader can check a file
// against it.
#pragma once

#include "fichiers/recuperation.h"
#include "fichiers/somme_controle.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melvorin::format {

inline constexpr std::string_view entete_recuperation = "melvorin-recuperation ";
inline constexpr std::string_view entete_seance = "melvorin-seance ";
inline std::string_view entete(GenreFichier genre) {
    return genre == GenreFichier::seance ? entete_seance : entete_recuperation;
}

// What each version's writer wrote: version 2 appended points as blocks, version 3 added the
// texts, the results shown and the class's series, version 4 the checksums, version 5 the
// readings taken before settling.
inline constexpr int version_des_blocs = 2;
inline constexpr int version_des_textes = 3;
inline constexpr int version_des_controles = 4;
inline constexpr int version_des_stabilites = 5;

// The checksum's line, which closes the file's first part and each appended block from version 4:
// the CRC-32 of the text before it (from the file's start, or the block's) in 8 lowercase
// hexadecimal digits.
inline constexpr std::string_view cle_controle = "controle ";
inline constexpr std::size_t taille_ligne_controle = 9 + 8 + 1;
std::string ligne_controle(std::uint32_t somme);

// The double's 64 bits in 16 lowercase hexadecimal digits, written into `texte`.
void ecrire_bits(double valeur, char* texte);
std::string bits(double valeur);
// Exactly 16 hexadecimal digits.
bool lire_bits(std::string_view texte, double& valeur);
// Two doubles' bits with one blank between them.
bool lire_point(std::string_view reste, PointMesure& point);

template <typename Entier> bool lire_entier(std::string_view texte, Entier& valeur) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size() && !texte.empty();
}

// A text on one line: its control bytes and "%" as "%" and two capital hexadecimal digits.
bool a_echapper(unsigned char octet);
std::string echapper(std::string_view brut);
std::optional<std::string> desechapper(std::string_view texte);

RecuperationIllisible endommage(std::string_view quoi);
RecuperationIllisible modifie();

struct Ligne {
    std::string_view cle;
    std::string_view reste;
};
// The line that starts at `debut`, which moves past it; nothing when the text ends without a
// line feed.
std::optional<Ligne> ligne_suivante(std::string_view texte, std::size_t& debut);

// The text of one version's writer, piece by piece to `sortie`: a string that grows, a file, or
// a comparison with a file read. From version 4 the checksum is computed as the text goes out.
template <typename Sortie> class Ecriture {
public:
    Ecriture(Sortie& sortie, int version)
        : sortie_(sortie)
        , version_(version) {}

    void tout(const EtatRecupere& etat) {
        ecrire(entete(etat.genre));
        ecrire(std::to_string(version_) + "\n");
        ligne("experience", etat.experience);
        ligne("horodatage", std::to_string(etat.horodatage));
        ligne("calibre", etat.calibre);
        for (const auto& [nom, valeur] : etat.reglages) {
            ligne("reglage", nom + " " + bits(valeur));
        }
        if (version_ >= version_des_textes) {
            textes_et_resultats(etat);
            series_de_la_classe(etat);
        }
        for (const PointMesure& p : etat.points) {
            point("point", p);
        }
        for (const PointMesure& p : etat.saturees) {
            point("saturee", p);
        }
        if (version_ >= version_des_stabilites) {
            for (const PointMesure& p : etat.non_stabilisees) {
                point("non_stabilisee", p);
            }
        }
        ligne("fin", std::to_string(etat.points.size()));
        if (version_ >= version_des_controles) {
            sortie_(ligne_controle(somme_.valeur()));
        }
    }

private:
    void ecrire(std::string_view piece) {
        if (version_ >= version_des_controles) {
            somme_.ajouter(piece);
        }
        sortie_(piece);
    }
    void ligne(std::string_view cle, std::string_view reste) {
        ecrire(cle);
        ecrire(" ");
        ecrire(reste);
        ecrire("\n");
    }
    void point(std::string_view cle, PointMesure point) {
        char nombres[34];
        ecrire_bits(point.abscisse, nombres);
        nombres[16] = ' ';
        ecrire_bits(point.ordonnee, nombres + 17);
        nombres[33] = '\n';
        ecrire(cle);
        ecrire(" ");
        ecrire(std::string_view(nombres, sizeof nombres));
    }
    void textes_et_resultats(const EtatRecupere& etat) {
        for (const auto& [nom, valeur] : etat.textes) {
            ecrire("texte ");
            ecrire(nom);
            ecrire(" ");
            ecrire_echappe(valeur);
            ecrire("\n");
        }
        for (const Affichage& affichage : etat.affichages) {
            ecrire("affichage ");
            ecrire(affichage.nom);
            for (const double valeur : affichage.valeurs) {
                char nombre[17];
                nombre[0] = ' ';
                ecrire_bits(valeur, nombre + 1);
                ecrire(std::string_view(nombre, sizeof nombre));
            }
            ecrire("\n");
        }
    }
    void series_de_la_classe(const EtatRecupere& etat) {
        for (const SerieEnregistree& serie : etat.comparees) {
            ecrire("comparee " + std::to_string(serie.points.size()) + " ");
            ecrire_echappe(serie.chemin);
            ligne_echappee("\nnom ", serie.nom);
            ecrire("\n");
            for (const PointMesure& p : serie.points) {
                point("point_compare", p);
            }
        }
        for (const FichierNonLu& fichier : etat.non_lus) {
            ligne_echappee("non_lu ", fichier.chemin);
            ligne_echappee("\nnom ", fichier.nom);
            ligne_echappee("\nraison ", fichier.raison);
            ecrire("\n");
        }
    }
    // `debut`, then `texte` escaped; a text as long as the file is never copied.
    void ligne_echappee(std::string_view debut, std::string_view texte) {
        ecrire(debut);
        ecrire_echappe(texte);
    }
    void ecrire_echappe(std::string_view brut) {
        std::size_t debut = 0;
        for (std::size_t i = 0; i < brut.size(); ++i) {
            if (a_echapper(static_cast<unsigned char>(brut[i]))) {
                ecrire(brut.substr(debut, i - debut));
                ecrire(echapper(brut.substr(i, 1)));
                debut = i + 1;
            }
        }
        ecrire(brut.substr(debut));
    }

    Sortie& sortie_;
    int version_;
    SommeControle somme_;
};

// The block that appends one point, in one version's form (from version 2); a reading taken
// before it settled is said so from version 5.
std::string bloc_ajout(PointMesure point, bool saturee, bool non_stabilisee,
                       std::int64_t horodatage, std::size_t nombre_points_avant, int version);
// The key of such a block's first line, without its blank.
std::string_view cle_bloc_ajout(bool saturee, bool non_stabilisee);

} // namespace melvorin::format
