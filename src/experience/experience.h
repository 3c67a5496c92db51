// The experiments as data: what each measurement window is, from its title to the analyses it
// offers. The measurement window is built from one of them and asks it what to show and offer;
// the main window's launcher buttons open them; the report, the class table and the uncertainty
// chain ask it too, and the tools, tests and benchmarks name an experiment rather than repeat its
// labels. No Qt.
#pragma once

#include "analyse/methode_equivalence.h"
#include "common/calibre.h"
#include "common/echelle.h"

#include <array>
#include <string_view>
#include <utility>

namespace melvorin {

// How readings become ordinates, and the plot's vertical range: on the calibre the user chooses
// (a conductivity, 0 to the calibre's full scale), on the pH scale (0 to 14), or the board's
// voltage itself (0 to 5 V).
enum class RegleCalibre { calibre_choisi, echelle_ph, tension };

// Where each point's abscissa comes from: typed by the student, or the clock of a run.
enum class SourceAbscisse { saisie, horloge };

// A quantity as the texts name it: its symbol or name and its unit (empty for none).
struct Grandeur {
    std::string_view nom;
    std::string_view unite;
    // Its name for the modelling program: ASCII letters and digits, which every build of it
    // keeps as they are ("C", "V", "sigma", "pH", "t", "U").
    std::string_view symbole = {};
};

// The analyses an experiment offers; the windows, the plot's menu, the report, the class table
// and the uncertainty chain offer what is here and nothing else.
struct AnalysesOffertes {
    // The calibration line through the origin and the interpolation of an unknown.
    bool droite_origine = false;
    // How the equivalence is found: the one choice of method, which every analysis of a
    // titration uses (the window's search, the class's results, the uncertainty chain).
    MethodeEquivalence equivalence = MethodeEquivalence::aucune;
    // The parallel tangents beside the method, and the derivative drawn on the plot.
    bool tangentes = false;
    bool derivee_tracee = false;
    // σ × (V₀ + V)/V₀ for a titrated solution diluted by the titrant.
    bool correction_dilution = false;
    // "Résultats et incertitudes…" and the class's files compared.
    bool chaine_incertitudes = true;
    bool comparaison_classe = true;
    // The rate laws fitted to a reaction followed in time, the half-reaction time, the laws
    // compared.
    bool lois_cinetiques = false;
};

struct Experience {
    std::string_view identifiant;   // names it in files: the recovery file
    std::string_view texte_lanceur; // the main window's button
    std::string_view titre_fenetre;
    // The axis labels, which are also the table's headings and the exported file's header.
    std::string_view xlabel;
    std::string_view ylabel;
    Grandeur abscisse;
    Grandeur ordonnee;
    // The result the class compares: K of the line, or V_E.
    Grandeur resultat;
    RegleCalibre regle_calibre;
    SourceAbscisse source_abscisse = SourceAbscisse::saisie;
    AnalysesOffertes analyses;

