// Titration curves computed from the chemistry, for the analysis tests and benchmarks: the pH of
// an acid titrated by sodium hydroxide, solved exactly from the charge balance, and the
// conductivity of the mixture from molar ionic conductivities, with the dilution of a real
// beaker; then what a student records: volume steps and reading noise. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <cmath>
#include <random>
#include <vector>

namespace melvorin::test {

inline constexpr double ke = 1e-14; // water at 25 °C

struct Titrage {
    double c_acide;    // mol/L, in the sample
    double v_acide_ml; // sample volume
    double v_eau_ml;   // water added to the beaker
    double c_soude;    // mol/L, NaOH in the burette
    double pka;        // the acid's pKa; below 0 for a strong acid
    double v_equivalence() const { return c_acide * v_acide_ml / c_soude; }
};

struct Composition {
    double h, oh, na, anion; // mol/L of H3O+, HO−, Na+ and the acid's anion (Cl− or A−)
};

// The beaker after `v_ml` of NaOH: [H3O+] from the charge balance
// h + [Na+] = [HO−] + [anion], solved by bisection on log h (the balance rises with h).
inline Composition composition(const Titrage& t, double v_ml) {
    const double total = t.v_acide_ml + t.v_eau_ml + v_ml;
    const double na = t.c_soude * v_ml / total;
    const double acide = t.c_acide * t.v_acide_ml / total;
    const double ka = t.pka < 0 ? 0 : std::pow(10.0, -t.pka);
    const auto anion = [&](double h) { return t.pka < 0 ? acide : acide * ka / (ka + h); };
    const auto bilan = [&](double h) { return h + na - ke / h - anion(h); };
    double bas = -15.0;
    double haut = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double milieu = (bas + haut) / 2;
        (bilan(std::pow(10.0, milieu)) > 0 ? haut : bas) = milieu;
    }
    const double h = std::pow(10.0, (bas + haut) / 2);
    return {h, ke / h, na, anion(h)};
}

inline double ph(const Titrage& t, double v_ml) {
    return -std::log10(composition(t, v_ml).h);
}

// Molar ionic conductivities at 25 °C, in S·cm²/mol; σ in mS/cm is then Σ λ·c with c in mol/L.
inline constexpr double lambda_h = 349.8;
inline constexpr double lambda_oh = 198.6;
inline constexpr double lambda_na = 50.1;
inline constexpr double lambda_cl = 76.3;
inline constexpr double lambda_ethanoate = 40.9;

inline double conductivite(const Titrage& t, double v_ml) {
    const Composition c = composition(t, v_ml);
    const double lambda_anion = t.pka < 0 ? lambda_cl : lambda_ethanoate;
    return lambda_h * c.h + lambda_oh * c.oh + lambda_na * c.na + lambda_anion * c.anion;
}

// The volumes a student adds: `pas_loin` far from the equivalence, `pas_pres` within
// `demi_zone` of it, up to `v_max`.
inline std::vector<double> volumes(double v_e, double v_max, double pas_loin, double pas_pres,
                                   double demi_zone) {
    std::vector<double> resultat;
    double v = 0;
    while (v <= v_max + 1e-9) {
        resultat.push_back(v);
        const bool pres = std::abs(v - v_e) < demi_zone || std::abs(v + pas_loin - v_e) < demi_zone;
        v = std::round((v + (pres ? pas_pres : pas_loin)) * 1000) / 1000;
    }
    return resultat;
}

// The readings: pH with a normal noise of `bruit_ph`, or conductivity with a relative noise.
template <typename Mesure>
std::vector<PointMesure> releves(const std::vector<double>& volumes, Mesure mesure,
                                 double bruit_absolu, double bruit_relatif, unsigned graine) {
    std::mt19937 generateur(graine);
    std::normal_distribution<double> normale(0.0, 1.0);
    std::vector<PointMesure> points;
    for (double v : volumes) {
        const double juste = mesure(v);
        points.push_back({v, juste * (1 + bruit_relatif * normale(generateur)) +
                                 bruit_absolu * normale(generateur)});
    }
    return points;
}

} // namespace melvorin::test
