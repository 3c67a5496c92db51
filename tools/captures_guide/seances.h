// The practicals the guide's pictures show, computed from the chemistry as in the analysis tests:
// what the student types and what the instrument reads, before the board turns it into a
// voltage. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <vector>

namespace melvorin::outils {

// Sodium chloride standards, 1 to 10 mmol/L: σ = (λ(Na⁺) + λ(Cl⁻)) × c, with a reading noise
// of a few tenths of a percent.
std::vector<PointMesure> etalons_chlorure_de_sodium();
// A standard of 20 mmol/L, 2.5 mS/cm: beyond the 2 mS/cm calibre, the instrument's output stops at
// its top.
PointMesure etalon_hors_calibre();
// The unknown solution of the calibration practical, in mS/cm, as typed for the interpolation.
inline constexpr const char* conductivite_inconnue = "0.632";

// 10 mL of hydrochloric acid at 0.1 mol/L in 240 mL of water, titrated by sodium hydroxide at
// 0.1 mol/L, every millilitre up to 20 mL (the equivalence at 10 mL); σ in mS/cm, within the
// 2 mS/cm calibre.
std::vector<PointMesure> titrage_conductimetrique();

// 10 mL of ethanoic acid at 0.1 mol/L (pKa 4.76) in 20 mL of water, titrated by sodium
// hydroxide at 0.1 mol/L: every millilitre, every 0.2 mL near the equivalence.
std::vector<PointMesure> titrage_ph();

// 10 mL of hydrochloric acid at 0.02 mol/L with only 10 mL of water (V₀ = 20 mL), titrated by
// sodium hydroxide at 0.02 mol/L every millilitre to 20 mL: the dilution bends both parts, on the
// 20 mS/cm calibre.
std::vector<PointMesure> titrage_conductimetrique_dilue();

// The pH practical as a class of `binomes` pairs did it, each with its own small volume errors
// and reading noise: the files they export for the class's results.
std::vector<std::vector<PointMesure>> titrages_ph_classe(int binomes);

// 2-chloro-2-methylpropane hydrolysed in water and acetone, C₀ = 4.0 mmol/L once mixed: the
// conductivity rises from the water's 0.002 to 0.002 + (349.8 + 76.3) × 0.004 = 1.706 mS/cm,
// within the 2 mS/cm calibre, by a first-order law of k = 1.5 × 10⁻³ s⁻¹ (t½ = 462 s).
double conductivite_hydrolyse(double t_s);
// The same practical read every 30 s for 30 min with a reading noise of a few tenths of a
// percent, in mS/cm, before the board's converter: the run a pair recorded last week.
std::vector<PointMesure> hydrolyse_suivie();

} // namespace melvorin::outils
