// The values of calibration standards at the solution's temperature, as their bottles print
// them: a table of (temperature, value) read between its rows, and nothing outside it (a
// standard used colder or warmer than its table says nothing sure). No Qt.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace melvorin {

struct TableEtalon {
    std::string_view nom;
    double nominale;                                // the value the bottle is named after
    std::vector<std::pair<double, double>> valeurs; // (°C, value), by increasing temperature
};

// Linear between the two rows around `temperature_c`; nothing outside the table.
std::optional<double> valeur_a(const TableEtalon& table, double temperature_c);

// Technical buffers of pH 4.00, 7.00 and 10.01 at 25 °C (potassium hydrogen phthalate;
// phosphates; carbonate and hydrogen carbonate), 0 to 50 °C by 5 °C, as an industrial pH
// transmitter's manual tabulates them ("American buffer tables").
const std::vector<TableEtalon>& tampons_techniques();
// KCl 0.01 mol/L, 1.413 mS/cm at 25 °C, 5 to 35 °C, in mS/cm, as a laboratory conductivity
// meter's manual tabulates its international standards.
const TableEtalon& kcl_0_01();

} // namespace melvorin
