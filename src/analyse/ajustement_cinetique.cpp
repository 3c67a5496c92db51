/*
 * Turns weighted timed readings into a rate constant, the law's two end values and their
 * uncertainties. A fit passes through refusal checks, reduction to centred and scaled units,
 * minimisation, covariance, then the return to the readings' units and to t = 0. Values measured
 * apart are held fixed during the minimisation, and their own uncertainties are added afterwards
 * by fitting again with each one shifted. The Monte-Carlo path reuses the same reduction and
 * starting point but keeps only the rate of each draw, so a change to the reduction or to the
 * second order's return to t = 0 must be made for both paths.
 */
#include "analyse/ajustement_cinetique.h"

#include "analyse/moindres_carres_cinetique.h"

#include <Eigen/LU>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace melvorin {
namespace {

namespace mcc = moindres_carres_cinetique;

} // namespace

// With an anchor, time runs from the anchor and the rate is the one there, so a first reading at a
// huge clock time still gives a small exponent. y0 and k serve only when no anchor was set.
double AjustementCinetique::valeur(double t) const {
    if (ancrage) {
        return y_infini + (ancrage->y - y_infini) * mcc::facteur(loi, ancrage->k, t - ancrage->t);
    }
    return y_infini + (y0 - y_infini) * mcc::facteur(loi, k, t);
}

