/*
 * Computes the practicals' readings: a list of abscissas and a theoretical law go to test::releves
 * with noise figures and a fixed seed. The titrations space their volumes around the equivalence
 * that their Titrage computes, so a changed concentration moves the readings with it. The
 * functions share only constants and can be called in any order.
 */
#include "seances.h"

#include "analyse/chimie.h"

#include <cmath>

namespace melvorin::outils {
namespace {

// Fixed seeds: the pictures change only when the program does.
constexpr unsigned graine_etalons = 3;
constexpr unsigned graine_conductimetrie = 7;
constexpr unsigned graine_ph = 11;
constexpr unsigned graine_dilution = 13;
// Pair i draws with seed 100 + i, clear of the other seeds here.
constexpr unsigned graine_classe = 100;
constexpr unsigned graine_hydrolyse = 17;

} // namespace

std::vector<PointMesure> etalons_chlorure_de_sodium() {
    const std::vector<double> concentrations{0.001, 0.002, 0.004, 0.006, 0.008, 0.01};
    return test::releves(
        concentrations, [](double c) { return (test::lambda_na + test::lambda_cl) * c; }, 0, 0.004,
        graine_etalons);
}

PointMesure etalon_hors_calibre() {
    constexpr double concentration = 0.02; // mol/L
    // Taken straight from the law, without noise.
    return {concentration, (test::lambda_na + test::lambda_cl) * concentration};
}

std::vector<PointMesure> titrage_conductimetrique() {
    const test::Titrage titrage{0.1, 10, 240, 0.1, -1};
    return test::releves(
        test::volumes(titrage.v_equivalence(), 20, 1.0, 1.0, 1.0),
        [&](double v) { return test::conductivite(titrage, v); }, 0, 0.004, graine_conductimetrie);
}

std::vector<PointMesure> titrage_ph() {
    const test::Titrage titrage{0.1, 10, 20, 0.1, 4.76};
    return test::releves(
        test::volumes(titrage.v_equivalence(), 20, 1.0, 0.2, 1.5),
        [&](double v) { return test::ph(titrage, v); }, 0.02, 0, graine_ph);
}

std::vector<PointMesure> titrage_conductimetrique_dilue() {
    const test::Titrage titrage{0.02, 10, 10, 0.02, -1};
    return test::releves(
        test::volumes(titrage.v_equivalence(), 20, 1.0, 1.0, 1.0),
        [&](double v) { return test::conductivite(titrage, v); }, 0, 0.004, graine_dilution);
}

std::vector<std::vector<PointMesure>> titrages_ph_classe(int binomes) {
    std::vector<std::vector<PointMesure>> classe;
    for (int i = 0; i < binomes; ++i) {
        // Each pair's pipette and burette a little off: the acid's amount within about ±1.5 %.
        const double ecart = 0.003 * double((i * 7) % 11 - 5);
        // The offsets repeat after eleven pairs. For i = 1, 7 % 11 - 5 = 2 gives 0.006, hence
        // 0.1006 mol/L.
        const test::Titrage titrage{0.1 * (1 + ecart), 10, 20, 0.1, 4.76};
        // Volumes follow each pair's own equivalence, and a seed per pair keeps their noise from
        // being identical.
        classe.push_back(test::releves(
            test::volumes(titrage.v_equivalence(), 20, 1.0, 0.2, 1.5),
            [&](double v) { return test::ph(titrage, v); }, 0.02, 0, graine_classe + unsigned(i)));
    }
    return classe;
}

double conductivite_hydrolyse(double t_s) {
    constexpr double eau = 0.002;          // mS/cm
    constexpr double concentration = 4e-3; // mol/L
    constexpr double k = 1.5e-3;           // s⁻¹
    // S·cm²/mol times mol/L gives mS/cm directly. At 462 s the exponential is about 0.5: 0.002 +
    // 1.704 / 2 = 0.854.
    return eau + (test::lambda_h + test::lambda_cl) * concentration * (1 - std::exp(-k * t_s));
}

std::vector<PointMesure> hydrolyse_suivie() {
    std::vector<double> temps;
    // The bound is included: 61 readings, from 0 to 1800 s.
    for (int t = 0; t <= 1800; t += 30) {
        temps.push_back(t);
    }
    return test::releves(temps, conductivite_hydrolyse, 0, 0.003, graine_hydrolyse);
}

} // namespace melvorin::outils
