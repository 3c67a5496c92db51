#include "analyse/moindres_carres_cinetique.h"

#include <unsupported/Eigen/LevenbergMarquardt>

#include <cmath>
#include <limits>
#include <numbers>

namespace melvorin::moindres_carres_cinetique {
namespace {

// The weighted residuals (y − f)/u and their Jacobian, for Eigen's minimiser, over the free
// parameters of x = (y₀, y∞, k). The minimiser asks for the Jacobian where it has just computed
// the residuals: the law's factors there are kept, so that each step computes its exponentials
// once.
struct Residus : Eigen::DenseFunctor<double> {
    Residus(LoiCinetique loi_choisie, const std::vector<Lecture>& lectures_ajustees,
            const Fixes& fixes_choisis)
        : Eigen::DenseFunctor<double>(fixes_choisis.libres(), int(lectures_ajustees.size()))
        , loi(loi_choisie)
        , lectures(lectures_ajustees)
        , fixes(fixes_choisis) {}

    int operator()(const InputType& libres_x, ValueType& r) const {
        const Eigen::Vector3d x = fixes.complet(libres_x);
        facteurs.resize(lectures.size());
        const double ecart = x(0) - x(1);
        for (std::size_t i = 0; i < lectures.size(); ++i) {
            const Lecture& l = lectures[i];
            facteurs[i] = facteur(loi, x(2), l.t);
            r(Eigen::Index(i)) = (l.y - (x(1) + ecart * facteurs[i])) / l.u;
        }
        k_des_facteurs = x(2);
        return 0;
    }
    int df(const InputType& libres_x, JacobianType& j) const {
        const Eigen::Vector3d x = fixes.complet(libres_x);
        const bool connus = facteurs.size() == lectures.size() && k_des_facteurs == x(2);
        const double ecart = x(0) - x(1);
        for (std::size_t i = 0; i < lectures.size(); ++i) {
            const Lecture& l = lectures[i];
            const double g = connus ? facteurs[i] : facteur(loi, x(2), l.t);
            // d/dk of e^(−k·t) is −t·e^(−k·t); of 1/(1 + k·t), −t/(1 + k·t)².
            const double dg_dk = loi == LoiCinetique::premier_ordre ? -l.t * g : -l.t * g * g;
            const double derivees[3] = {-g / l.u, -(1 - g) / l.u, -ecart * dg_dk / l.u};
            for (int p = 0, colonne = 0; p < 3; ++p) {
                if (!fixes.fixe[std::size_t(p)]) {
                    j(Eigen::Index(i), colonne++) = derivees[p];
                }
            }
        }
        return 0;
    }

    LoiCinetique loi;
    const std::vector<Lecture>& lectures;
    const Fixes& fixes;
    mutable std::vector<double> facteurs;
    mutable double k_des_facteurs = std::numeric_limits<double>::quiet_NaN();
};

bool convergee(Eigen::LevenbergMarquardtSpace::Status etat) {
    using namespace Eigen::LevenbergMarquardtSpace;
    return etat == RelativeReductionTooSmall || etat == RelativeErrorTooSmall ||
           etat == RelativeErrorAndReductionTooSmall || etat == CosinusTooSmall ||
           etat == FtolTooSmall || etat == XtolTooSmall || etat == GtolTooSmall;
}

} // namespace

// The readings with finite coordinates and a positive uncertainty, in time order.
std::optional<std::vector<Lecture>> lectures_valables(const std::vector<PointMesure>& points,
                                                      const std::vector<double>& u) {
    if (points.size() != u.size()) {
        return std::nullopt;
    }
    std::vector<Lecture> lectures;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].abscisse) || !std::isfinite(points[i].ordonnee)) {
            continue;
        }
        if (!(u[i] > 0) || !std::isfinite(u[i])) {
            return std::nullopt;
        }
        lectures.push_back({points[i].abscisse, points[i].ordonnee, u[i]});
    }
    std::stable_sort(lectures.begin(), lectures.end(),
                     [](const Lecture& a, const Lecture& b) { return a.t < b.t; });
    return lectures;
}

// Where the minimisation starts: y₀ and y∞ the first and last readings, and the rate from the time
// the curve first crosses halfway between them (ln 2 / t½ or 1 / t½), or from a third of the run
// when it never does.
Eigen::VectorXd depart(LoiCinetique loi, const std::vector<Lecture>& lectures) {
    const double y0 = lectures.front().y;
    const double y_infini = lectures.back().y;
    const double milieu = (y0 + y_infini) / 2;
    const double t0 = lectures.front().t;
    double t_demi = (lectures.back().t - t0) / 3;
    for (std::size_t i = 1; i < lectures.size(); ++i) {
        const Lecture& a = lectures[i - 1];
        const Lecture& b = lectures[i];
        if ((a.y - milieu) * (b.y - milieu) <= 0 && a.y != b.y) {
            t_demi = a.t + (milieu - a.y) / (b.y - a.y) * (b.t - a.t) - t0;
            break;
        }
    }
    t_demi = std::max(t_demi, (lectures.back().t - t0) / 1000);
    const double k = loi == LoiCinetique::premier_ordre ? std::numbers::ln2 / t_demi : 1 / t_demi;
    Eigen::VectorXd x(3);
    x << y0, y_infini, k;
    return x;
}

Reduction reduction_de(const std::vector<Lecture>& lectures) {
    double somme = 0;
    double bas = lectures.front().y;
    double haut = bas;
    for (const Lecture& l : lectures) {
        somme += l.y;
        bas = std::min(bas, l.y);
        haut = std::max(haut, l.y);
    }
    return {lectures.front().t, lectures.back().t - lectures.front().t,
            somme / double(lectures.size()), haut - bas};
}

std::vector<Lecture> reduire(const std::vector<Lecture>& lectures, const Reduction& r) {
    std::vector<Lecture> reduites;
    reduites.reserve(lectures.size());
    for (const Lecture& l : lectures) {
        reduites.push_back({(l.t - r.t_ref) / r.duree, (l.y - r.y_ref) / r.ecart, l.u / r.ecart});
    }
    return reduites;
}

// The minimum of the weighted squares from `x` (the reduced law at the first reading), or
// nothing when the minimiser fails or ends on a rate that is not positive.
// `tolerance`: the relative change of the parameters and of the squares at which it stops.
std::optional<Eigen::Vector3d> minimiser(LoiCinetique loi, const std::vector<Lecture>& lectures,
                                         const Eigen::Vector3d& depart_x, const Fixes& fixes,
                                         double tolerance) {
    Residus residus(loi, lectures, fixes);
    Eigen::LevenbergMarquardt<Residus> minimiseur(residus);
    minimiseur.setXtol(tolerance);
    minimiseur.setFtol(tolerance);
    minimiseur.setMaxfev(2000);
    Eigen::VectorXd libres_x = fixes.libres_de(depart_x);
    if (!convergee(minimiseur.minimize(libres_x))) {
        return std::nullopt;
    }
    const Eigen::Vector3d x = fixes.complet(libres_x);
    if (!(x(2) > 0) || !x.allFinite()) {
        return std::nullopt;
    }
    return x;
}

void residus_et_jacobienne(LoiCinetique loi, const std::vector<Lecture>& lectures,
                           const Fixes& fixes, const Eigen::VectorXd& libres_x,
                           Eigen::VectorXd& ecarts, Eigen::MatrixXd& jacobienne) {
    const Residus residus(loi, lectures, fixes);
    residus(libres_x, ecarts);
    residus.df(libres_x, jacobienne);
}

} // namespace melvorin::moindres_carres_cinetique
