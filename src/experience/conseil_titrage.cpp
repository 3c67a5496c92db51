#include "experience/conseil_titrage.h"

#include "analyse/equivalence_deux_droites.h"
#include "analyse/estimation_gran.h"
#include "analyse/prochain_ajout.h"
#include "analyse/saut_titrage.h"
#include "common/texte_nombre.h"

#include <cmath>
#include <optional>

namespace melvorin {
namespace {

constexpr const char* separateur = "   ·   ";

struct Estimation {
    std::optional<double> v_e;
    std::string texte;
};

// u to one significant digit, and V_E to the same place: an estimate, not a result.
std::string avec_incertitude(double v_e, double u) {
    const int decimales = std::max(0, -int(std::floor(std::log10(u))));
    const double pas = std::pow(10.0, -decimales);
    const double u_arrondi = std::ceil(u / pas - 1e-9) * pas;
    return formater_fixe(v_e, decimales) + " ± " + formater_fixe(u_arrondi, decimales);
}

// The student's own result, when the window shows one.
std::optional<double> v_e_de_la_fenetre(const SerieMesures& serie) {
    if (const auto& equivalence = serie.equivalence()) {
        return std::visit([](const auto& e) { return e.v_e; }, *equivalence);
    }
    if (serie.tangentes()) {
        return serie.tangentes()->v_e;
    }
    return std::nullopt;
}

Estimation estimation_ph(const SerieMesures& serie, const std::vector<PointMesure>& points) {
    if (saut_franchi(points)) {
        if (const auto v_e = v_e_de_la_fenetre(serie)) {
            // The window's result, which its own label details.
            return {v_e, "V_E : " + formater_fixe(*v_e, 2) + " mL (" +
                             (serie.equivalence() ? "dérivée" : "tangentes") + ")"};
        }
        const auto equivalence = equivalence_derivee(points);
        if (const auto* e = std::get_if<EquivalenceDerivee>(&equivalence)) {
            return {e->v_e, "V_E estimé : " + formater_fixe(e->v_e, 2) + " mL (dérivée)"};
        }
        return {points.back().abscisse, "saut franchi"};
    }
    const auto gran = estimer_gran(points);
    if (const auto* e = std::get_if<EstimationGran>(&gran)) {
        return {e->v_e,
                "V_E estimé : " + avec_incertitude(e->v_e, e->u_v_e) + " mL (fonction de Gran)"};
    }
    if (std::get<RefusGran>(gran) == RefusGran::trop_peu_de_points) {
        return {std::nullopt, "V_E estimé : pas encore (4 points après le début)"};
    }
    return {std::nullopt, "V_E estimé : pas encore (le pH ne monte pas vers un saut)"};
}

// The break is reached when the two lines differ clearly and cross between their points.
Estimation estimation_conductimetrie(const SerieMesures& serie,
                                     const std::vector<PointMesure>& points, double graduation,
                                     std::size_t& apres) {
    apres = 0;
    std::optional<double> v_e = v_e_de_la_fenetre(serie);
    if (!v_e) {
        const auto deux = equivalence_deux_droites(points);
        if (const auto* e = std::get_if<EquivalenceDeuxDroites>(&deux)) {
            const double a1 = e->avant.pente;
            const double a2 = e->apres.pente;
            const bool rupture = std::abs(a1 - a2) >= 0.5 * std::max(std::abs(a1), std::abs(a2));
            if (rupture && e->v_e >= e->fin_avant - 1e-9 && e->v_e <= e->debut_apres + 1e-9) {
                v_e = e->v_e;
            }
        }
    }
    if (!v_e) {
        return {std::nullopt, "V_E estimé : pas encore (rupture de pente non atteinte)"};
    }
    // A point at V_E itself, within half a graduation, is on neither side.
    for (const PointMesure& point : points) {
        apres += point.abscisse > *v_e + graduation / 2 ? 1 : 0;
    }
    return {v_e, "V_E estimé : " + formater_fixe(*v_e, 2) + " mL (deux droites)"};
}

std::string texte_volume(double ml) {
    return formater_g(ml) + " mL";
}

} // namespace

bool conseil_possible(const Experience& experience) {
    return experience.analyses.equivalence != MethodeEquivalence::aucune;
}

std::string conseil_titrage(const Experience& experience, const SerieMesures& serie) {
    if (!conseil_possible(experience)) {
        return {};
    }
    ReglagesAjout reglages;
    reglages.graduation_ml = serie.reglages_incertitudes().graduation_burette;
    const std::vector<PointMesure> points = serie.points_pour(Analyse::equivalence).points;
    std::string ligne;
    if (experience.analyses.derivee_tracee) {
        const Estimation estimation = estimation_ph(serie, points);
        ligne = "Prochain ajout conseillé : " +
                texte_volume(prochain_ajout_ph(points, estimation.v_e, reglages)) + separateur +
                estimation.texte;
    } else {
        std::size_t apres = 0;
        const Estimation estimation =
            estimation_conductimetrie(serie, points, reglages.graduation_ml, apres);
        ligne = "Prochain ajout conseillé : " +
                texte_volume(prochain_ajout_conductimetrie(estimation.v_e, reglages)) + separateur +
                estimation.texte;
        if (estimation.v_e && apres < reglages.points_de_chaque_cote) {
            ligne += std::string(separateur) + "encore " +
                     std::to_string(reglages.points_de_chaque_cote - apres) +
                     " points après l'équivalence";
        }
    }
    return avec_virgules_decimales(ligne);
}

} // namespace melvorin
