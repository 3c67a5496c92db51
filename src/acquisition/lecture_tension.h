// One voltage reading from the board, with its error boxes: the action-level wrapper around the
// serial exchange that the windows call.
#pragma once

#include "instrument/session_carte.h"

#include <QString>

#include <optional>
#include <variant>

namespace melvorin {

// Reads the board on `port_var` (the selected port; empty when there is none). Returns the
// voltage in volts exactly as the board wrote it (no range check: infinities and not-a-number
// included), or nothing after showing one error box. The port is closed before this returns:
// before the box for a failure of the port, after it for an empty or invalid reply. The busy
// cursor shows while the board is read, and is back before any box.
// `delais`: the board's waits, shortened only by the tests and tools that stand in for a board.
std::optional<double> lire_tension_arduino(const QString& port_var, DelaisLecture delais = {});
// The same reading, its boxes and its timings, giving on a failure the text its box showed.
std::variant<double, QString> lire_tension_ou_dire_pourquoi(const QString& port_var,
                                                            DelaisLecture delais = {});

} // namespace melvorin
