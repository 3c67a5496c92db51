/*
 * Fits both rate laws to the readings of a time window, retains one and writes the results as
 * French lines. ajuster_lois_du_suivi fills a LoisAjustees in stages: window, points and weights,
 * first order, second order, comparison, then the half-reaction time and the warnings. Those last
 * steps go through retenu(), so they must follow the choice of law. The Monte-Carlo draws are not
 * made here: their line appears once `tirages` has been set. The line builders only read the
 * finished result.
 */
#include "experience/lois_du_suivi.h"

#include "analyse/ecriture_resultat.h"
#include "common/texte_nombre.h"
#include "experience/textes_cinetique.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// Readings far from the law named one by one; past these, counted.
constexpr std::size_t ecartees_nommees_max = 3;

// y₀ and y∞ of the retained law outside what the quantity can be.
void signaler_valeurs_impossibles(LoisAjustees& lois, GrandeurSuivie grandeur) {
    const DomaineGrandeur domaine = domaine_de(grandeur);
    const std::string_view unite = experience_de(grandeur).ordonnee.unite;
    const AjustementCinetique& retenu = lois.retenu();
    for (const auto& [nom, valeur] : {std::pair<std::string, double>{"y₀", retenu.y0},
                                      std::pair<std::string, double>{"y∞", retenu.y_infini}}) {
        // Strict comparisons, so a value on a bound passes: a fitted pH of exactly 14 gives no
        // warning.
        if (valeur < domaine.minimum || valeur > domaine.maximum) {
            lois.avertissements.push_back(
                nom + " = " + texte_valeur_unite(valeur, unite) + " est impossible (" +
                std::string(domaine.pourquoi) +
                ") : la loi ne décrit pas la réaction sur cet intervalle ; ajustez sur "
                "l'intervalle où la réaction a lieu.");
        }
    }
}

// The readings whose normalised residual to the retained law exceeds ecart_normalise_signale. When
// the readings scatter more than their uncertainties say, the residuals are counted in units of
// that scatter, estimated robustly (1.4826 times the median of |(y − f)/u|, which a wild reading
// does not move): otherwise a run noisier than its u would name hundreds of readings.
std::vector<MesureEcartee> mesures_ecartees(const AjustementCinetique& retenu,
                                            const std::vector<double>& u) {
    // For normally distributed residuals the median of |z| is about 0.6745 standard deviations,
    // and 1/0.6745 = 1.4826 turns it back into one.
    constexpr double mad_vers_ecart_type = 1.4826;
    std::vector<double> normalises;
    // Residual i is divided by the u of reading i, so `u` must keep the order of the fitted
    // points.
    for (std::size_t i = 0; i < retenu.residus.size() && i < u.size(); ++i) {
        normalises.push_back(retenu.residus[i].ordonnee / u[i]);
    }
    if (normalises.empty()) {
        return {};
    }
    // A separate copy, because nth_element reorders it, while `normalises` must keep its signs and
    // its match with the residuals.
    std::vector<double> absolus;
    for (const double z : normalises) {
        absolus.push_back(std::abs(z));
    }
    std::nth_element(absolus.begin(), absolus.begin() + std::ptrdiff_t(absolus.size() / 2),
                     absolus.end());
    // The floor of 1 keeps a quiet run from having its residuals magnified. With a median of 2 the
    // scatter is 2.97 and a residual of 10 u counts as 3.4, not reported; with a median of 0.5 the
    // scatter stays at 1 and 5 u is reported. For an even count the upper of the two middle values
    // serves as median.
    const double dispersion = std::max(1.0, mad_vers_ecart_type * absolus[absolus.size() / 2]);
    std::vector<MesureEcartee> ecartees;
    for (std::size_t i = 0; i < normalises.size(); ++i) {
        const double ecart = normalises[i] / dispersion;
        if (std::abs(ecart) > ecart_normalise_signale) {
            ecartees.push_back({retenu.residus[i].abscisse, ecart});
        }
    }
    return ecartees;
}

