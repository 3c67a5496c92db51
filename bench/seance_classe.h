// The session file benchmarks' practical: a conductimetric titration of 1,000 readings (falling
// to the equivalence at 25 mL, rising after it) with its equivalence found by the two lines, and
// twelve of the class's series compared with it.
#pragma once

#include "experience/seance_mesures.h"
#include "points_titrage.h"

#include <string>
#include <vector>

namespace melvorin::bench {

struct SeanceClasse {
    SerieMesures serie;
    VueSeance vue;
};

inline SeanceClasse seance_classe(std::size_t points_par_serie) {
    SeanceClasse seance;
    std::vector<PointMesure> titrage;
    for (int i = 0; i < 1000; ++i) {
        const double v = 0.05 * i;
        titrage.push_back({v, v < 25 ? 4.2 - 0.12 * v : 1.2 + 0.09 * (v - 25)});
    }
    seance.serie.remplacer(std::move(titrage), {});
    seance.serie.stocker_equivalence(std::get<ResultatEquivalence>(trouver_equivalence(
        MethodeEquivalence::deux_droites, seance.serie.points_pour(Analyse::equivalence).points)));
    for (int i = 0; i < 12; ++i) {
        seance.vue.comparees.push_back({"/home/classe/binome " + std::to_string(i) + ".csv",
                                        "binome " + std::to_string(i) + ".csv",
                                        points_titrage(points_par_serie)});
    }
    return seance;
}

} // namespace melvorin::bench
