/*
 * Derives the voltage from the steady clock alone, keeping no state between calls.
 */
#include "tension_simulee.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace melvorin::outils {

QByteArray reponse_tension_simulee() {
    constexpr double periode_s = 60.0;
    const double t =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // A quarter period in, at 15 s, the sine is 1: 4.5 V.
    const double tension = 2.5 + 2.0 * std::sin(2 * std::numbers::pi * t / periode_s);
    return QByteArray::number(tension, 'f', 3) + "\r\n";
}

} // namespace melvorin::outils