void signaler_mesures_ecartees(LoisAjustees& lois) {
    // Needs the retained law and `u` already in place. The first readings in the residuals' order
    // are named, not the farthest: seven found give three sentences, then "Et 4 autres mesures".
    const std::vector<MesureEcartee> ecartees = mesures_ecartees(lois.retenu(), lois.u);
    for (std::size_t i = 0; i < ecartees.size() && i < ecartees_nommees_max; ++i) {
        lois.avertissements.push_back(
            "La mesure à t = " + texte_temps(ecartees[i].t) + " s s'écarte de " +
            formater_fixe(std::abs(ecartees[i].ecart_u), 0) +
            " u de la loi : vérifiez-la (le menu du graphe la supprime).");
    }
    if (ecartees.size() > ecartees_nommees_max) {
        const std::size_t autres = ecartees.size() - ecartees_nommees_max;
        lois.avertissements.push_back("Et " + std::to_string(autres) +
                                      (autres > 1 ? " autres mesures" : " autre mesure") +
                                      " à plus de 4 u de la loi.");
    }
}

// t½ read on the readings after the mixing, where they cross the retained law's y½.
void lire_demi_reaction_retenue(LoisAjustees& lois, const std::vector<PointMesure>& lectures,
                                const Experience& experience) {
    const AjustementCinetique& retenu = lois.retenu();
    std::vector<PointMesure> apres_melange;
    // Readings before t = 0 precede the mixing and could cross y½ by chance. Those outside the
    // fit's window are kept, so t½ may be read where the law was not fitted.
    std::copy_if(lectures.begin(), lectures.end(), std::back_inserter(apres_melange),
                 [](const PointMesure& point) { return point.abscisse >= 0; });
    lois.lue = lire_demi_reaction(apres_melange, retenu.y0, retenu.y_infini);
    if (!lois.lue) {
        // y½ is the midpoint of the fitted values: y₀ = 2 and y∞ = 1 give 1.5.
        lois.demi_non_lue =
            "t½ non lu sur la courbe : aucune mesure ne franchit y½ = " +
            texte_valeur_unite((retenu.y0 + retenu.y_infini) / 2, experience.ordonnee.unite) +
            " (suivez la réaction plus longtemps).";
    }
}

} // namespace

std::string texte_temps(double secondes) {
    // Rounding comes first so that the shortest text has at most three decimals: 49.7504 becomes
    // 49.75.
    return texte_nombre(std::round(secondes * 1000) / 1000);
}

FenetreAjustement fenetre_effective(const FenetreAjustement& fenetre,
                                    const std::vector<PointMesure>& lectures) {
    FenetreAjustement effective = fenetre;
    if (!lectures.empty()) {
        // Relies on time order, the front being the earliest. A start of 0 with a first reading at
        // 5 s becomes 5; with one at -10 s it stays 0.
        effective.debut_s = std::max(effective.debut_s, lectures.front().abscisse);
    }
    if (effective.fin_s) {
        // Done after the start is settled, since it compares with it: a window from 30 to 20 s
        // shrinks to 30 to 30 s instead of being inverted.
        effective.fin_s = std::max(*effective.fin_s, effective.debut_s);
    }
    return effective;
}

