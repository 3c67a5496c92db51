// The calibration line through the origin, conductivity = K × concentration, fitted by least
// squares, and the texts of its results. Pure: IEEE arithmetic throughout, so a division by zero
// gives an infinity or not-a-number instead of failing.
#pragma once

#include "analyse/donnees_mesure.h"

#include <string>
#include <vector>

namespace melvorin {

inline constexpr std::size_t points_min_regression = 2;

// K = Σxy / Σx²; R² = 1 − SS_res / SS_tot, or 0 when SS_tot is exactly 0 (never clamped: a line
// through the origin can fit worse than the mean, giving a negative R²). The sums run in
// data-set order. Needs at least two points.
ModeleRegression regression_origine(const std::vector<PointMesure>& donnees);

// "Modèle : Conductivité = K × Concentration\n\nK = {K:.6f} mS⋅cm⁻¹⋅L⋅mol⁻¹\nR² = {r2:.6f}".
// K comes from conductivities in mS/cm and concentrations in mol/L, so its unit is
// mS⋅cm⁻¹⋅L⋅mol⁻¹ (10⁻⁴ S⋅m²⋅mol⁻¹): the digits stay those of the legend and of the line.
std::string texte_regression(const ModeleRegression& modele);

// The concentration the line gives for a conductivity, and the text that shows it.
double concentration_interpolee(double conductivite, const ModeleRegression& modele);
std::string texte_interpolation(double conductivite, double concentration);

} // namespace melvorin