std::string texte_refus(RefusAjustement refus) {
    switch (refus) {
    case RefusAjustement::trop_peu_de_points:
        return "Il faut au moins 5 mesures dans l'intervalle choisi pour ajuster une loi.";
    case RefusAjustement::pas_d_evolution:
        return "Les mesures ne varient pas : aucune vitesse de réaction à trouver.";
    case RefusAjustement::pas_de_convergence:
        return "L'ajustement n'a pas abouti : la loi ne décrit pas ces mesures (choisissez "
               "l'intervalle où la réaction a lieu).";
    case RefusAjustement::temps_identiques:
        return "Les mesures ont toutes le même temps : une loi se lit sur des mesures prises à "
               "des instants différents.";
    case RefusAjustement::temps_repetes:
        return "Deux mesures ont le même temps : un suivi n'a qu'une mesure à chaque instant ; "
               "supprimez l'une des deux.";
    case RefusAjustement::valeur_mesuree_invalide:
        return "Une valeur mesurée à part doit être un nombre, avec une incertitude-type positive "
               "ou nulle.";
    case RefusAjustement::origine_incompatible:
        return "La loi d'ordre 2 ne décrit ces mesures qu'avec une autre origine des temps : t = 0 "
               "doit être le moment du mélange.";
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return {};
}

// The three contributions are independent, so their squares add. For y = 200, 1 %, an absolute
// tolerance of 1 and a step of 1, they are 1.155, 0.577 and 0.289, which gives √1.75 ≈ 1.32. The
// absolute value keeps the relative share meaningful for negative readings.
double u_lecture(double y, double pourcent, double absolue, double pas) {
    const double relative = pourcent / 100 * std::abs(y) / std::sqrt(3.0);
    const double fixe = absolue / std::sqrt(3.0);
    const double convertisseur = pas / std::sqrt(12.0);
    return std::sqrt(relative * relative + fixe * fixe + convertisseur * convertisseur);
}

namespace {

// Needs the readings in time order: the ends are compared to detect a single common time, and
// neighbours to detect a repeated one. The size test comes first because front and back need a
// reading to look at. An empty result means the readings are accepted.
std::optional<RefusAjustement> refus_des_lectures(const std::vector<mcc::Lecture>& lectures) {
    if (lectures.size() < points_min_ajustement) {
        return RefusAjustement::trop_peu_de_points;
    }
    if (lectures.front().t == lectures.back().t) {
        return RefusAjustement::temps_identiques;
    }
    for (std::size_t i = 1; i < lectures.size(); ++i) {
        if (lectures[i].t == lectures[i - 1].t) {
            return RefusAjustement::temps_repetes;
        }
    }
    const auto [bas, haut] =
        std::minmax_element(lectures.begin(), lectures.end(),
                            [](const mcc::Lecture& a, const mcc::Lecture& b) { return a.y < b.y; });
    // Equal extremes would leave no range of values to scale by, and the reduction divides by that
    // range.
    if (bas->y == haut->y) {
        return RefusAjustement::pas_d_evolution;
    }
    return std::nullopt;
}

// The reduced law's parameters (its value at the first reading, y∞, its rate there) brought back
// to the readings' units, then to the law at t = 0, with their covariance.
struct LoiRamenee {
    Eigen::Vector3d x; // y₀, y∞, k
    Eigen::Matrix3d covariance;
    AjustementCinetique::Ancrage ancrage;
};
// Undoes the scaling, then moves the law from t_ref to t = 0. The covariance follows in the same
// two steps: multiplied on both sides by the scales, then by the Jacobian j of the change of
// origin. When t_ref is 0, j stays the identity and the parameters are unchanged.
std::optional<LoiRamenee> ramener(LoiCinetique loi, const Eigen::VectorXd& reduit,
                                  const Eigen::Matrix3d& covariance_reduite,
                                  const mcc::Reduction& r) {
    const double y_r = r.y_ref + r.ecart * reduit(0);
    const double y_infini = r.y_ref + r.ecart * reduit(1);
    const double k_r = reduit(2) / r.duree;
    // Values were divided by ecart and times by duree, so a rate, being an inverse time, scales by
    // 1 / duree.
    const Eigen::Vector3d echelle(r.ecart, r.ecart, 1 / r.duree);
    const Eigen::Matrix3d covariance_r =
        echelle.asDiagonal() * covariance_reduite * echelle.asDiagonal();
    // y₀ and k from the law at t_ref, and their derivatives with respect to (y_r, y∞, k_r).
    const double t = r.t_ref;
    Eigen::Matrix3d j = Eigen::Matrix3d::Identity();
    double y0 = y_r;
    double k = k_r;
    if (loi == LoiCinetique::premier_ordre) {
        // Going back from t_ref to 0 undoes the decay. With y_r = 6, y∞ = 2 and k_r·t = ln 2, e is
        // 2 and y₀ = 2 + 4·2 = 10. The rate is the same at both times, so only the first row of j
        // changes.
        const double e = std::exp(k_r * t);
        y0 = y_infini + (y_r - y_infini) * e;
        j.row(0) << e, 1 - e, (y_r - y_infini) * t * e;
    } else {
        // The second order's apparent rate depends on its origin: k = k_r / (1 − k_r·t). With k_r
        // = 0.01 and t = 20, d is 0.8 and k is 0.0125.
        const double d = 1 - k_r * t;
        // A d of zero or below, for example k_r = 0.05 at t = 30, means that the law diverges
        // between t = 0 and the anchor, so it has no usable y₀. Written as a negation, the test
        // also refuses a NaN.
        if (!(d > 0)) {
            return std::nullopt;
        }
        y0 = y_infini + (y_r - y_infini) / d;
        k = k_r / d;
        j.row(0) << 1 / d, 1 - 1 / d, (y_r - y_infini) * t / (d * d);
        j.row(2) << 0, 0, 1 / (d * d);
    }
    return LoiRamenee{
        Eigen::Vector3d(y0, y_infini, k), j * covariance_r * j.transpose(), {t, y_r, k_r}};
}

// A value that was not given is accepted. The negated comparison rejects a NaN uncertainty, which
// a plain test for u < 0 would let through.
bool mesurees_valables(const ValeursMesurees& mesurees) {
    for (const auto& mesuree : {mesurees.y0, mesurees.y_infini}) {
        if (mesuree &&
            (!std::isfinite(mesuree->valeur) || !(mesuree->u >= 0) || !std::isfinite(mesuree->u))) {
            return false;
        }
    }
    return true;
}

// The reduction of the readings, anchored at t = 0 when y₀ is held (it is the law's value there),
// and the held values in its reduced units.
struct Cadre {
    mcc::Reduction r;
    mcc::Fixes fixes;
};
// Fixes the units of the whole fit, so the same frame must serve to reduce the readings, place the
// start and bring the result back. Moving t_ref to 0 has to come before the readings are reduced,
// because the first parameter is the law's value at t_ref and only there is it y₀.
Cadre cadre_de(const std::vector<mcc::Lecture>& lectures, const ValeursMesurees& mesurees) {
    Cadre cadre{mcc::reduction_de(lectures), {}};
    if (mesurees.y0) {
        cadre.r.t_ref = 0;
        cadre.fixes.fixe[0] = true;
        cadre.fixes.valeurs(0) = (mesurees.y0->valeur - cadre.r.y_ref) / cadre.r.ecart;
    }
    if (mesurees.y_infini) {
        cadre.fixes.fixe[1] = true;
        cadre.fixes.valeurs(1) = (mesurees.y_infini->valeur - cadre.r.y_ref) / cadre.r.ecart;
    }
    return cadre;
}

// Where a fit starts: from the curve's shape, or from a law already fitted near (a draw's); the
// held values in their place.
Eigen::Vector3d depart_du_cadre(LoiCinetique loi, const std::vector<mcc::Lecture>& reduites,
                                const Cadre& cadre, const AjustementCinetique* proche) {
    Eigen::Vector3d x = mcc::depart(loi, reduites);
    const mcc::Reduction& r = cadre.r;
    // A nearby fit replaces the whole start, its values being converted into this frame. The
    // second order's k refers to t = 0 and is taken forward to t_ref, the inverse of the step in
    // ramener: 0.0125 at t = 20 gives 0.0125 / 1.25 = 0.01.
    if (proche && proche->ancrage) {
        const double k_r =
            loi == LoiCinetique::premier_ordre
                ? proche->k
                : proche->k / (1 + proche->k * r.t_ref); // the second order's rate at t_ref
        x << (proche->valeur(r.t_ref) - r.y_ref) / r.ecart, (proche->y_infini - r.y_ref) / r.ecart,
            k_r * r.duree;
    }
    // Comes last so that a held value wins over both kinds of start.
    for (int i = 0; i < 3; ++i) {
        if (cadre.fixes.fixe[std::size_t(i)]) {
            x(i) = cadre.fixes.valeurs(i);
        }
    }
    return x;
}

std::variant<AjustementCinetique, RefusAjustement>
ajuster_lectures(LoiCinetique loi, const std::vector<mcc::Lecture>& lectures,
                 const ValeursMesurees& mesurees, const AjustementCinetique* proche = nullptr);

// The u of each value measured apart carried into k and the fitted ends: the law fitted again
// with that value one u above and one u below, and half the change added in quadrature.
void porter_incertitudes_mesurees(AjustementCinetique& ajustement,
                                  const std::vector<mcc::Lecture>& lectures) {
    const ValeursMesurees mesurees = ajustement.mesurees;
    // Sets both uncertainties to zero before fitting again. The nested call to ajuster_lectures
    // ends in this same function, and with no positive u left it makes no further refits, which
    // stops the recursion.
    const auto refaite = [&](bool y0, double decalage) -> std::optional<AjustementCinetique> {
        ValeursMesurees decalees = mesurees;
        // Pointers are used because the elements of a braced list are const copies, and the change
        // must reach decalees itself.
        for (auto* mesuree : {&decalees.y0, &decalees.y_infini}) {
            if (*mesuree) {
                (*mesuree)->u = 0;
            }
        }
        (y0 ? decalees.y0 : decalees.y_infini)->valeur += decalage;
        auto resultat = ajuster_lectures(ajustement.loi, lectures, decalees, &ajustement);
        if (auto* trouve = std::get_if<AjustementCinetique>(&resultat)) {
            return *trouve;
        }
        return std::nullopt;
    };
    double var_k = ajustement.u_k * ajustement.u_k;
    double var_y0 = ajustement.u_y0 * ajustement.u_y0;
    double var_y_infini = ajustement.u_y_infini * ajustement.u_y_infini;
    for (const bool y0 : {true, false}) {
        const std::optional<ValeurMesuree>& mesuree = y0 ? mesurees.y0 : mesurees.y_infini;
        if (!mesuree || !(mesuree->u > 0)) {
            continue;
        }
        const auto haut = refaite(y0, mesuree->u);
        const auto bas = refaite(y0, -mesuree->u);
        if (!haut || !bas) {
            continue;
        }
        // Half the change, squared. Rates of 0.012 and 0.010 from the two shifted fits add 0.001²
        // = 1e-6 to the variance of k.
        const auto carre = [](double a, double b) { return (a - b) * (a - b) / 4; };
        var_k += carre(haut->k, bas->k);
        (y0 ? var_y0 : var_y_infini) = mesuree->u * mesuree->u;
        if (y0) {
            var_y_infini += carre(haut->y_infini, bas->y_infini);
        } else {
            var_y0 += carre(haut->y0, bas->y0);
        }
    }
    ajustement.u_k = std::sqrt(var_k);
    ajustement.u_y0 = std::sqrt(var_y0);
    ajustement.u_y_infini = std::sqrt(var_y_infini);
    const double numerateur =
        ajustement.loi == LoiCinetique::premier_ordre ? std::numbers::ln2 : 1.0;
    // Computed again because u_k has just grown; the half-life itself does not change.
    ajustement.u_t_demi = numerateur * ajustement.u_k / (ajustement.k * ajustement.k);
}

// The covariance (JᵀJ)⁻¹ of the weighted problem over the free parameters, scaled by χ²/ν (the
// weighted residuals are the same in reduced values), in the whole parameters' places: a held
// value varies not. Nothing when the normal matrix is singular.
struct CovarianceReduite {
    Eigen::Matrix3d matrice;
    double chi2_reduit;
};
std::optional<CovarianceReduite> covariance_reduite_de(LoiCinetique loi,
                                                       const std::vector<mcc::Lecture>& reduites,
                                                       const mcc::Fixes& fixes,
                                                       const Eigen::Vector3d& trouve) {
    const auto n = reduites.size();
    const int libres = fixes.libres();
    const Eigen::VectorXd libres_x = fixes.libres_de(trouve);
    Eigen::VectorXd ecarts{Eigen::Index(n)};
    Eigen::MatrixXd jacobienne{Eigen::Index(n), libres};
    mcc::residus_et_jacobienne(loi, reduites, fixes, libres_x, ecarts, jacobienne);
    // Only free parameters use up degrees of freedom: five readings leave 2 with three free
    // parameters and 3 when one is held. The minimum number of readings keeps this divisor above
    // zero.
    const double chi2_reduit = ecarts.squaredNorm() / double(n - std::size_t(libres));
    const Eigen::MatrixXd normale = jacobienne.transpose() * jacobienne;
    const Eigen::FullPivLU<Eigen::MatrixXd> decomposition(normale);
    if (!decomposition.isInvertible()) {
        return std::nullopt;
    }
    const Eigen::MatrixXd covariance_libre = decomposition.inverse() * chi2_reduit;
    CovarianceReduite covariance{Eigen::Matrix3d::Zero(), chi2_reduit};
    // li and lj count free parameters only, while i and j run over all three places. With y∞ held,
    // k is place 2 but free index 1, so covariance_libre(0, 1) lands in (0, 2). The row and column
    // of a held value stay zero.
    for (int i = 0, li = 0; i < 3; ++i) {
        if (fixes.fixe[std::size_t(i)]) {
            continue;
        }
        for (int j = 0, lj = 0; j < 3; ++j) {
            if (!fixes.fixe[std::size_t(j)]) {
                covariance.matrice(i, j) = covariance_libre(li, lj++);
            }
        }
        ++li;
    }
    return covariance;
}

std::variant<AjustementCinetique, RefusAjustement>
ajuster_lectures(LoiCinetique loi, const std::vector<mcc::Lecture>& lectures,
                 const ValeursMesurees& mesurees, const AjustementCinetique* proche) {
    if (const auto refus = refus_des_lectures(lectures)) {
        return *refus;
    }
    if (!mesurees_valables(mesurees)) {
        return RefusAjustement::valeur_mesuree_invalide;
    }
    const Cadre cadre = cadre_de(lectures, mesurees);
    const mcc::Reduction& r = cadre.r;
    const std::vector<mcc::Lecture> reduites = mcc::reduire(lectures, r);
    const std::optional<Eigen::Vector3d> trouve =
        mcc::minimiser(loi, reduites, depart_du_cadre(loi, reduites, cadre, proche), cadre.fixes);
    if (!trouve) {
        return RefusAjustement::pas_de_convergence;
    }
    const std::optional<CovarianceReduite> covariance =
        covariance_reduite_de(loi, reduites, cadre.fixes, *trouve);
    if (!covariance) {
        return RefusAjustement::pas_de_convergence;
    }
    const double chi2_reduit = covariance->chi2_reduit;
    const auto n = lectures.size();
    const Eigen::Matrix3d& covariance_reduite = covariance->matrice;
    const std::optional<LoiRamenee> ramenee = ramener(loi, *trouve, covariance_reduite, r);
    if (!ramenee) {
        return RefusAjustement::origine_incompatible;
    }

    AjustementCinetique ajustement{};
    ajustement.loi = loi;
    ajustement.y0 = ramenee->x(0);
    ajustement.y_infini = ramenee->x(1);
    ajustement.k = ramenee->x(2);
    ajustement.u_y0 = std::sqrt(ramenee->covariance(0, 0));
    ajustement.u_y_infini = std::sqrt(ramenee->covariance(1, 1));
    ajustement.u_k = std::sqrt(ramenee->covariance(2, 2));
    const double numerateur = loi == LoiCinetique::premier_ordre ? std::numbers::ln2 : 1.0;
    ajustement.t_demi = numerateur / ajustement.k;
    ajustement.u_t_demi = numerateur * ajustement.u_k / (ajustement.k * ajustement.k);
    ajustement.chi2_reduit = chi2_reduit;
    ajustement.n = n;
    ajustement.ancrage = ramenee->ancrage;
    ajustement.mesurees = mesurees;
    ajustement.residus.reserve(n);
    for (const mcc::Lecture& l : lectures) {
        // valeur reads loi, y_infini and ancrage, so these must be set before the residuals are
        // computed.
        ajustement.residus.push_back({l.t, l.y - ajustement.valeur(l.t)});
    }
    // Kept last: it starts its refits from the finished law and adds to the variances that the
    // covariance gave.
    porter_incertitudes_mesurees(ajustement, lectures);
    return ajustement;
}

// A draw's rate alone: the law refitted from the fitted one, to the digits a spread needs (ten),
// without the covariance or the residuals that the draws do not use; `mesurees`, the values
// measured apart as this draw drew them.
std::optional<double> refaire_k(LoiCinetique loi, const std::vector<mcc::Lecture>& lectures,
                                const AjustementCinetique& proche,
                                const ValeursMesurees& mesurees) {
    constexpr double tolerance_tirage = 1e-10;
    // A filled optional from refus_des_lectures is a refusal, so the draw gives no rate.
    if (refus_des_lectures(lectures) || !proche.ancrage) {
        return std::nullopt;
    }
    const Cadre cadre = cadre_de(lectures, mesurees);
    const std::vector<mcc::Lecture> reduites = mcc::reduire(lectures, cadre.r);
    const std::optional<Eigen::Vector3d> trouve =
        mcc::minimiser(loi, reduites, depart_du_cadre(loi, reduites, cadre, &proche), cadre.fixes,
                       tolerance_tirage);
    if (!trouve) {
        return std::nullopt;
    }
    const double k_r = (*trouve)(2) / cadre.r.duree;
    if (loi == LoiCinetique::premier_ordre) {
        return k_r;
    }
    // Same return to t = 0 as in ramener, for the rate alone. With y₀ held, t_ref is 0 and d is 1.
    const double d = 1 - k_r * cadre.r.t_ref;
    return d > 0 ? std::optional(k_r / d) : std::nullopt;
}

} // namespace

std::variant<AjustementCinetique, RefusAjustement>
ajuster_loi(LoiCinetique loi, const std::vector<PointMesure>& points, const std::vector<double>& u,
            const ValeursMesurees& mesurees) {
    const std::optional<std::vector<mcc::Lecture>> lectures = mcc::lectures_valables(points, u);
    if (!lectures) {
        return RefusAjustement::trop_peu_de_points;
    }
    return ajuster_lectures(loi, *lectures, mesurees);
}

std::optional<ResultatMonteCarlo> monte_carlo_k(const AjustementCinetique& ajustement,
                                                const std::vector<PointMesure>& points,
                                                const std::vector<double>& u, std::size_t tirages,
                                                std::uint64_t graine,
                                                const Avancement& avancement) {
    const std::optional<std::vector<mcc::Lecture>> lectures = mcc::lectures_valables(points, u);
    if (!lectures) {
        return std::nullopt;
    }
    // The readings' scatter as the covariance takes it: their uncertainties scaled by √(χ²/ν).
    const double echelle = std::sqrt(ajustement.chi2_reduit);
    // One buffer serves all the draws. Each draw overwrites every y and leaves t and u alone, so
    // the weights stay those of the original fit; the draws must not run at the same time.
    std::vector<mcc::Lecture> tirees = *lectures;
    std::vector<double> courbe;
    courbe.reserve(tirees.size());
    for (const mcc::Lecture& l : *lectures) {
        courbe.push_back(ajustement.valeur(l.t));
    }
    // Each draw lies near the fitted law: its fit starts there, a few steps from its minimum.
    const Tirage tirage = [&](Generateur& generateur) -> std::optional<double> {
        // The order of drawing, readings first, then y₀, then y∞, decides which random numbers go
        // where; changing it changes the result for a given seed.
        for (std::size_t i = 0; i < tirees.size(); ++i) {
            tirees[i].y = tirer_normale(generateur, courbe[i], (*lectures)[i].u * echelle);
        }
        ValeursMesurees tirees_a_part = ajustement.mesurees;
        for (auto* mesuree : {&tirees_a_part.y0, &tirees_a_part.y_infini}) {
            if (*mesuree) {
                (*mesuree)->valeur = tirer_normale(generateur, (*mesuree)->valeur, (*mesuree)->u);
            }
        }
        return refaire_k(ajustement.loi, tirees, ajustement, tirees_a_part);
    };
    return monte_carlo(tirages, graine, tirage, avancement);
}

} // namespace melvorin
