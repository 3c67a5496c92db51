// The uncertainties of one experiment's results, as the "Résultats et incertitudes" dialog
// computes them: its inputs (kept with the series for the window's life), and what they give for
// the experiment's analyses. No Qt.
#pragma once

#include "analyse/incertitude_equivalence.h"
#include "analyse/incertitude_etalonnage.h"
#include "experience/experience.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace melvorin {

// The inputs, each with the default a lycée practical starts from (reglages_par_defaut gives the
// instrument's own).
struct ReglagesIncertitudes {
    // The meter: its stated accuracy, ± % of the reading, and ± in the scale's unit (pH), beside
    // the converter's step.
    double precision_appareil_pourcent = 0;
    double precision_appareil_absolue = 0;
    // The burette: its graduation and its class tolerance (25 mL class A: ±0.03 mL).
    double graduation_burette = 0.1;
    double tolerance_burette = 0.03;
    // The sample: V_A and its pipette's tolerance (10 mL class A: ±0.02 mL).
    double v_a = 10;
    double tolerance_pipette = 0.02;
    // The titrant: C_B and its relative uncertainty.
    double c_b = 0.1;
    double u_relative_c_b_pourcent = 1;
    // The stoichiometric numbers of the titrated species (a) and of the titrant (b).
    double a = 1;
    double b = 1;
    // The calibration's unknown solution, typed or measured.
    std::optional<double> sigma_inconnue;
    // The value the main result is compared with (c, or C_A).
    std::optional<double> reference;
    std::size_t tirages = tirages_par_defaut;
};

// The instrument's defaults, from what a school instrument achieves: a pH meter after a
// two-buffer calibration, ± 0.05 pH; a conductimeter, ± 1 % of the reading (its maker's usual
// statement for school conductimeters, cell constant included).
inline constexpr double precision_ph_metre = 0.05;            // pH
inline constexpr double precision_conductimetre_pourcent = 1; // % of the reading
ReglagesIncertitudes reglages_par_defaut(const Experience& experience);

// The inputs' type B standard uncertainties, each from its formula.
struct IncertitudesTypeB {
    double u_convertisseur; // the converter's step / √12, in the scale's unit
    double u_precision;     // the absolute accuracy / √3, in the scale's unit
    // The chain's calibration, while one applies: absolute (scale's unit) and relative.
    double u_etalonnage_absolue;
    double u_etalonnage_relative;
    double u_lecture_absolue;  // the absolute ones in quadrature
    double u_lecture_relative; // the accuracy / √3, relative, with the calibration's
    double u_volume;           // one burette reading
    double u_v_a;              // the pipette
    double u_c_b;              // mol/L
};
IncertitudesTypeB incertitudes_type_b(const ReglagesIncertitudes& reglages, const Echelle& echelle);

struct BilanEtalonnage {
    std::variant<IncertitudeDroiteOrigine, RefusIncertitudeK> droite;
    double u_sigma = 0;
    std::optional<ConcentrationInconnue> inconnue; // when σ was given
};

struct BilanTitrage {
    MethodeEquivalence methode;
    std::optional<IncertitudeEquivalence> equivalence; // absent: the method refused the points
    std::optional<ConcentrationTitree> titre;
    std::optional<IncertitudePka> pka; // pH titration, when V_E / 2 was measured over
    std::string refus;                 // why there is no V_E, in the method's own words
};

struct BilanIncertitudes {
    ReglagesIncertitudes reglages; // those it was computed with
    IncertitudesTypeB type_b;
    std::variant<BilanEtalonnage, BilanTitrage> resultats;
    // The saturated readings left out of the points it was computed on.
    std::size_t mesures_ecartees = 0;
    // The main result (c or C_A) and its uncertainty (by Monte-Carlo when drawn), if any.
    std::optional<std::pair<double, double>> resultat_principal() const;
};

// The dialog's fields, as it labels them and as its messages name them.
namespace champs {
inline constexpr std::string_view precision = "Précision de l'appareil (± % de la lecture)";
inline constexpr std::string_view precision_ph = "Précision du pH-mètre (± pH)";
inline constexpr std::string_view graduation_burette = "Graduation de la burette (mL)";
inline constexpr std::string_view tolerance_burette = "Tolérance de la burette (± mL)";
inline constexpr std::string_view v_a = "Prise d'essai V_A (mL)";
inline constexpr std::string_view tolerance_pipette = "Tolérance de la pipette (± mL)";
inline constexpr std::string_view c_b = "Concentration du titrant C_B (mol/L)";
inline constexpr std::string_view u_c_b = "Incertitude relative sur C_B (%)";
inline constexpr std::string_view a = "Nombre stœchiométrique a (espèce titrée)";
inline constexpr std::string_view b = "Nombre stœchiométrique b (titrant)";
inline constexpr std::string_view sigma = "Conductivité de la solution inconnue σ (mS/cm)";
inline constexpr std::string_view reference_c = "Valeur de référence de c (mol/L)";
inline constexpr std::string_view reference_c_a = "Valeur de référence de C_A (mol/L)";
inline constexpr std::string_view tirages = "Nombre de tirages (Monte-Carlo)";
} // namespace champs

inline constexpr std::size_t tirages_min = 100;
inline constexpr std::size_t tirages_max = 1'000'000;

// A field of the dialog that holds no acceptable value, named as the dialog names it.
struct ErreurReglage {
    std::string champ;
    std::string raison;
};
std::optional<ErreurReglage> verifier_reglages(const Experience& experience,
                                               const ReglagesIncertitudes& reglages);

// Nothing when stopped through `avancement` (which hears of all the draws together).
std::optional<BilanIncertitudes>
calculer_bilan(const Experience& experience, const std::vector<PointMesure>& mesures,
               const Echelle& echelle, const ReglagesIncertitudes& reglages, std::uint64_t graine,
               const Avancement& avancement = {});

} // namespace melvorin
