/*
 * Turns measured points and their standard uncertainties into the text the modelling program
 * reads. One of two functions first builds the uncertainties: the one for experiments with a typed
 * or burette abscissa, or the one for a reaction followed in time. Both return one entry per
 * point, non-finite points included, so the lists stay index for index. The text function relies
 * on that pairing and applies the same finite test to both blocks.
 */
#include "experience/export_modelisation.h"

#include "analyse/incertitudes_type_b.h"
#include "common/texte_nombre.h"
#include "experience/textes_incertitudes.h"
#include "fichiers/enregistrements_csv.h"

#include <cmath>
#include <cstdlib>

namespace melvorin {
namespace {

constexpr std::string_view fin_de_ligne = "\r\n";

bool fini(PointMesure point) {
    return std::isfinite(point.abscisse) && std::isfinite(point.ordonnee);
}

// The step of the last digit of a value as typed, read from its shortest text: 0.004 was typed
// to the thousandth, 1.5e-05 to 1e-06; a whole number to the unit.
double pas_du_dernier_chiffre(double valeur) {
    // The text drives everything: 1.5e-05 splits into mantissa "1.5" and exponent -5, so one
    // decimal gives 10^(-5-1) = 1e-06. Without an exponent, find_first_of returns npos and substr
    // keeps the whole text.
    const std::string chiffres = texte_nombre(valeur);
    const std::size_t exposant = chiffres.find_first_of("eE");
    std::string mantisse = chiffres.substr(0, exposant);
    // Left in place, the ".0" would count as one decimal and give a whole number a step of 0.1
    // instead of 1.
    if (mantisse.ends_with(".0")) {
        mantisse.resize(mantisse.size() - 2); // the number text's mark of a whole number
    }
    const std::size_t point = mantisse.find('.');
    const int decimales = point == std::string::npos ? 0 : int(mantisse.size() - point - 1);
    const int puissance =
        exposant == std::string::npos ? 0 : std::atoi(chiffres.c_str() + exposant + 1);
    return std::pow(10.0, puissance - decimales);
}

} // namespace

std::vector<IncertitudesPoint> incertitudes_des_points(const Experience& experience,
                                                       const std::vector<PointMesure>& points,
                                                       const ReglagesIncertitudes& reglages,
                                                       const Echelle& echelle) {
    const IncertitudesTypeB type_b = incertitudes_type_b(reglages, echelle);
    // The calibration line stands for a typed concentration here; an experiment without it takes
    // the burette's u, the same for each point.
    const bool abscisse_tapee = experience.analyses.droite_origine;
    std::vector<IncertitudesPoint> incertitudes;
    incertitudes.reserve(points.size());
    for (const PointMesure& point : points) {
        const double u_x =
            abscisse_tapee ? u_resolution(pas_du_dernier_chiffre(point.abscisse)) : type_b.u_volume;
        // The relative part grows with the reading while the absolute part does not, so u_y is
        // recomputed for each point.
        const double u_y =
            combiner({type_b.u_lecture_relative * point.ordonnee, type_b.u_lecture_absolue});
        incertitudes.push_back({u_x, u_y});
    }
    return incertitudes;
}

std::string texte_modelisation(std::string_view titre, const Experience& experience,
                               const std::vector<PointMesure>& points,
                               const std::vector<IncertitudesPoint>& incertitudes) {
    std::string texte;
    const auto ligne = [&texte](std::string_view gauche, std::string_view droite) {
        texte.append(gauche).append("\t").append(droite).append(fin_de_ligne);
    };
    texte.append(titre).append(fin_de_ligne);
    ligne(experience.abscisse.symbole, experience.ordonnee.symbole);
    ligne(experience.abscisse.unite, experience.ordonnee.unite);
    // Counts the rows really written, since the block's header must announce that number: five
    // points with one NaN give "&4 INCERT VAR".
    std::size_t finis = 0;
    for (const PointMesure& point : points) {
        if (fini(point)) {
            ligne(nombre_csv(point.abscisse), nombre_csv(point.ordonnee));
            ++finis;
        }
    }
    texte.append("&" + std::to_string(finis) + " INCERT VAR").append(fin_de_ligne);
    // The test is on the point, not on its uncertainties, so both blocks skip the same rows.
    // `incertitudes` needs an entry for each point for the block to reach the announced count.
    for (std::size_t i = 0; i < points.size() && i < incertitudes.size(); ++i) {
        if (fini(points[i])) {
            ligne(deux_chiffres(incertitudes[i].u_x, true),
                  deux_chiffres(incertitudes[i].u_y, true));
        }
    }
    return texte;
}

std::vector<IncertitudesPoint>
incertitudes_des_lectures(GrandeurSuivie grandeur, const std::vector<PointMesure>& points,
                          const std::optional<EtalonnageApplique>& etalonnage) {
    std::vector<IncertitudesPoint> u;
    u.reserve(points.size());
    for (const PointMesure& point : points) {
        // Without a calibration the second term is zero and the reading's own u stands alone.
        const double u_etalonnage =
            etalonnage ? u_etalonnage_lecture(*etalonnage, point.ordonnee) : 0.0;
        u.push_back({0.0, combiner({u_lecture_suivie(grandeur, point.ordonnee), u_etalonnage})});
    }
    return u;
}

} // namespace melvorin
