// Type B standard uncertainties, from what is known of an instrument rather than from repeated
// measurements, as the lycée programme gives them; independent sources combine in quadrature.
// No Qt.
#pragma once

#include <cmath>
#include <initializer_list>

namespace melvorin {

// A resolution q (a converter's step, a display's last digit): the true value is anywhere within
// ±q/2, uniformly, so u = q/√12.
inline double u_resolution(double pas) {
    return pas / std::sqrt(12.0);
}

// A maker's tolerance ±t (class A glassware, an instrument's stated accuracy): u = t/√3.
inline double u_tolerance(double tolerance) {
    return tolerance / std::sqrt(3.0);
}

// A reading on a graduated scale, taken as half a graduation either way: u = (g/2)/√3.
inline double u_lecture_graduee(double graduation) {
    return graduation / 2 / std::sqrt(3.0);
}

inline double combiner(std::initializer_list<double> incertitudes) {
    double somme = 0;
    for (double u : incertitudes) {
        somme += u * u;
    }
    return std::sqrt(somme);
}

// One burette reading: its graduation and its class tolerance.
inline double u_lecture_burette(double graduation, double tolerance) {
    return combiner({u_lecture_graduee(graduation), u_tolerance(tolerance)});
}

} // namespace melvorin
