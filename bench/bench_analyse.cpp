// The analysis at 100,000 points: the equivalence by two lines (one pass with running sums) and
// by the derivative, and the point under the pointer (a search in the sorted data set). Goals:
// 20 ms for the equivalence, 2 ms for the pointed point. And u(V_E) by 10,000 Monte-Carlo draws
// of each method on a class's 40 points: 300 ms. The parallel tangents followed as the pointer
// drags a point of contact, at 100 points: well within a frame (16 ms) with the plot's redraw.
#include "analyse/chimie.h"
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/equivalence_tangentes.h"
#include "analyse/incertitude_equivalence.h"
#include "analyse/point_proche.h"

#include <benchmark/benchmark.h>

namespace {

using namespace melvorin;

constexpr int nombre_points = 100000;

// A titration recorded 100,000 times more finely than in class: 0 to 20 mL, V_E = 10 mL.
const std::vector<PointMesure>& conductivites() {
    static const std::vector<PointMesure> points = [] {
        const test::Titrage titrage{0.1, 10, 190, 0.1, -1};
        std::vector<double> volumes;
        for (int i = 0; i < nombre_points; ++i) {
            volumes.push_back(20.0 * i / (nombre_points - 1));
        }
        return test::releves(
            volumes, [&](double v) { return test::conductivite(titrage, v); }, 0, 0.005, 1);
    }();
    return points;
}

const std::vector<PointMesure>& ph() {
    static const std::vector<PointMesure> points = [] {
        const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
        std::vector<double> volumes;
        for (int i = 0; i < nombre_points; ++i) {
            volumes.push_back(20.0 * i / (nombre_points - 1));
        }
        return test::releves(
            volumes, [&](double v) { return test::ph(titrage, v); }, 0.0, 0, 1);
    }();
    return points;
}

void equivalence_par_deux_droites(benchmark::State& etat) {
    const auto& points = conductivites();
    for (auto _ : etat) {
        benchmark::DoNotOptimize(equivalence_deux_droites(points));
    }
}
BENCHMARK(equivalence_par_deux_droites)->Unit(benchmark::kMillisecond);

void equivalence_par_la_derivee(benchmark::State& etat) {
    const auto& points = ph();
    for (auto _ : etat) {
        benchmark::DoNotOptimize(equivalence_derivee(points));
    }
}
BENCHMARK(equivalence_par_la_derivee)->Unit(benchmark::kMillisecond);

// The pointer over the middle of the curve of a plot 560 × 460 px: about 3,000 points lie within
// 8 px of its abscissa.
void point_sous_le_pointeur(benchmark::State& etat) {
    const auto& points = ph();
    const Pointeur pointeur{10.0, points[nombre_points / 2].ordonnee, 560.0 / 20, 460.0 / 14, 8};
    for (auto _ : etat) {
        benchmark::DoNotOptimize(point_le_plus_proche(points, pointeur));
    }
}
BENCHMARK(point_sous_le_pointeur)->Unit(benchmark::kMicrosecond);

// A class's titration: 1 mL steps, 0.2 mL within 1.5 mL of V_E = 10 mL, 0 to 25 mL (40 points).
std::vector<PointMesure> releves_de_classe(bool conductimetrie) {
    const test::Titrage titrage{0.1, 10, conductimetrie ? 190.0 : 10.0, 0.1, -1};
    const auto volumes = test::volumes(10, 25, 1.0, 0.2, 1.5);
    return conductimetrie
               ? test::releves(
                     volumes, [&](double v) { return test::conductivite(titrage, v); }, 0, 0.01, 2)
               : test::releves(
                     volumes, [&](double v) { return test::ph(titrage, v); }, 0.02, 0, 2);
}

void incertitude_de_v_e(benchmark::State& etat, MethodeEquivalence methode) {
    const bool conductimetrie = methode == MethodeEquivalence::deux_droites;
    const auto points = releves_de_classe(conductimetrie);
    const IncertitudesPoints incertitudes{conductimetrie ? 0.0 : 0.02, conductimetrie ? 0.01 : 0.0,
                                          0.03};
    etat.counters["points"] = double(points.size());
    for (auto _ : etat) {
        benchmark::DoNotOptimize(
            incertitude_equivalence(methode, points, incertitudes, tirages_par_defaut, 1));
    }
}
BENCHMARK_CAPTURE(incertitude_de_v_e, deux_droites, MethodeEquivalence::deux_droites)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(incertitude_de_v_e, derivee, MethodeEquivalence::derivee)
    ->Unit(benchmark::kMillisecond);

// 100 readings from 0 to 20 mL, a point of contact dragged to a new volume at each step.
void tangentes_suivant_le_pointeur(benchmark::State& etat) {
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    std::vector<double> volumes;
    for (int i = 0; i < 100; ++i) {
        volumes.push_back(20.0 * i / 99);
    }
    const auto points = test::releves(
        volumes, [&](double v) { return test::ph(titrage, v); }, 0.01, 0, 3);
    double contact = 8.0;
    for (auto _ : etat) {
        contact = contact > 9.5 ? 8.0 : contact + 0.05;
        benchmark::DoNotOptimize(equivalence_tangentes(points, contact));
    }
}
BENCHMARK(tangentes_suivant_le_pointeur)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
