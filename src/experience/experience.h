// The three experiments as data: what each measurement window is, from its title to the analyses
// that apply to it. The measurement window is built from one of them, the main window's launcher
// buttons open them, and the tools, tests and benchmarks name an experiment rather than repeat
// its labels. No Qt.
#pragma once

#include "analyse/methode_equivalence.h"

#include <array>
#include <string_view>

namespace melvorin {

// How readings become ordinates, and the plot's vertical range: on the calibre the user chooses
// (a conductivity, 0 to the calibre's full scale), or on the pH scale (0 to 14).
enum class RegleCalibre { calibre_choisi, echelle_ph };

// The conductivity calibres offered under the first rule: full scale 2 or 20 mS/cm.
enum class Calibre { calibre_2, calibre_20 };

// Where each point's abscissa comes from: typed by the student.
enum class SourceAbscisse { saisie };

struct Experience {
    std::string_view identifiant;   // names it in files: the recovery file
    std::string_view texte_lanceur; // the main window's button
    std::string_view titre_fenetre;
    // The axis labels, which are also the table's headings and the exported file's header.
    std::string_view xlabel;
    std::string_view ylabel;
    RegleCalibre regle_calibre;
    bool droite_etalonnage; // the fit through the origin and the interpolation
    MethodeEquivalence methode_equivalence;
    SourceAbscisse source_abscisse = SourceAbscisse::saisie;

    constexpr bool with_calibre() const { return regle_calibre == RegleCalibre::calibre_choisi; }
};

inline constexpr Experience experience_etalonnage{
    .identifiant = "etalonnage",
    .texte_lanceur = "Dosage conductimétrique\npar étalonnage",
    .titre_fenetre = "Dosage conductimétrique par étalonnage",
    .xlabel = "Concentration (mol/L)",
    .ylabel = "Conductivité (mS/cm)",
    .regle_calibre = RegleCalibre::calibre_choisi,
    .droite_etalonnage = true,
    .methode_equivalence = MethodeEquivalence::aucune,
};

inline constexpr Experience experience_dosage_conductimetrique{
    .identifiant = "dosage_conductimetrique",
    .texte_lanceur = "Dosage conductimétrique",
    .titre_fenetre = "Dosage conductimétrique",
    .xlabel = "Volume (en mL)",
    .ylabel = "Conductivité (mS/cm)",
    .regle_calibre = RegleCalibre::calibre_choisi,
    .droite_etalonnage = false,
    .methode_equivalence = MethodeEquivalence::deux_droites,
};

inline constexpr Experience experience_dosage_ph{
    .identifiant = "dosage_ph",
    .texte_lanceur = "Dosage pHmétrique",
    .titre_fenetre = "Dosage pHmétrique",
    .xlabel = "Volume (mL)",
    .ylabel = "pH",
    .regle_calibre = RegleCalibre::echelle_ph,
    .droite_etalonnage = false,
    .methode_equivalence = MethodeEquivalence::derivee,
};

// In the order of the main window's first three launcher buttons.
inline constexpr std::array<const Experience*, 3> experiences{
    &experience_etalonnage, &experience_dosage_conductimetrique, &experience_dosage_ph};

} // namespace melvorin
