// The calibration line through the origin, conductivity = K × concentration, fitted by least
// squares from the same running sums as the lines of the titrations (analyse/droite.h), and every
// text of its results: the box, the plot's legend, the interpolation. Pure: IEEE arithmetic
// throughout, so a division by zero gives an infinity or not-a-number instead of failing.
#pragma once

#include "common/donnees_mesure.h"

#include <string>
#include <vector>

namespace melvorin {

inline constexpr std::size_t points_min_regression = 2;

// The regression model: both values present, or no line at all.
struct ModeleRegression {
    double K;  // slope of the line through the origin
    double r2; // coefficient of determination
};

// K = Σxy / Σx²; R² = 1 − SS_res / SS_tot, or 0 when SS_tot is exactly 0 (never clamped: a line
// through the origin can fit worse than the mean, giving a negative R²). The sums run in
// data-set order. Needs at least two points.
ModeleRegression regression_origine(const std::vector<PointMesure>& donnees);

// "Modèle : Conductivité = K × Concentration\n\nK = {K:.6f} mS⋅cm⁻¹⋅L⋅mol⁻¹\nR² = {r2:.6f}".
// K comes from conductivities in mS/cm and concentrations in mol/L, so its unit is
// mS⋅cm⁻¹⋅L⋅mol⁻¹ (10⁻⁴ S⋅m²⋅mol⁻¹): the digits stay those of the legend and of the line.
std::string texte_regression(const ModeleRegression& modele);

// The plot's legend of the line: "y = {K:.4f}x (R² = {r2:.4f})", y = 137.8333x (R² = 0.9999).
std::string texte_legende_regression(const ModeleRegression& modele);

// The line as drawn: `nombre` points evenly spaced from 0 to 1.1 × the largest abscissa, i steps
// of fin / (nombre − 1), the last one exactly the end (i × (fin / 99) can miss it by one bit,
// 1.1 × 0.025 for example). Points that are not finite are left out; a typed nan is no abscissa
// to extend the line to.
std::vector<PointMesure> points_droite_regression(const std::vector<PointMesure>& donnees,
                                                  const ModeleRegression& modele, int nombre);

// The concentration the line gives for a conductivity, and the text that shows it.
double concentration_interpolee(double conductivite, const ModeleRegression& modele);
std::string texte_interpolation(double conductivite, double concentration);

} // namespace melvorin
