// A measurement scale as a value: what a reading of the board becomes on one of the instrument's
// outputs (a conductivity on calibre 2 or 20 mS/cm, a pH, or the board's voltage itself). It
// knows the unit and the calibre, the conversion of a voltage, the digits a reading carries,
// which ends of the scale are no value, and the plot's range; a chain calibrated against
// standards corrects it by an affine law. Every conversion of a reading goes through it. No Qt.
#pragma once

#include "common/calibre.h"
#include "common/donnees_mesure.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace melvorin {

// A measuring chain's correction, found by calibrating it: the value corrected is
// gain × (the scale's value) + decalage, in the scale's unit; and the standard uncertainty the
// correction adds to a corrected value, u_absolue in the scale's unit beside u_relative of the
// value, from the standards' tolerances and the spread of their readings.
struct CorrectionAffine {
    double gain = 1.0;
    double decalage = 0.0;
    double u_absolue = 0.0;
    double u_relative = 0.0;
};

class Echelle {
public:
    static Echelle du_calibre(Calibre calibre);
    static Echelle du_ph();
    static Echelle de_la_tension();

    std::string_view unite() const { return unite_; }
    // The conductivity's calibre; none for the pH and the voltage.
    std::optional<Calibre> calibre() const { return calibre_; }
    // The value of a full-scale reading (5 V), and of one step of the board's converter.
    double valeur_pleine_echelle() const;
    double pas() const;

    // A voltage read as the scale's value, with every digit of the double (the measurement
    // windows keep them all): convertir_tension's rule, then the chain's correction if any.
    double convertir(double tension) const;
    // The decimals a reading carries: those of the board's millivolt (its reply's last digit)
    // on this scale, so that a value is never written with more digits than were read.
    int decimales() const { return decimales_; }
    // The same conversion rounded once to those decimals: a reply of "1.740" is 1.74 V, never
    // 1.7399999999999998.
    double valeur_lue(double tension) const;

    // Whether a voltage read is no value but a bound: at the top of the scale and, on the pH
    // scale, at its bottom too (a conductivity or a voltage there is one).
    bool hors_echelle(double tension) const;
    // The same for a value read back from a file, whose voltage is no longer known.
    bool valeur_hors_echelle(double valeur) const;
    // A value at the bottom of the converter (less than half a step above 0 V).
    bool valeur_au_plancher(double valeur) const;

    // The plot's vertical range: 0 to the full scale.
    std::pair<double, double> limites() const;

    // The same scale corrected by a calibration of the chain; none, the conversion as specified.
    Echelle corrigee(std::optional<CorrectionAffine> correction) const;
    const std::optional<CorrectionAffine>& correction() const { return correction_; }

private:
    Echelle(std::string_view unite, std::optional<Calibre> calibre, int pleine_echelle,
            bool plancher_hors_echelle);
    // The voltage a value came from, by the inverse conversion.
    double tension_de(double valeur) const;

    std::string_view unite_;
    std::optional<Calibre> calibre_;
    int pleine_echelle_; // the value at 5 V, as convertir_tension takes it
    bool plancher_hors_echelle_;
    int decimales_;
    std::optional<CorrectionAffine> correction_;
};

// The points of a file read back that were bounds, not values, when measured on `echelle`: one
// rule for every window that reopens points.
std::vector<PointMesure> points_hors_echelle(const Echelle& echelle,
                                             const std::vector<PointMesure>& points);

} // namespace melvorin
