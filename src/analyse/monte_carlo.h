// The Monte-Carlo method: a result computed again and again from inputs drawn from their laws,
// and the spread of what comes out. Draws that the computation refuses are counted apart. The
// computation runs wherever it is called (the dialog calls it off the interface thread) and can
// be told to stop between draws. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace melvorin {

inline constexpr std::size_t tirages_par_defaut = 10'000;

using Generateur = std::mt19937_64;

// One draw: the result computed from inputs drawn with the generator, or nothing when the
// computation refuses them.
using Tirage = std::function<std::optional<double>(Generateur&)>;

// Told how many draws are done out of how many, from time to time; returns false to stop.
using Avancement = std::function<bool(std::size_t faits, std::size_t total)>;

struct Histogramme {
    double debut = 0;
    double largeur_classe = 0;
    std::vector<std::size_t> effectifs;
};

struct ResultatMonteCarlo {
    std::size_t acceptes = 0;
    std::size_t refuses = 0;
    double moyenne = 0;
    double ecart_type = 0; // with n − 1
    double quantile_2_5 = 0;
    double quantile_97_5 = 0;
    Histogramme histogramme;
};

// Nothing when stopped, or when fewer than two draws were accepted.
std::optional<ResultatMonteCarlo> monte_carlo(std::size_t nombre, std::uint64_t graine,
                                              const Tirage& tirage,
                                              const Avancement& avancement = {});

// The draws' seed for a data set: the points' bits mixed (FNV-1a), so that the same points give
// the same draws, and the same results, however often they are computed.
std::uint64_t graine_des_points(const std::vector<PointMesure>& points);

// A value drawn from a normal law of mean `valeur` and standard deviation `u` (u = 0: the value).
double tirer_normale(Generateur& generateur, double valeur, double u);

// The statistics of accepted draws (at least two), in any order; `classes` bars.
ResultatMonteCarlo statistiques(std::vector<double> valeurs, std::size_t refuses,
                                std::size_t classes = 30);

} // namespace melvorin
