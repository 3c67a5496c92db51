#include "analyse/equivalence_deux_droites.h"

#include "analyse/points_finis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace melvorin {
namespace {

// Two lines whose slopes differ by less than this share of the larger one are taken as parallel.
// The flattest real break, a weak acid titrated by sodium hydroxide, changes the slope by about
// 60 %; the dilution alone bends a straight stretch by a few %, and the best split of the points
// before the equivalence then gives two lines that cross somewhere meaningless.
constexpr double ecart_relatif_min_pentes = 0.25;
// And the difference must stand out of what the readings' scatter gives two lines fitted to a
// straight stretch. The split is chosen where the residuals are smallest, the best of a dozen or
// more, which favours slopes that differ by chance: on 21 readings of a flat conductivity with
// 1 % noise the best split's difference passes 4 standard uncertainties once in a hundred
// practicals, 5 about once in six hundred (and the 25 % above halves that), while real breaks,
// weak acids included, stand 14 or more apart with 2 % noise.
constexpr double ecarts_types_min_pentes = 5.0;

// Back from the shifted coordinates of the sums.
Droite dans_le_repere(Droite decalee, double x0, double y0) {
    return {decalee.pente, decalee.ordonnee_origine + y0 - decalee.pente * x0};
}

// The split where the two lines' residuals add up to the least: the first group is [0, coupure),
// each group at least `points_min_par_droite` points with distinct abscissas. 0 for none.
std::size_t meilleure_coupure(const std::vector<PointMesure>& points, double x0, double y0,
                              const SommesDroite& total) {
    const std::size_t n = points.size();
    SommesDroite avant;
    double meilleurs_residus = std::numeric_limits<double>::infinity();
    std::size_t meilleure = 0;
    for (std::size_t i = 0; i + points_min_par_droite < n; ++i) {
        avant.ajouter(points[i].abscisse - x0, points[i].ordonnee - y0);
        const std::size_t coupure = i + 1;
        if (coupure < points_min_par_droite) {
            continue;
        }
        const SommesDroite apres = total.moins(avant);
        // A group whose abscissas are all equal has no line.
        if (!(avant.dispersion_x() > 0) || !(apres.dispersion_x() > 0)) {
            continue;
        }
        const double residus = avant.residus() + apres.residus();
        if (residus < meilleurs_residus) {
            meilleurs_residus = residus;
            meilleure = coupure;
        }
    }
    return meilleure;
}

// Whether the two lines' slopes differ by more than the dilution's bend and than the readings'
// scatter can make them. The scatter about the two lines is pooled over both groups (n − 4
// degrees of freedom): a group of three points alone says almost nothing of its own scatter.
bool pentes_distinctes(const EquivalenceDeuxDroites& resultat, const SommesDroite& groupe_avant,
                       const SommesDroite& groupe_apres, std::size_t n) {
    const double ecart_pentes = resultat.avant.pente - resultat.apres.pente;
    const double pente_max =
        std::max(std::abs(resultat.avant.pente), std::abs(resultat.apres.pente));
    const double variance_lectures =
        (groupe_avant.residus() + groupe_apres.residus()) / double(n - 4);
    const double u_ecart_pentes = std::sqrt(variance_lectures / groupe_avant.dispersion_x() +
                                            variance_lectures / groupe_apres.dispersion_x());
    return std::abs(ecart_pentes) > ecart_relatif_min_pentes * pente_max &&
           std::abs(ecart_pentes) > ecarts_types_min_pentes * u_ecart_pentes;
}

} // namespace

std::variant<EquivalenceDeuxDroites, RefusDeuxDroites>
equivalence_deux_droites(const std::vector<PointMesure>& donnees) {
    const std::vector<PointMesure> points = points_finis_par_volume(donnees);
    const std::size_t n = points.size();
    if (n < 2 * points_min_par_droite) {
        return RefusDeuxDroites::trop_peu_de_points;
    }
    // The middle of the data as the origin of the sums.
    const double x0 = points[n / 2].abscisse;
    const double y0 = points[n / 2].ordonnee;
    SommesDroite total;
    for (const PointMesure& point : points) {
        total.ajouter(point.abscisse - x0, point.ordonnee - y0);
    }
    const std::size_t coupure = meilleure_coupure(points, x0, y0, total);
    if (coupure == 0) {
        return RefusDeuxDroites::droites_paralleles; // no split gives two lines
    }

    SommesDroite groupe_avant;
    for (std::size_t i = 0; i < coupure; ++i) {
        groupe_avant.ajouter(points[i].abscisse - x0, points[i].ordonnee - y0);
    }
    const SommesDroite groupe_apres = total.moins(groupe_avant);
    EquivalenceDeuxDroites resultat{};
    resultat.avant = dans_le_repere(groupe_avant.droite(), x0, y0);
    resultat.apres = dans_le_repere(groupe_apres.droite(), x0, y0);
    resultat.debut_avant = points.front().abscisse;
    resultat.fin_avant = points[coupure - 1].abscisse;
    resultat.debut_apres = points[coupure].abscisse;
    resultat.fin_apres = points.back().abscisse;
    if (!pentes_distinctes(resultat, groupe_avant, groupe_apres, n)) {
        return RefusDeuxDroites::droites_paralleles;
    }
    resultat.v_e = (resultat.apres.ordonnee_origine - resultat.avant.ordonnee_origine) /
                   (resultat.avant.pente - resultat.apres.pente);
    if (!(resultat.v_e >= points.front().abscisse && resultat.v_e <= points.back().abscisse)) {
        return RefusDeuxDroites::hors_des_mesures;
    }
    return resultat;
}

} // namespace melvorin
