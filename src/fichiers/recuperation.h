// The file of a measurement window's state, in two kinds that share one format, one reader and
// one writer: the recovery file, written at each change of the data set so that a crash, a frozen
// computer or a cut power loses nothing, and the session file that the student saves to take the
// practical up again another day. A text of our own, one fact per line, every number as the bits
// of its double (nothing rounded), closed by a line that counts the points and one that gives the
// CRC-32 of everything before it: a file cut short, or changed by anyone but this program, is
// recognised as such.
//
//   melvorin-seance 5                    (or melvorin-recuperation 5)
//   experience dosage_ph
//   horodatage 1765809120
//   calibre calibre_2
//   reglage volume_initial 4034000000000000
//   texte titre Acide 100%25 éthanoïque
//   affichage tangentes 4024000000000000
//   comparee 1 /home/eleve/binome 3.csv
//   nom binome 3.csv
//   point_compare 4024000000000000 401f5c28f5c28f5c
//   non_lu /home/eleve/binome 4.csv
//   nom binome 4.csv
//   raison le fichier est vide.
//   point 4024000000000000 401f5c28f5c28f5c
//   saturee 4024000000000000 402c000000000000
//   non_stabilisee 4024000000000000 401f5c28f5c28f5c
//   fin 1
//   controle 5e0c9a1b
//
// A text is UTF-8 with its control bytes and "%" written as "%" and two capital hexadecimal
// digits. "affichage" names a result the window shows, with the numbers that rebuild it (the
// volume where a tangent was put by hand): the results themselves are computed again on opening,
// never taken from the file. "non_stabilisee" is a point taken before its reading had settled.
// "comparee" is a series of the class's compared with the window's,
// with its points; "non_lu", a file chosen for it that could not be read. The points are in the
// data set's order, by abscissa.
//
// A recovery file may grow by appended points instead of being written again whole, as a block
// that ends with the new count and the CRC-32 of the block's own lines: "ajout" (or
// "ajout_saturee" for a saturated reading, "ajout_non_stabilisee" for one taken before it had
// settled, "ajout_saturee_non_stabilisee" for both) puts it at its place in the data set, after
// the points of equal abscissa, as the data set itself does.
//
//   ajout 4026000000000000 401f99999999999a
//   horodatage 1765809125
//   fin 2
//   controle 0b4f37d2
//
// Only the last block may be cut short, and only as a true beginning of a block: the point that
// was being written when the program stopped, the file then read as it was at the block's start.
// Anything else is refused with its reason.
//
// Every file is read in the very form its version's writer gave it, so that whatever the reader
// accepts writes back to the same bytes. Files of the versions before stay readable, as a class
// may have them: version 4 (no readings taken before settling), version 3 (no checksums), version 2
// recovery files (no texts, results or compared series) and version 1 (no blocks either). A file
// that went through a tool writing Windows line ends (CR LF) reads as with LF, which its checksum
// is computed on.
#pragma once

#include "common/donnees_mesure.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace melvorin {

inline constexpr int version_recuperation = 5;
// Session files began with version 3.
inline constexpr int premiere_version_seance = 3;

enum class GenreFichier { recuperation, seance };

// A result the window shows, by name, with the numbers it is rebuilt from.
struct Affichage {
    std::string nom;
    std::vector<double> valeurs;
};

// A series of the class compared with the window's: the file it came from, the name it is shown
// under and its points, kept so that the comparison comes back without the file.
struct SerieEnregistree {
    std::string chemin;
    std::string nom;
    std::vector<PointMesure> points;
};
struct FichierNonLu {
    std::string chemin;
    std::string nom;
    std::string raison;
};

struct EtatRecupere {
    GenreFichier genre = GenreFichier::recuperation;
    std::string experience;                                  // the experiment's identifier
    std::int64_t horodatage = 0;                             // seconds since 1970, UTC
    std::string calibre;                                     // "calibre_2" or "calibre_20"
    std::vector<PointMesure> points;                         // in the data set's order
    std::vector<PointMesure> saturees;                       // the saturated readings among them
    std::vector<PointMesure> non_stabilisees;                // those taken before settling
    std::vector<std::pair<std::string, double>> reglages;    // the analyses' inputs, by name
    std::vector<std::pair<std::string, std::string>> textes; // typed texts, by name
    std::vector<Affichage> affichages;
    std::vector<SerieEnregistree> comparees;
    std::vector<FichierNonLu> non_lus;
};

std::string ecrire_recuperation(const EtatRecupere& etat);
// The text as the writer of an earlier `version` (1 to version_recuperation) gave it: the files a
// class may still have, for the tests and the fuzzer.
std::string ecrire_recuperation(const EtatRecupere& etat, int version);
// The same text in pieces of a line or less, in order, for a writer that never holds it whole.
void ecrire_recuperation_par_morceaux(const EtatRecupere& etat,
                                      const std::function<void(std::string_view)>& sortie);
// The block that appends one point to a file holding `nombre_points_avant` points;
// `non_stabilisee`, a reading taken before it had settled (from version 5).
std::string ecrire_ajout_recuperation(PointMesure point, bool saturee, std::int64_t horodatage,
                                      std::size_t nombre_points_avant, bool non_stabilisee = false);
std::string ecrire_ajout_recuperation(PointMesure point, bool saturee, std::int64_t horodatage,
                                      std::size_t nombre_points_avant, int version,
                                      bool non_stabilisee = false);

// Why a recovery file cannot be taken back, in French, for the user.
struct RecuperationIllisible {
    std::string raison;
};

// Every CR LF of `texte` made a LF, in place: a file's bytes read through a Windows tool.
void lire_fins_de_ligne_windows(std::string& texte);

// A recovery file (a session file reads too), and a session file only.
std::variant<EtatRecupere, RecuperationIllisible> lire_recuperation(std::string_view texte);
std::variant<EtatRecupere, RecuperationIllisible> lire_seance(std::string_view texte);
// The same on the caller's buffer, whose CR LF are made LF in place: a whole file is not held
// twice.
std::variant<EtatRecupere, RecuperationIllisible> lire_seance_en_place(std::string& texte);

} // namespace melvorin
