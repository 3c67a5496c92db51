#include "seances.h"

#include "analyse/chimie.h"

namespace melvorin::outils {
namespace {

// Fixed seeds: the pictures change only when the program does.
constexpr unsigned graine_etalons = 3;
constexpr unsigned graine_conductimetrie = 7;
constexpr unsigned graine_ph = 11;

} // namespace

std::vector<PointMesure> etalons_chlorure_de_sodium() {
    const std::vector<double> concentrations{0.001, 0.002, 0.004, 0.006, 0.008, 0.01};
    return test::releves(
        concentrations, [](double c) { return (test::lambda_na + test::lambda_cl) * c; }, 0, 0.004,
        graine_etalons);
}

PointMesure etalon_hors_calibre() {
    constexpr double concentration = 0.02; // mol/L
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

} // namespace melvorin::outils
