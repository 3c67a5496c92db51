#include "analyse/estimation_gran.h"

#include "analyse/loi_student.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace melvorin {
namespace {

constexpr double biais_forme_max = 0.014;
constexpr double b_max = 10; // −log₁₀ a

// pH = b − log₁₀(V_E − V) + log₁₀(V + V₀), the form solved for the pH, with b = −log₁₀ a.
struct FormeGran {
    double v_e;
    double v0;
    double b;

    bool definie_sur(const std::vector<PointMesure>& points) const {
        return std::all_of(points.begin(), points.end(), [this](const PointMesure& p) {
            return v_e - p.abscisse > 0 && p.abscisse + v0 > 0;
        });
    }
    double ph(double v) const { return b - std::log10(v_e - v) + std::log10(v + v0); }
};

// h scaled so that the fits' columns are of one size: their conditioning, not their result,
// depends on it.
double h_max_de(const std::vector<PointMesure>& points) {
    double h_max = 0;
    for (const PointMesure& point : points) {
        h_max = std::max(h_max, std::pow(10.0, -point.ordonnee));
    }
    return h_max;
}

// The linear fit of V·h on 1, V and h: it only approaches the fit on the pH, since h's noise is in
// two of its columns, and on a flat, noisy start its signs can come out wrong.
std::optional<FormeGran> depart_lineaire(const std::vector<PointMesure>& points) {
    const double h_max = h_max_de(points);
    const auto n = Eigen::Index(points.size());
    Eigen::MatrixXd x(n, 3);
    Eigen::VectorXd y(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double v = points[std::size_t(i)].abscisse;
        const double h = std::pow(10.0, -points[std::size_t(i)].ordonnee) / h_max;
        x.row(i) << 1.0, v, h;
        y(i) = v * h;
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(x);
    if (qr.rank() < 3) {
        return std::nullopt;
    }
    const Eigen::Vector3d c = qr.solve(y);
    if (!(c(1) < 0) || !(c(0) > 0)) {
        return std::nullopt;
    }
    return FormeGran{-c(0) / c(1), -c(2), -std::log10(-c(1) * h_max)};
}

// With V₀ held, (V₀ + V)·h = a·(V_E − V) is a straight line in V.
std::optional<FormeGran> depart_a_v0_tenu(const std::vector<PointMesure>& points, double v0) {
    const double h_max = h_max_de(points);
    const auto n = Eigen::Index(points.size());
    Eigen::MatrixXd x(n, 2);
    Eigen::VectorXd y(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double v = points[std::size_t(i)].abscisse;
        x.row(i) << 1.0, v;
        y(i) = (v0 + v) * std::pow(10.0, -points[std::size_t(i)].ordonnee) / h_max;
    }
    const Eigen::Vector2d c = x.colPivHouseholderQr().solve(y);
    if (!(c(1) < 0) || !(c(0) > 0)) {
        return std::nullopt;
    }
    return FormeGran{-c(0) / c(1), v0, -std::log10(-c(1) * h_max)};
}

struct AjustementPh {
    FormeGran forme;
    double somme_carres;
    Eigen::Matrix3d information; // JᵀJ
};

AjustementPh evaluer(const FormeGran& f, const std::vector<PointMesure>& points) {
    AjustementPh a{f, 0, Eigen::Matrix3d::Zero()};
    for (const PointMesure& p : points) {
        const double r = p.ordonnee - f.ph(p.abscisse);
        const Eigen::Vector3d j(-1 / ((f.v_e - p.abscisse) * std::numbers::ln10),
                                1 / ((p.abscisse + f.v0) * std::numbers::ln10), 1);
        a.somme_carres += r * r;
        a.information += j * j.transpose();
    }
    return a;
}

// Gauss–Newton on the pH's residuals, where the noise is, each step halved until it lowers the
// sum of squares within the form's domain.
std::optional<AjustementPh> ajuster_sur_le_ph(FormeGran depart,
                                              const std::vector<PointMesure>& points) {
    AjustementPh courant = evaluer(depart, points);
    for (int iteration = 0; iteration < 50; ++iteration) {
        Eigen::Vector3d gradient = Eigen::Vector3d::Zero();
        for (const PointMesure& p : points) {
            const FormeGran& f = courant.forme;
            const double r = p.ordonnee - f.ph(p.abscisse);
            gradient += r * Eigen::Vector3d(-1 / ((f.v_e - p.abscisse) * std::numbers::ln10),
                                            1 / ((p.abscisse + f.v0) * std::numbers::ln10), 1);
        }
        const Eigen::Vector3d pas = courant.information.ldlt().solve(gradient);
        bool ameliore = false;
        for (double facteur = 1; facteur > 1e-4 && !ameliore; facteur /= 2) {
            const FormeGran essai{courant.forme.v_e + facteur * pas(0),
                                  courant.forme.v0 + facteur * pas(1),
                                  courant.forme.b + facteur * pas(2)};
            if (essai.definie_sur(points)) {
                const AjustementPh suivant = evaluer(essai, points);
                if (suivant.somme_carres <= courant.somme_carres) {
                    ameliore = true;
                    const bool fini = std::abs(facteur * pas(0)) < 1e-9 * essai.v_e;
                    courant = suivant;
                    if (fini) {
                        return courant;
                    }
                }
            }
        }
        if (!ameliore) {
            return courant; // no step lowers it: the minimum within the rounding
        }
    }
    return courant;
}

// The start nearest the pH among the linear fit's and those at a few held V₀ (a weak acid's
// near 0, a strong one's the volume titrated, of a few to a hundred mL).
std::optional<FormeGran> meilleur_depart(const std::vector<PointMesure>& points) {
    std::vector<FormeGran> departs;
    const auto ajouter = [&](std::optional<FormeGran> depart) {
        if (depart && depart->definie_sur(points)) {
            departs.push_back(*depart);
        }
    };
    auto lineaire = depart_lineaire(points);
    if (lineaire) {
        // A weak acid's V₀ comes out near zero or below: brought inside the domain.
        lineaire->v0 = std::max(lineaire->v0, 0.01 * lineaire->v_e);
    }
    ajouter(lineaire);
    for (const double v0 : {0.01, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        ajouter(depart_a_v0_tenu(points, v0));
    }
    if (departs.empty()) {
        return std::nullopt;
    }
    return *std::min_element(departs.begin(), departs.end(), [&](const auto& a, const auto& b) {
        return evaluer(a, points).somme_carres < evaluer(b, points).somme_carres;
    });
}

} // namespace

std::variant<EstimationGran, RefusGran> estimer_gran(const std::vector<PointMesure>& points) {
    std::vector<PointMesure> finis;
    for (const PointMesure& point : points) {
        // Before any titrant, a weak acid's pH is set by its own dissociation, which the form
        // leaves out: V = 0 would pull V_E low by about 1 % (pKa 3 to 5).
        if (std::isfinite(point.abscisse) && std::isfinite(point.ordonnee) && point.abscisse > 0) {
            finis.push_back(point);
        }
    }
    if (finis.size() < points_min_gran) {
        return RefusGran::trop_peu_de_points;
    }
    const auto depart = meilleur_depart(finis);
    if (!depart) {
        return RefusGran::pas_de_descente;
    }
    const auto ajustement = ajuster_sur_le_ph(*depart, finis);
    // a is the acid's Ka, or the titrant's concentration for a strong acid: under 10⁻¹⁰ no acid
    // is titrated with a jump, and such points are the far side of one, where HO− rules the pH.
    if (ajustement->forme.b > b_max) {
        return RefusGran::pas_de_descente;
    }
    const int nu = int(finis.size()) - 3;
    const double s2 = ajustement->somme_carres / nu;
    const double variance = s2 * ajustement->information.inverse()(0, 0);
    const double v_e = ajustement->forme.v_e;
    const double u_ajustement = facteur_student(nu) * std::sqrt(std::max(variance, 0.0));
    // The form leaves out the h² term of a weak acid's balance, which counts where [H3O+] nears Ka:
    // on exact curves of pKa 2.5 to 6 (0.01 to 0.1 mol/L, V_E 5 to 20 mL, steps 0.5 to 2 mL) it
    // pulls V_E low by up to 1.4 %, a bias no fit can tell from a strong acid's curve. It counts
    // as a rectangular law of that half-width.
    const double u_forme = biais_forme_max * v_e / std::sqrt(3.0);
    return EstimationGran{v_e, std::hypot(u_ajustement, u_forme), finis.size()};
}

} // namespace melvorin
