// A class's results side by side: each pair's value of the same quantity, their mean, their
// standard deviation and the type A uncertainty of the mean, u_A = s/√N. No Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace melvorin {

struct StatistiquesClasse {
    std::size_t n;
    double moyenne;
    double ecart_type; // s, with n − 1
    double u_a;        // s / √N
};

// Nothing with fewer than two values: one value has no spread.
std::optional<StatistiquesClasse> statistiques_classe(const std::vector<double>& valeurs);

} // namespace melvorin
