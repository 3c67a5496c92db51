// A calibration of the measuring chain as the program keeps and applies it: which chain (the pH
// scale, or a conductivity calibre), its correction, the slope and offset it found, the standard
// uncertainty it adds to every reading, and when it was made. The line the plot shows for it,
// whether it is too old to trust, and its numbers as named values for the settings and the
// session file. No Qt.
#pragma once

#include "analyse/etalonnage_chaine.h"
#include "common/echelle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace melvorin {

enum class ChaineMesure { ph, calibre_2, calibre_20 };

// Its name in files and settings ("ph", "calibre_2", "calibre_20"), and back.
std::string_view nom_chaine(ChaineMesure chaine);
std::optional<ChaineMesure> chaine_nommee(std::string_view nom);
// The chain a scale reads through; none for the board's voltage, which nothing calibrates.
std::optional<ChaineMesure> chaine_de(const Echelle& echelle);
// The chain's scale as specified, uncorrected.
Echelle echelle_nominale(ChaineMesure chaine);

// The computer's local time of the calibration, as the plot's line writes it.
struct DateLocale {
    int annee = 0;
    int mois = 0;
    int jour = 0;
    int heure = 0;
    int minute = 0;
};

struct EtalonnageApplique {
    ChaineMesure chaine = ChaineMesure::ph;
    // With the u it adds to a reading: u_absolue the largest between the standards (a pH), or
    // the zero's beside u_relative, the top standard's in proportion (a conductivity).
    CorrectionAffine correction;
    double pente_pourcent = 100;
    double decalage = 0;      // at pH 7, or at zero conductivity, in the scale's unit
    std::int64_t instant = 0; // seconds since 1970, UTC
    DateLocale date;
};

// The calibrations a computer keeps for the board in use, one per chain at most.
struct EtalonnagesPoste {
    std::optional<EtalonnageApplique> ph;
    std::optional<EtalonnageApplique> calibre_2;
    std::optional<EtalonnageApplique> calibre_20;
    const std::optional<EtalonnageApplique>& de(ChaineMesure chaine) const;
    std::optional<EtalonnageApplique>& de(ChaineMesure chaine);
};

// The same calibration (made at the same moment on the same chain), or both none.
bool meme_etalonnage(const std::optional<EtalonnageApplique>& a,
                     const std::optional<EtalonnageApplique>& b);

// What the assistant knew of its standards: each standard's value within a tolerance (± pH, or
// ± a fraction of a conductivity), and each settled reading within `u_lecture` (scale's unit).
struct IncertitudesEtalons {
    double tolerance_absolue = 0;
    double tolerance_relative = 0;
    double u_lecture = 0;
};

// The calibration to keep from one the chain accepted (`etalonnage.applicable()`), read on
// `etalons` (the zero among them, known exactly).
EtalonnageApplique etalonnage_a_appliquer(ChaineMesure chaine, const EtalonnageChaine& etalonnage,
                                          const std::vector<LectureEtalon>& etalons,
                                          const IncertitudesEtalons& incertitudes,
                                          std::int64_t instant, DateLocale date);

// The u it adds to a reading of `valeur`.
double u_etalonnage_lecture(const EtalonnageApplique& etalonnage, double valeur);

// Older than `validite_jours` at `maintenant` (seconds since 1970): to be made again.
bool etalonnage_ancien(const EtalonnageApplique& etalonnage, std::int64_t maintenant,
                       double validite_jours);
inline constexpr double validite_par_defaut_jours = 1;

// The u it adds to a reading, as the assistant and the report write it: "0,0137 pH", or
// "0,0010 mS/cm et 0,30 % de la valeur".
std::string texte_u_etalonnage(const EtalonnageApplique& etalonnage);

// "pH étalonné le 17/12 à 10 h 05 : pente 98,7 %, décalage +0,04"; the conductivity's names its
// calibre and the offset's unit; an old one says so after the date.
std::string texte_etalonnage(const EtalonnageApplique& etalonnage, bool ancien);

// The discreet line over a plot: the calibration `applique` to the readings, and the one the
// points were read through (`des_points`, from a reopened session) when it is another; empty for
// none.
std::string ligne_etalonnage(const std::optional<EtalonnageApplique>& applique,
                             const std::optional<EtalonnageApplique>& des_points, bool avec_points,
                             std::int64_t maintenant, double validite_jours);
// The calibration this computer applies on `nominale` (none for the voltage).
std::optional<EtalonnageApplique> etalonnage_sur(const EtalonnagesPoste& poste,
                                                 const Echelle& nominale);

// Its numbers and texts by name (all prefixed "etalonnage_"), for the session file's "reglage"
// and "texte" lines and for the settings; read back only when every one is there and sound.
struct ValeursNommees {
    std::vector<std::pair<std::string, double>> nombres;
    std::vector<std::pair<std::string, std::string>> textes;
};
void ecrire_etalonnage(const EtalonnageApplique& etalonnage, ValeursNommees& sortie);
std::optional<EtalonnageApplique> lire_etalonnage(const ValeursNommees& valeurs);

} // namespace melvorin
