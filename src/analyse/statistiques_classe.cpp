#include "analyse/statistiques_classe.h"

#include <cmath>

namespace melvorin {

std::optional<StatistiquesClasse> statistiques_classe(const std::vector<double>& valeurs) {
    if (valeurs.size() < 2) {
        return std::nullopt;
    }
    const double n = double(valeurs.size());
    double somme = 0;
    for (double v : valeurs) {
        somme += v;
    }
    const double moyenne = somme / n;
    double carres = 0;
    for (double v : valeurs) {
        carres += (v - moyenne) * (v - moyenne);
    }
    const double s = std::sqrt(carres / (n - 1));
    return StatistiquesClasse{valeurs.size(), moyenne, s, s / std::sqrt(n)};
}

} // namespace melvorin
