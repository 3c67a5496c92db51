// The measuring chain calibrated on standards of known value (pH buffers): the voltages the
// board read for them once settled, converted as the program converts any reading, give the
// affine correction that brings those readings onto the standards' values; and the chain's slope
// (as a percentage of the nominal, 14 pH over 5 V) and its offset at pH 7, each with its verdict.
// A refused calibration gives no correction to apply. No Qt.
#pragma once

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
    valeurs_trop_proches, // two standards less than 1 pH apart: no slope to read
    lecture_saturee,
    ordre_inverse, // the higher standard read lower: a swapped bottle, or the wrong electrode
};

enum class Verdict { bon, acceptable, refuse };

struct EtalonnageChaine {
    CorrectionAffine correction; // the value corrected = gain × the value read + decalage
    double pente_pourcent;       // what the chain reads per unit of true value, in % of nominal
    double decalage_ph7;         // what it reads at pH 7, less 7
    // With three standards or more, the middle one's residual from the fitted line, in pH.
    std::optional<double> linearite;
    Verdict verdict_pente;
    Verdict verdict_decalage;
    bool applicable() const {
        return verdict_pente != Verdict::refuse && verdict_decalage != Verdict::refuse;
    }
};

// The bands of a pH chain: a slope of 95–105 % good, 90–95 or 105–110 % acceptable, refused
// beyond; an offset within ±0.3 pH at pH 7, refused beyond.
Verdict verdict_pente_ph(double pente_pourcent);
Verdict verdict_decalage_ph(double decalage_ph7);

std::variant<EtalonnageChaine, RefusEtalonnage>
etalonner_ph(const std::vector<LectureEtalon>& etalons);

// The standard uncertainty a two-standard correction adds to a value corrected from `lue`: each
// standard's value is known within its tolerance (a rectangular law: ± 0.02 pH gives 0.0115) and
// each of its readings within `u_lecture` (the settled reading's spread); both carried along the
// line, λ = (lue − lue₁)/(lue₂ − lue₁) weighting the nearer standard:
// u² = (1 − λ)²·(u_t² + g²·u_l²) + λ²·(u_t² + g²·u_l²), g the correction's gain.
struct EtalonsLus {
    LectureEtalon premier;
    LectureEtalon second;
};
double u_etalonnage(const EtalonsLus& etalons, double tolerance, double u_lecture, double lue);

} // namespace melvorin
