// The weighted least squares that fit a rate law to timed readings: the readings kept, their
// reduction to values near 1 (so that the minimiser works on numbers of one size), where the
// minimisation starts, and Eigen's Levenberg–Marquardt minimiser over the parameters left free.
// Internal to the rate laws' fits (analyse/ajustement_cinetique.cpp).
#pragma once

#include "analyse/ajustement_cinetique.h"

#include <Eigen/Core>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace melvorin::moindres_carres_cinetique {

struct Lecture {
    double t;
    double y;
    double u;
};

// The law's factor at a time from its anchor: e^(−k·t), or 1/(1 + k·t).
inline double facteur(LoiCinetique loi, double k, double t) {
    return loi == LoiCinetique::premier_ordre ? std::exp(-k * t) : 1 / (1 + k * t);
}

// Which of the reduced law's parameters (y at the anchor, y∞, k) a fit holds at a value measured
// apart, and those values.
struct Fixes {
    std::array<bool, 3> fixe{false, false, false};
    Eigen::Vector3d valeurs = Eigen::Vector3d::Zero();

    int libres() const { return int(std::count(fixe.begin(), fixe.end(), false)); }
    // The whole parameter vector from the free ones.
    Eigen::Vector3d complet(const Eigen::VectorXd& libres_x) const {
        Eigen::Vector3d x = valeurs;
        for (int i = 0, libre = 0; i < 3; ++i) {
            if (!fixe[std::size_t(i)]) {
                x(i) = libres_x(libre++);
            }
        }
        return x;
    }
    Eigen::VectorXd libres_de(const Eigen::Vector3d& x) const {
        Eigen::VectorXd libres_x(libres());
        for (int i = 0, libre = 0; i < 3; ++i) {
            if (!fixe[std::size_t(i)]) {
                libres_x(libre++) = x(i);
            }
        }
        return libres_x;
    }
};

// How the readings are brought to values near 1: t' = (t − t_ref)/duree, y' = (y − y_ref)/ecart.
struct Reduction {
    double t_ref;
    double duree;
    double y_ref;
    double ecart;
};

// The readings with finite coordinates and a positive uncertainty, in time order.
std::optional<std::vector<Lecture>> lectures_valables(const std::vector<PointMesure>& points,
                                                      const std::vector<double>& u);
// Where the minimisation starts: y₀ and y∞ the first and last readings, and the rate from the time
// the curve first crosses halfway between them (ln 2 / t½ or 1 / t½), or from a third of the run
// when it never does.
Eigen::VectorXd depart(LoiCinetique loi, const std::vector<Lecture>& lectures);
Reduction reduction_de(const std::vector<Lecture>& lectures);
std::vector<Lecture> reduire(const std::vector<Lecture>& lectures, const Reduction& r);
// The minimum of the weighted squares from `x` (the reduced law at the first reading), or
// nothing when the minimiser fails or ends on a rate that is not positive.
// `tolerance`: the relative change of the parameters and of the squares at which it stops.
std::optional<Eigen::Vector3d> minimiser(LoiCinetique loi, const std::vector<Lecture>& lectures,
                                         const Eigen::Vector3d& depart_x, const Fixes& fixes,
                                         double tolerance = 1e-13);
// The weighted residuals (y − f)/u at the free parameters `libres_x`, and their Jacobian.
void residus_et_jacobienne(LoiCinetique loi, const std::vector<Lecture>& lectures,
                           const Fixes& fixes, const Eigen::VectorXd& libres_x,
                           Eigen::VectorXd& ecarts, Eigen::MatrixXd& jacobienne);

} // namespace melvorin::moindres_carres_cinetique
