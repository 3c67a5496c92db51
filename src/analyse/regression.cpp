#include "analyse/regression.h"

#include "common/texte_nombre.h"

namespace melvorin {

ModeleRegression regression_origine(const std::vector<PointMesure>& donnees) {
    double somme_xy = 0;
    double somme_xx = 0;
    double somme_y = 0;
    for (const PointMesure& point : donnees) {
        somme_xy += point.abscisse * point.ordonnee;
        somme_xx += point.abscisse * point.abscisse;
        somme_y += point.ordonnee;
    }
    const double K = somme_xy / somme_xx;
    const double moyenne_y = somme_y / static_cast<double>(donnees.size());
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

double concentration_interpolee(double conductivite, const ModeleRegression& modele) {
    return conductivite / modele.K;
}

std::string texte_interpolation(double conductivite, double concentration) {
    return "Pour une conductivité de " + texte_nombre(conductivite) +
           " mS/cm :\n\nConcentration = " + formater_6f(concentration) + " mol/L";
}

} // namespace melvorin
