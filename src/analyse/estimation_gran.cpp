#include "analyse/estimation_gran.h"

#include "analyse/loi_student.h"

#include <Eigen/Dense>

#include <cmath>

namespace melvorin {

std::variant<EstimationGran, RefusGran> estimer_gran(const std::vector<PointMesure>& points) {
    std::vector<PointMesure> finis;
    for (const PointMesure& point : points) {
        if (std::isfinite(point.abscisse) && std::isfinite(point.ordonnee)) {
            finis.push_back(point);
        }
    }
    const auto n = Eigen::Index(finis.size());
    if (finis.size() < points_min_gran) {
        return RefusGran::trop_peu_de_points;
    }
    // h is scaled so that the three columns are of one size: the fit's conditioning, not its
    // result, depends on it.
    double h_max = 0;
    for (const PointMesure& point : finis) {
        h_max = std::max(h_max, std::pow(10.0, -point.ordonnee));
    }
    Eigen::MatrixXd x(n, 3);
    Eigen::VectorXd y(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double v = finis[std::size_t(i)].abscisse;
        const double h = std::pow(10.0, -finis[std::size_t(i)].ordonnee) / h_max;
        x.row(i) << 1.0, v, h;
        y(i) = v * h;
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(x);
    if (qr.rank() < 3) {
        return RefusGran::pas_de_descente;
    }
    const Eigen::Vector3d c = qr.solve(y);
    if (!(c(1) < 0) || !(c(0) > 0)) {
        return RefusGran::pas_de_descente;
    }
    const double v_e = -c(0) / c(1);
    const int nu = int(n) - 3;
    const double s2 = (y - x * c).squaredNorm() / nu;
    const Eigen::Matrix3d covariance = s2 * (x.transpose() * x).inverse();
    // V_E = −c₀/c₁: its gradient (−1/c₁, c₀/c₁²) through the covariance.
    const double d0 = -1 / c(1);
    const double d1 = c(0) / (c(1) * c(1));
    const double variance =
        d0 * d0 * covariance(0, 0) + d1 * d1 * covariance(1, 1) + 2 * d0 * d1 * covariance(0, 1);
    return EstimationGran{v_e, facteur_student(nu) * std::sqrt(std::max(variance, 0.0)),
                          finis.size()};
}

} // namespace melvorin
