/*
 * Turns measured values into an axis range, and a range into tick values, without keeping state
 * between calls. Values from 0 to 10 give the range -0.5 to 10.5, which at 8 intervals gives the
 * ticks 0, 2, 4, 6, 8 and 10.
 */
#include "windows/graduations.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace melvorin {

Intervalle intervalle_automatique(const std::vector<double>& valeurs, Intervalle defaut) {
    bool trouve = false;
    double min = 0;
    double max = 0;
    for (double valeur : valeurs) {
        if (!std::isfinite(valeur)) {
            continue;
        }
        min = trouve ? std::min(min, valeur) : valeur;
        max = trouve ? std::max(max, valeur) : valeur;
        trouve = true;
    }
    if (!trouve) {
        return defaut;
    }
    constexpr double marge = 0.05;
    if (max == min) {
        // One value: a range of ±5 % around it, or ±1 around zero.
        const double demi = min == 0 ? 1.0 : std::abs(min) * marge;
        return {min - demi, max + demi};
    }
    const double etendue = max - min;
    // Two finite ends can be so far apart that their difference overflows; a margin would then be
    // infinite, so they are returned unwidened.
    if (!std::isfinite(etendue)) {
        return {min, max};
    }
    return {min - etendue * marge, max + etendue * marge};
}

std::vector<double> graduations(Intervalle intervalle, int nombre_max) {
    const double etendue = intervalle.max - intervalle.min;
    // Written as a negation so that a NaN span is refused too.
    if (!(etendue > 0) || !std::isfinite(etendue) || nombre_max < 1) {
        return {};
    }
    const double brut = etendue / nombre_max;
    // For -0.5 to 10.5 and 8: the raw step is 1.375, the power 1, and 2 the first factor that
    // reaches it.
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    constexpr std::array<double, 5> pas_possibles = {1, 2, 2.5, 5, 10};
    double pas = puissance * 10;
    for (double facteur : pas_possibles) {
        if (facteur * puissance >= brut * (1 - 1e-9)) {
            pas = facteur * puissance;
            break;
        }
    }
    std::vector<double> valeurs;
    // The tolerance keeps a tick on the edge: 0.3 / 0.1 gives 2.9999999999999996, which would
    // floor to 2.
    const double premier = std::ceil(intervalle.min / pas - 1e-9);
    const double dernier = std::floor(intervalle.max / pas + 1e-9);
    // The cap also ends the loop when k is so large that adding 1 no longer changes it.
    for (double k = premier; k <= dernier && valeurs.size() < 1000; ++k) {
        // k * pas, not an accumulated sum; +0.0 turns a -0 tick into 0.
        valeurs.push_back(k * pas + 0.0);
    }
    return valeurs;
}

} // namespace melvorin
