// The rate laws: the first-order fit on 10,000 readings (goal 20 ms), and u(k) by 1,000
// Monte-Carlo draws of a 45-minute run read every 5 s, 541 readings (goal 500 ms, off the
// interface thread), and of one of 10,000 readings (goal 3 s). The readings follow the hydrolysis
// of 2-chloro-2-methylpropane with the conductimeter's ± 1 % and the 20 mS/cm calibre's step.
#include "analyse/ajustement_cinetique.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace melvorin;

struct Releve {
    std::vector<PointMesure> points;
    std::vector<double> u;
};

Releve hydrolyse(int lectures, double duree_s) {
    std::mt19937_64 bruit(3);
    std::normal_distribution<double> normale(0.0, 1.0);
    constexpr double pas = 20.0 / 1023;
    Releve releve;
    for (int i = 0; i < lectures; ++i) {
        const double t = duree_s * i / (lectures - 1);
        double y = 3.742 + (0.002 - 3.742) * std::exp(-1.0e-3 * t);
        y = std::round(y * (1 + normale(bruit) * 0.01 / std::sqrt(3.0)) / pas) * pas;
        releve.points.push_back({t, y});
        releve.u.push_back(u_lecture(y, 1.0, 0, pas));
    }
    return releve;
}

void premier_ordre_sur_10000_lectures(benchmark::State& etat) {
    const Releve releve = hydrolyse(10000, 2700);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(ajuster_loi(LoiCinetique::premier_ordre, releve.points, releve.u));
    }
}
BENCHMARK(premier_ordre_sur_10000_lectures)->Unit(benchmark::kMillisecond);

void incertitude_k_par_1000_tirages(benchmark::State& etat) {
    const Releve releve = hydrolyse(541, 2700);
    const auto ajustement = std::get<AjustementCinetique>(
        ajuster_loi(LoiCinetique::premier_ordre, releve.points, releve.u));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(monte_carlo_k(ajustement, releve.points, releve.u, 1000, 7));
    }
}
BENCHMARK(incertitude_k_par_1000_tirages)->Unit(benchmark::kMillisecond);

// The same on a long run, 10,000 readings (goal 3 s); u(k) by the draws is printed beside the
// covariance's, which it must match within 10 %.
void incertitude_k_sur_10000_lectures(benchmark::State& etat) {
    const Releve releve = hydrolyse(10000, 2700);
    const auto ajustement = std::get<AjustementCinetique>(
        ajuster_loi(LoiCinetique::premier_ordre, releve.points, releve.u));
    double u_tirages = 0;
    for (auto _ : etat) {
        const auto tirages = monte_carlo_k(ajustement, releve.points, releve.u, 1000, 7);
        u_tirages = tirages ? tirages->ecart_type : 0;
    }
    etat.counters["u_k_tirages"] = u_tirages;
    etat.counters["u_k_covariance"] = ajustement.u_k;
}
BENCHMARK(incertitude_k_sur_10000_lectures)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