    constexpr bool with_calibre() const { return regle_calibre == RegleCalibre::calibre_choisi; }
    // The toolbar's two buttons of the calibration line.
    constexpr bool extra_buttons() const { return analyses.droite_origine; }
    constexpr MethodeEquivalence methode_equivalence() const { return analyses.equivalence; }
    // The scale the readings are converted on, for the calibre chosen: its conversion, its
    // out-of-scale rule (the pH's bottom is out of it too) and the plot's vertical range.
    Echelle echelle(Calibre calibre) const {
        switch (regle_calibre) {
        case RegleCalibre::calibre_choisi:
            return Echelle::du_calibre(calibre);
        case RegleCalibre::echelle_ph:
            return Echelle::du_ph();
        case RegleCalibre::tension:
            return Echelle::de_la_tension();
        }
        return Echelle::du_ph();
    }
};

inline constexpr Experience experience_etalonnage{
    .identifiant = "etalonnage",
    .texte_lanceur = "Dosage conductimétrique\npar étalonnage",
    .titre_fenetre = "Dosage conductimétrique par étalonnage",
    .xlabel = "Concentration (mol/L)",
    .ylabel = "Conductivité (mS/cm)",
    .abscisse = {"Concentration", "mol/L", "C"},
    .ordonnee = {"Conductivité", "mS/cm", "sigma"},
    .resultat = {"K", "mS⋅cm⁻¹⋅L⋅mol⁻¹"},
    .regle_calibre = RegleCalibre::calibre_choisi,
    .analyses = {.droite_origine = true},
};

inline constexpr Experience experience_dosage_conductimetrique{
    .identifiant = "dosage_conductimetrique",
    .texte_lanceur = "Dosage conductimétrique",
    .titre_fenetre = "Dosage conductimétrique",
    .xlabel = "Volume (en mL)",
    .ylabel = "Conductivité (mS/cm)",
    .abscisse = {"Volume", "mL", "V"},
    .ordonnee = {"Conductivité", "mS/cm", "sigma"},
    .resultat = {"V_E", "mL"},
    .regle_calibre = RegleCalibre::calibre_choisi,
    .analyses = {.equivalence = MethodeEquivalence::deux_droites, .correction_dilution = true},
};

inline constexpr Experience experience_dosage_ph{
    .identifiant = "dosage_ph",
    .texte_lanceur = "Dosage pHmétrique",
    .titre_fenetre = "Dosage pHmétrique",
    .xlabel = "Volume (mL)",
    .ylabel = "pH",
    .abscisse = {"Volume", "mL", "V"},
    .ordonnee = {"pH", "", "pH"},
    .resultat = {"V_E", "mL"},
    .regle_calibre = RegleCalibre::echelle_ph,
    .analyses = {.equivalence = MethodeEquivalence::derivee,
                 .tangentes = true,
                 .derivee_tracee = true},
};

// A reaction followed in time by the quantity read: a conductivity, a pH or the board's voltage.
// The time comes from the run's clock; the ordinate's label is also the exported file's header.
inline constexpr AnalysesOffertes analyses_cinetiques{
    .chaine_incertitudes = false, .comparaison_classe = false, .lois_cinetiques = true};

inline constexpr Experience experience_suivi_conductivite{
    .identifiant = "suivi_conductivite",
    .texte_lanceur = "Suivi temporel",
    .titre_fenetre = "Suivi temporel",
    .xlabel = "Temps (s)",
    .ylabel = "Conductivité (mS/cm)",
    .abscisse = {"Temps", "s", "t"},
    .ordonnee = {"Conductivité", "mS/cm", "sigma"},
    .resultat = {"k", "s⁻¹"},
    .regle_calibre = RegleCalibre::calibre_choisi,
    .source_abscisse = SourceAbscisse::horloge,
    .analyses = analyses_cinetiques,
};

inline constexpr Experience experience_suivi_ph{
    .identifiant = "suivi_ph",
    .texte_lanceur = "Suivi temporel",
    .titre_fenetre = "Suivi temporel",
    .xlabel = "Temps (s)",
    .ylabel = "pH",
    .abscisse = {"Temps", "s", "t"},
    .ordonnee = {"pH", "", "pH"},
    .resultat = {"k", "s⁻¹"},
    .regle_calibre = RegleCalibre::echelle_ph,
    .source_abscisse = SourceAbscisse::horloge,
    .analyses = analyses_cinetiques,
};

inline constexpr Experience experience_suivi_tension{
    .identifiant = "suivi_tension",
    .texte_lanceur = "Suivi temporel",
    .titre_fenetre = "Suivi temporel",
    .xlabel = "Temps (s)",
    .ylabel = "Tension (V)",
    .abscisse = {"Temps", "s", "t"},
    .ordonnee = {"Tension", "V", "U"},
    .resultat = {"k", "s⁻¹"},
    .regle_calibre = RegleCalibre::tension,
    .source_abscisse = SourceAbscisse::horloge,
    .analyses = analyses_cinetiques,
};

// In the order of the main window's first three launcher buttons.
inline constexpr std::array<const Experience*, 3> experiences{
    &experience_etalonnage, &experience_dosage_conductimetrique, &experience_dosage_ph};

} // namespace melvorin
