#include "analyse/regression.h"

#include "analyse/droite.h"
#include "common/texte_nombre.h"

#include <cmath>
#include <limits>

namespace melvorin {

// The sums about the origin itself (no shift): K = Σxy / Σx² is the line through (0, 0), each sum
// added in data-set order, as the digits of K depend on it.
ModeleRegression regression_origine(const std::vector<PointMesure>& donnees) {
    SommesDroite sommes;
    for (const PointMesure& point : donnees) {
        sommes.ajouter(point.abscisse, point.ordonnee);
    }
    const double K = sommes.sxy / sommes.sxx;
    const double moyenne_y = sommes.sy / static_cast<double>(donnees.size());
    double ss_res = 0;
    double ss_tot = 0;
    for (const PointMesure& point : donnees) {
        const double residu = point.ordonnee - K * point.abscisse;
        const double ecart = point.ordonnee - moyenne_y;
        ss_res += residu * residu;
        ss_tot += ecart * ecart;
    }
    // Exactly 0 only: a not-a-number SS_tot carries on into R².
    const double r2 = ss_tot == 0.0 ? 0.0 : 1.0 - ss_res / ss_tot;
    return {K, r2};
}

std::string texte_regression(const ModeleRegression& modele) {
    return "Modèle : Conductivité = K × Concentration\n\nK = " + formater_6f(modele.K) +
           " mS⋅cm⁻¹⋅L⋅mol⁻¹\nR² = " + formater_6f(modele.r2);
}

std::string texte_legende_regression(const ModeleRegression& modele) {
    return "y = " + formater_4f(modele.K) + "x (R² = " + formater_4f(modele.r2) + ")";
}

double concentration_interpolee(double conductivite, const ModeleRegression& modele) {
    return conductivite / modele.K;
}

std::string texte_interpolation(double conductivite, double concentration) {
    return "Pour une conductivité de " + texte_nombre(conductivite) +
           " mS/cm :\n\nConcentration = " + formater_6f(concentration) + " mol/L";
}

std::vector<PointMesure> points_droite_regression(const std::vector<PointMesure>& donnees,
                                                  const ModeleRegression& modele, int nombre) {
    double x_max = std::numeric_limits<double>::quiet_NaN();
    for (const PointMesure& point : donnees) {
        if (!std::isnan(point.abscisse) && !(point.abscisse <= x_max)) {
            x_max = point.abscisse;
        }
    }
    const double fin = 1.1 * x_max;
    const double pas = fin / (nombre - 1);
    std::vector<PointMesure> ligne;
    for (int i = 0; i < nombre; ++i) {
        const double x = i == nombre - 1 ? fin : i * pas;
        const double y = modele.K * x;
        if (std::isfinite(x) && std::isfinite(y)) {
            ligne.push_back({x, y});
        }
    }
    return ligne;
}

} // namespace melvorin
