// The measuring chain calibrated on standards of known value (pH buffers, conductivity
// standards): the voltages the board read for them once settled, converted as the program
// converts any reading, give the affine correction that brings those readings onto the
// standards' values; and the chain's slope (as a percentage of the nominal: 14 pH, 2 or 20 mS/cm
// over 5 V) and its offset at a reference value (pH 7; a conductivity of zero), each with its
// verdict. A refused calibration gives no correction to apply. No Qt.
#pragma once

#include "common/calibre.h"
#include "common/echelle.h"

#include <optional>
#include <variant>
#include <vector>

namespace melvorin {

struct LectureEtalon {
    double valeur;        // the standard's value at its temperature
    double lue;           // what the nominal conversion made of its settled reading
    bool saturee = false; // the reading was at the edge of the scale
};

enum class RefusEtalonnage {
    trop_peu_d_etalons,   // fewer than two
    valeurs_trop_proches, // two standards too close for a slope (1 pH; 5 % of a calibre)
    lecture_saturee,
    ordre_inverse, // the higher standard read lower: a swapped bottle, or the wrong electrode
};

enum class Verdict { bon, acceptable, refuse };

struct EtalonnageChaine {
    CorrectionAffine correction; // the value corrected = gain × the value read + decalage
    double pente_pourcent;       // what the chain reads per unit of true value, in % of nominal
    double decalage;             // what it reads at the reference value, less that value
    // With three standards or more, the middle one's residual from the fitted line.
    std::optional<double> linearite;
    Verdict verdict_pente;
    Verdict verdict_decalage;
    bool applicable() const {
        return verdict_pente != Verdict::refuse && verdict_decalage != Verdict::refuse;
    }
};

// The bands of a chain's slope: 95–105 % good, 90–95 or 105–110 % acceptable, refused beyond (the
// bands by which pH electrodes are judged; the board's USB supply alone moves it by up to 5 %).
Verdict verdict_pente(double pente_pourcent);
// A pH chain's offset at pH 7: within ±0.3 pH good, ±0.5 pH acceptable (an electrode's zero
// point is judged within ±30 mV, half a pH), refused beyond. Our chain's gain moves it too: a
// board fed 4.8 V reads pH 7 as 7.29.
Verdict verdict_decalage_ph(double decalage_ph7);
// A conductivity chain's offset at zero, in % of the calibre's full scale: within ±1 % good (a
// school conductimeter's stated accuracy), within ±3 % acceptable, refused beyond.
Verdict verdict_decalage_conductivite(double decalage_pourcent_pleine_echelle);

std::variant<EtalonnageChaine, RefusEtalonnage>
etalonner_ph(const std::vector<LectureEtalon>& etalons);
// One standard and the zero (the cell in air or in pure water, value 0), or two standards, on
// the calibre they were read on.
std::variant<EtalonnageChaine, RefusEtalonnage>
etalonner_conductivite(const std::vector<LectureEtalon>& etalons, Calibre calibre);

// The standard uncertainty the correction adds to a value corrected from `lue`. The corrected
// value is a weighted sum of the standards' values, wᵢ = 1/n + (lue − l̄)(lueᵢ − l̄)/Sll; each
// standard's value is known within `u_valeurs[i]` and its reading within `u_lecture`, carried
// by the gain g: u² = Σ wᵢ²·(u_valeurᵢ² + g²·u_lecture²). Between two standards, wᵢ are the
// weights 1 − λ and λ of the nearer one; outside them, u grows.
double u_correction(const std::vector<LectureEtalon>& etalons, const std::vector<double>& u_valeurs,
                    double u_lecture, double lue);

// The same for two standards known within the same tolerance (a rectangular law: ± 0.02 pH
// gives 0.0115).
struct EtalonsLus {
    LectureEtalon premier;
    LectureEtalon second;
};
double u_etalonnage(const EtalonsLus& etalons, double tolerance, double u_lecture, double lue);

} // namespace melvorin
