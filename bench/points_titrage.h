// The data set of the file benchmarks: a conductimetric titration's worth of points, as many as
// asked, with abscissas as typed (volumes in steps of 0.05 mL) and ordinates as read on the
// 20 mS/cm calibre (random voltages, fixed seed, so every run writes the same file).
#pragma once

#include "common/donnees_mesure.h"

#include <random>
#include <vector>

namespace melvorin::bench {

inline std::vector<PointMesure> points_titrage(std::size_t nombre) {
    std::mt19937_64 generateur(3);
    std::uniform_real_distribution<double> tension(0.0, 5.0);
    std::vector<PointMesure> donnees;
    donnees.reserve(nombre);
    for (std::size_t i = 0; i < nombre; ++i) {
        donnees.push_back({double(i) * 0.05, (tension(generateur) * 20) / 5});
    }
    return donnees;
}

} // namespace melvorin::bench
