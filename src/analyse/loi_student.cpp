#include "analyse/loi_student.h"

#include <cmath>
#include <initializer_list>

namespace melvorin {
namespace {

// The continued fraction of the regularised incomplete beta function (Lentz's method), which
// converges fast for x < (a + 1)/(a + b + 2).
double fraction_beta(double a, double b, double x) {
    constexpr double minuscule = 1e-300;
    constexpr double precision = 1e-15;
    double c = 1;
    double d = 1 - (a + b) * x / (a + 1);
    d = 1 / (std::abs(d) < minuscule ? minuscule : d);
    double h = d;
    for (int m = 1; m <= 300; ++m) {
        const double m2 = 2.0 * m;
        for (const double terme : {m * (b - m) * x / ((a + m2 - 1) * (a + m2)),
                                   -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1))}) {
            d = 1 + terme * d;
            d = 1 / (std::abs(d) < minuscule ? minuscule : d);
            c = 1 + terme / c;
            c = std::abs(c) < minuscule ? minuscule : c;
            h *= d * c;
        }
        if (std::abs(d * c - 1) < precision) {
            break;
        }
    }
    return h;
}

// I_x(a, b), with 1 − x given apart: near x = 1 it is then not lost to rounding.
double beta_incomplete(double a, double b, double x, double un_moins_x) {
    if (x <= 0) {
        return 0;
    }
    if (un_moins_x <= 0) {
        return 1;
    }
    const double facteur = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                    a * std::log(x) + b * std::log(un_moins_x));
    return x < (a + 1) / (a + b + 2) ? facteur * fraction_beta(a, b, x) / a
                                     : 1 - facteur * fraction_beta(b, a, un_moins_x) / b;
}

constexpr double couverture_deux_sigmas = 0.954499736103642; // erf(√2)

} // namespace

double repartition_student(double t, int nu) {
    const double x = nu / (nu + t * t);
    const double queue = beta_incomplete(nu / 2.0, 0.5, x, t * t / (nu + t * t)) / 2; // P(T > |t|)
    return t >= 0 ? 1 - queue : queue;
}

double quantile_student(double p, int nu) {
    double bas = -1e6;
    double haut = 1e6;
    for (int i = 0; i < 200; ++i) {
        const double milieu = (bas + haut) / 2;
        (repartition_student(milieu, nu) < p ? bas : haut) = milieu;
    }
    return (bas + haut) / 2;
}

double facteur_student(int nu) {
    return quantile_student((1 + couverture_deux_sigmas) / 2, nu) / 2;
}

} // namespace melvorin