std::variant<LoisAjustees, std::string>
ajuster_lois_du_suivi(GrandeurSuivie grandeur, const std::vector<PointMesure>& lectures,
                      const FenetreAjustement& fenetre, std::size_t mesures,
                      const ValeursMesurees& mesurees) {
    const FenetreAjustement effective = fenetre_effective(fenetre, lectures);
    LoisAjustees lois;
    lois.mesures = mesures;
    for (const PointMesure& point : lectures) {
        // Both bounds are included. The point and its u are pushed together, which keeps the two
        // vectors parallel for the fits and the residuals.
        if (point.abscisse >= effective.debut_s &&
            (!effective.fin_s || point.abscisse <= *effective.fin_s)) {
            lois.points.push_back(point);
            lois.u.push_back(u_lecture_suivie(grandeur, point.ordonnee));
        }
    }
    const auto ordre_1 = ajuster_loi(LoiCinetique::premier_ordre, lois.points, lois.u, mesurees);
    // A refused first order ends the whole fit, because it is the law retenu() falls back on. A
    // refused second order is only recorded as text below.
    if (const auto* refus = std::get_if<RefusAjustement>(&ordre_1)) {
        return texte_refus(*refus);
    }
    lois.ordre_1 = std::get<AjustementCinetique>(ordre_1);
    const auto ordre_2 = ajuster_loi(LoiCinetique::second_ordre, lois.points, lois.u, mesurees);
    if (const auto* ajuste_2 = std::get_if<AjustementCinetique>(&ordre_2)) {
        const ComparaisonLois comparaison = comparer_lois(lois.ordre_1, *ajuste_2);
        lois.ordre_2 = *ajuste_2;
        lois.phrase = comparaison.phrase;
        // No better law in the comparison means the first order is retained; the phrase still
        // tells the user why.
        lois.retenue = comparaison.meilleure.value_or(LoiCinetique::premier_ordre);
    } else {
        lois.refus_ordre_2 = texte_refus(std::get<RefusAjustement>(ordre_2));
    }
    // The window as chosen, within the readings.
    lois.debut_s = effective.debut_s;
    // The end is capped at the last reading: 300 s asked for with readings up to 240 s is shown as
    // 240 s. back() needs `lectures` not to be empty, which rests on the first-order fit having
    // accepted the points.
    lois.fin_s =
        std::min(effective.fin_s.value_or(lectures.back().abscisse), lectures.back().abscisse);
    // These three depend on `retenue` and `ordre_2` being final. The warnings are appended in call
    // order, impossible values before distant readings, and are listed that way.
    lire_demi_reaction_retenue(lois, lectures, experience_de(grandeur));
    signaler_valeurs_impossibles(lois, grandeur);
    signaler_mesures_ecartees(lois);
    return lois;
}

std::string ligne_fenetre_ajustee(const LoisAjustees& lois) {
    return "Ajustement de t = " + texte_temps(lois.debut_s) + " s à " + texte_temps(lois.fin_s) +
           " s (" + std::to_string(lois.points.size()) + " mesures sur " +
           std::to_string(lois.mesures) + ")";
}

std::vector<std::string> lignes_valeurs_tenues(const ValeursMesurees& mesurees,
                                               const Experience& experience) {
    std::vector<std::string> lignes;
    const std::string_view unite = experience.ordonnee.unite;
    // Each value is optional, so the result has zero, one or two lines, y₀ first.
    for (const auto& [nom, mesuree] :
         {std::pair{"y₀", mesurees.y0}, std::pair{"y∞", mesurees.y_infini}}) {
        if (mesuree) {
            lignes.push_back(std::string(nom) + " mesurée à part, tenue à " +
                             texte_valeur_unite(mesuree->valeur, unite) + " ; son u (" +
                             texte_valeur_unite(mesuree->u, unite) + ") est portée sur k");
        }
    }
    return lignes;
}

std::string ligne_tirages(const AjustementCinetique& retenu, const ResultatMonteCarlo& tirages) {
    // k itself comes from the fit; the draws supply only its uncertainty. The prime marks the
    // second-order constant.
    return "Par Monte-Carlo (" + std::to_string(tirages.acceptes) + " tirages) : " +
           texte_resultat(retenu.loi == LoiCinetique::premier_ordre ? "k" : "k′", retenu.k,
                          tirages.ecart_type, "s⁻¹");
}

std::vector<std::string> lignes_resultats_suivi(const LoisAjustees& lois,
                                                const Experience& experience) {
    std::vector<std::string> lignes = lignes_ajustement(lois.retenu(), experience);
    lignes.push_back(ligne_fenetre_ajustee(lois));
    // Both laws were given the same held values; the first-order fit is read because it is present
    // in any successful result.
    for (std::string& tenue : lignes_valeurs_tenues(lois.ordre_1.mesurees, experience)) {
        lignes.push_back(std::move(tenue));
    }
    lignes.push_back(lois.lue ? ligne_demi_reaction_lue(*lois.lue, experience) : lois.demi_non_lue);
    // The phrase exists only after a comparison; without one, the reason the second order was
    // refused takes its place.
    if (!lois.phrase.empty()) {
        lignes.push_back(lois.phrase);
    } else if (!lois.refus_ordre_2.empty()) {
        lignes.push_back("Ordre 2 : " + lois.refus_ordre_2);
    }
    lignes.insert(lignes.end(), lois.avertissements.begin(), lois.avertissements.end());
    if (lois.tirages) {
        lignes.push_back(ligne_tirages(lois.retenu(), *lois.tirages));
    }
    return lignes;
}

} // namespace melvorin
