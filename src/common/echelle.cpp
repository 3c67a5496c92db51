/*
 * Turns a board voltage into a value on one scale, and back. The factories fix the unit, the full
 * scale and whether the floor counts as out of scale; a calibration is then applied to a copy.
 * Tests on a value first return to its voltage, because the limits are defined there.
 */
#include "common/echelle.h"

#include "common/echelles.h"

#include <cmath>

namespace melvorin {
namespace {

// The board's reply has three decimals of a volt; a millivolt is the full scale over 5000,
// exact with as many more decimals as the value of a volt has (2.8 pH a volt: one more).
int decimales_du_millivolt(int pleine_echelle) {
    constexpr int decimales_tension = 3;
    constexpr int decimales_max = 6;
    const double par_volt = pleine_echelle / tension_pleine_echelle;
    int decimales = 0;
    // Calibre 2 gives 0.4 per volt, whole once multiplied by 10, so a reading carries 3 + 1 = 4
    // decimals; calibre 20 gives 4 per volt and stays at 3. The tolerance absorbs floating-point
    // error in the products.
    while (decimales < decimales_max &&
           std::abs(par_volt * std::pow(10.0, decimales) -
                    std::round(par_volt * std::pow(10.0, decimales))) > 1e-9) {
        ++decimales;
    }
    return decimales_tension + decimales;
}

} // namespace

Echelle::Echelle(std::string_view unite, std::optional<Calibre> calibre, int pleine_echelle,
                 bool plancher_hors_echelle)
    : unite_(unite)
    , calibre_(calibre)
    , pleine_echelle_(pleine_echelle)
    , plancher_hors_echelle_(plancher_hors_echelle)
    , decimales_(decimales_du_millivolt(pleine_echelle)) {}

Echelle Echelle::du_calibre(Calibre calibre) {
    return {"mS/cm", calibre, pleine_echelle(calibre), false};
}

Echelle Echelle::du_ph() {
    return {"", std::nullopt, pleine_echelle_ph, true};
}

Echelle Echelle::de_la_tension() {
    return {"V", std::nullopt, static_cast<int>(tension_pleine_echelle), false};
}

double Echelle::valeur_pleine_echelle() const {
    return convertir(tension_pleine_echelle);
}

// A step is a difference between two values, so the correction's offset cancels and only its gain
// counts.
double Echelle::pas() const {
    const double gain = correction_ ? correction_->gain : 1.0;
    return gain * pleine_echelle_ / double(pas_convertisseur);
}

double Echelle::convertir(double tension) const {
    const double valeur = convertir_tension(tension, pleine_echelle_);
    return correction_ ? correction_->gain * valeur + correction_->decalage : valeur;
}

double Echelle::valeur_lue(double tension) const {
    const double valeur = convertir(tension);
    const double facteur = std::pow(10.0, decimales_);
    // Infinities and NaN skip the rounding and come out as converted.
    return std::isfinite(valeur) ? std::round(valeur * facteur) / facteur : valeur;
}

bool Echelle::hors_echelle(double tension) const {
    return tension_saturee(tension) || (plancher_hors_echelle_ && tension_au_plancher(tension));
}

// Undoes convertir in reverse order, offset before gain, and needs a non-zero gain. On calibre 20
// with gain 2 and offset 1, 2.5 V gives 21; back, (21 - 1) / 2 = 10, then 10 / 20 × 5 = 2.5 V.
double Echelle::tension_de(double valeur) const {
    const double brute =
        correction_ ? (valeur - correction_->decalage) / correction_->gain : valeur;
    return brute / pleine_echelle_ * tension_pleine_echelle;
}

bool Echelle::valeur_hors_echelle(double valeur) const {
    return hors_echelle(tension_de(valeur));
}

bool Echelle::valeur_au_plancher(double valeur) const {
    return tension_au_plancher(tension_de(valeur));
}

// The correction is left out: with a gain above 1, a corrected value can exceed this range.
std::pair<double, double> Echelle::limites() const {
    return {0.0, double(pleine_echelle_)};
}

// Replaces any earlier correction instead of combining with it; the decimals stay those of the
// uncorrected scale.
Echelle Echelle::corrigee(std::optional<CorrectionAffine> correction) const {
    Echelle echelle = *this;
    echelle.correction_ = correction;
    return echelle;
}

std::vector<PointMesure> points_hors_echelle(const Echelle& echelle,
                                             const std::vector<PointMesure>& points) {
    std::vector<PointMesure> hors;
    for (const PointMesure& point : points) {
        if (echelle.valeur_hors_echelle(point.ordonnee)) {
            hors.push_back(point);
        }
    }
    return hors;
}

} // namespace melvorin
