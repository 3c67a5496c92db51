#include "analyse/tables_etalons.h"

#include <cmath>

namespace melvorin {

std::optional<double> valeur_a(const TableEtalon& table, double temperature_c) {
    const auto& v = table.valeurs;
    if (v.empty() || !std::isfinite(temperature_c) || temperature_c < v.front().first ||
        temperature_c > v.back().first) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (temperature_c <= v[i].first) {
            const auto [t0, y0] = v[i - 1];
            const auto [t1, y1] = v[i];
            return y0 + (y1 - y0) * (temperature_c - t0) / (t1 - t0);
        }
    }
    return v.front().second; // a table of one row, at its own temperature
}

const std::vector<TableEtalon>& tampons_techniques() {
    static const std::vector<TableEtalon> tampons{
        {"pH 4,00",
         4.00,
         {{0, 4.00},
          {5, 4.00},
          {10, 4.00},
          {15, 4.00},
          {20, 4.00},
          {25, 4.00},
          {30, 4.01},
          {35, 4.02},
          {40, 4.03},
          {45, 4.04},
          {50, 4.06}}},
        {"pH 7,00",
         7.00,
         {{0, 7.12},
          {5, 7.09},
          {10, 7.06},
          {15, 7.04},
          {20, 7.02},
          {25, 7.00},
          {30, 6.99},
          {35, 6.99},
          {40, 6.98},
          {45, 6.98},
          {50, 6.97}}},
        {"pH 10,01",
         10.01,
         {{0, 10.32},
          {5, 10.25},
          {10, 10.18},
          {15, 10.12},
          {20, 10.06},
          {25, 10.01},
          {30, 9.97},
          {35, 9.93},
          {40, 9.89},
          {45, 9.86},
          {50, 9.83}}},
    };
    return tampons;
}

const TableEtalon& kcl_0_01() {
    static const TableEtalon kcl{
        "KCl 0,01 mol/L",
        1.413,
        {{5, 0.896}, {10, 1.020}, {15, 1.147}, {20, 1.278}, {25, 1.413}, {30, 1.552}, {35, 1.667}}};
    return kcl;
}

} // namespace melvorin
