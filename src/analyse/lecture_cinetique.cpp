#include "analyse/lecture_cinetique.h"

#include "common/texte_nombre.h"

#include <cmath>

namespace melvorin {
namespace {

// Residuals this far below the number of runs expected at random draw a curve.
constexpr double z_suites_min = -2.0;
// The worse law's χ² above the better one's, in units of the better one's χ² per degree of
// freedom (which estimates the readings' true scatter when their uncertainties are off): from
// this gap, three standard deviations of a χ² difference, the readings tell the laws apart.
constexpr double ecart_chi2_net = 9.0;

// Whether a law's scatter is larger than the readings' uncertainties: its χ²/ν above the upper
// end (two standard deviations, √(2/ν) each) of what chance gives a law that fits.
bool dispersion_excessive(const AjustementCinetique& ajustement) {
    const double nu = double(ajustement.n > 3 ? ajustement.n - 3 : 1);
    return ajustement.chi2_reduit > 1 + 2 * std::sqrt(2 / nu);
}

std::string nom_loi(LoiCinetique loi) {
    return loi == LoiCinetique::premier_ordre ? "ordre 1" : "ordre 2";
}

std::string texte_changements(std::size_t changements) {
    return std::to_string(changements) +
           (changements > 1 ? " changements de signe" : " changement de signe");
}

} // namespace

std::optional<DemiReactionLue> lire_demi_reaction(const std::vector<PointMesure>& points, double y0,
                                                  double y_infini) {
    const double y_demi = (y0 + y_infini) / 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PointMesure& a = points[i - 1];
        const PointMesure& b = points[i];
        if ((a.ordonnee - y_demi) * (b.ordonnee - y_demi) <= 0 && a.ordonnee != b.ordonnee) {
            const double t = a.abscisse + (y_demi - a.ordonnee) / (b.ordonnee - a.ordonnee) *
                                              (b.abscisse - a.abscisse);
            if (std::isfinite(t)) {
                return DemiReactionLue{y_demi, t};
            }
        }
    }
    return std::nullopt;
}

Linearisation lineariser_premier_ordre(const std::vector<PointMesure>& points, double y0,
                                       double y_infini) {
    Linearisation linearisation;
    SommesDroite sommes;
    for (const PointMesure& point : points) {
        const double rapport = (y_infini - point.ordonnee) / (y_infini - y0);
        if (rapport > 0 && std::isfinite(rapport) && std::isfinite(point.abscisse)) {
            const double y = std::log(rapport);
            linearisation.points.push_back({point.abscisse, y});
            sommes.ajouter(point.abscisse, y);
        }
    }
    if (sommes.n >= 2 && sommes.dispersion_x() > 0) {
        linearisation.droite = sommes.droite();
    }
    return linearisation;
}

SuitesResidus suites_residus(const std::vector<PointMesure>& residus) {
    std::size_t positifs = 0;
    std::size_t negatifs = 0;
    std::size_t suites = 0;
    int signe_precedent = 0;
    for (const PointMesure& residu : residus) {
        const int signe = residu.ordonnee > 0 ? 1 : residu.ordonnee < 0 ? -1 : 0;
        if (signe == 0) {
            continue; // a residual of exactly 0 belongs to neither run
        }
        (signe > 0 ? positifs : negatifs) += 1;
        suites += signe != signe_precedent ? 1 : 0;
        signe_precedent = signe;
    }
    const double n = double(positifs + negatifs);
    const double produit = 2.0 * double(positifs) * double(negatifs);
    const double attendu = produit / n + 1;
    const double variance = produit * (produit - n) / (n * n * (n - 1));
    const double z = variance > 0 ? (double(suites) - attendu) / std::sqrt(variance) : 0.0;
    return {suites, suites > 0 ? suites - 1 : 0, z};
}

ComparaisonLois comparer_lois(const AjustementCinetique& premier_ordre,
                              const AjustementCinetique& second_ordre) {
    struct Jugement {
        const AjustementCinetique& ajustement;
        SuitesResidus suites;
        bool courbe; // its residuals draw a curve
    };
    // Runs of one sign are evidence against a law only when its scatter is larger than the
    // readings' uncertainties too: a law that fits within them still leaves runs where the
    // converter's step rounds neighbouring readings alike.
    const auto juger = [](const AjustementCinetique& ajustement) {
        const SuitesResidus suites = suites_residus(ajustement.residus);
        return Jugement{ajustement, suites,
                        suites.z < z_suites_min && dispersion_excessive(ajustement)};
    };
    const Jugement ordre_1 = juger(premier_ordre);
    const Jugement ordre_2 = juger(second_ordre);
    const double chi2_1 = premier_ordre.chi2_reduit;
    const double chi2_2 = second_ordre.chi2_reduit;
    const std::string chi2 = "χ² réduit : " + formater_2f(chi2_1) + " pour l'ordre 1, " +
                             formater_2f(chi2_2) + " pour l'ordre 2";
    if (ordre_1.courbe && ordre_2.courbe) {
        const LoiCinetique proche = chi2_1 <= chi2_2 ? premier_ordre.loi : second_ordre.loi;
        return {std::nullopt, "Aucune des deux lois ne suit tout à fait les mesures : leurs "
                              "résidus dessinent une courbe. La loi d'" +
                                  nom_loi(proche) + " s'en approche le plus (" + chi2 + ")."};
    }
    // The law whose residuals fall at random when only one does; otherwise the one that stays
    // clearly closer to the readings.
    const Jugement* retenue = nullptr;
    if (ordre_1.courbe != ordre_2.courbe) {
        retenue = ordre_1.courbe ? &ordre_2 : &ordre_1;
    } else if (const double nu = double(premier_ordre.n > 3 ? premier_ordre.n - 3 : 1);
               (std::max(chi2_1, chi2_2) - std::min(chi2_1, chi2_2)) * nu >=
               ecart_chi2_net * std::min(chi2_1, chi2_2)) {
        retenue = chi2_1 <= chi2_2 ? &ordre_1 : &ordre_2;
    }
    if (!retenue) {
        return {std::nullopt, "Les résidus ne permettent pas de trancher entre les deux lois (" +
                                  chi2 +
                                  ") : suivez la réaction plus longtemps, au-delà de deux temps de "
                                  "demi-réaction."};
    }
    const Jugement& ecartee = retenue == &ordre_1 ? ordre_2 : ordre_1;
    const LoiCinetique loi = retenue->ajustement.loi;
    return {loi, "La loi d'" + nom_loi(loi) +
                     " décrit mieux les mesures : ses résidus se répartissent au hasard autour "
                     "de zéro (" +
                     texte_changements(retenue->suites.changements) + " sur " +
                     std::to_string(retenue->ajustement.residus.size()) +
                     " mesures), quand ceux de la loi d'" + nom_loi(ecartee.ajustement.loi) +
                     (ecartee.courbe ? " dessinent une courbe (" +
                                           texte_changements(ecartee.suites.changements) + ")"
                                     : " s'écartent davantage des mesures") +
                     " ; " + chi2 + "."};
}

} // namespace melvorin
