#include "analyse/graduations.h"

#include "common/texte_nombre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
    if (!std::isfinite(etendue)) {
        return {min, max};
    }
    return {min - etendue * marge, max + etendue * marge};
}

namespace {

// A nice step: facteur × 10^puissance, facteur among 1, 2, 2.5 and 5.
struct Pas {
    double facteur;
    int puissance;
    double valeur() const { return facteur * std::pow(10.0, puissance); }
};

std::optional<Pas> choisir_pas(Intervalle intervalle, int nombre_max) {
    const double etendue = intervalle.max - intervalle.min;
    if (!(etendue > 0) || !std::isfinite(etendue) || nombre_max < 1) {
        return std::nullopt;
    }
    const double brut = etendue / nombre_max;
    const int puissance = int(std::floor(std::log10(brut)));
    constexpr std::array<double, 4> facteurs = {1, 2, 2.5, 5};
    for (double facteur : facteurs) {
        if (facteur * std::pow(10.0, puissance) >= brut * (1 - 1e-9)) {
            return Pas{facteur, puissance};
        }
    }
    return Pas{1, puissance + 1};
}

// The whole multiples k of the step that lie within the range.
std::pair<double, double> multiples(Intervalle intervalle, double pas) {
    return {std::ceil(intervalle.min / pas - 1e-9), std::floor(intervalle.max / pas + 1e-9)};
}

constexpr std::size_t graduations_max = 1000;

} // namespace

std::vector<double> graduations(Intervalle intervalle, int nombre_max) {
    const auto pas = choisir_pas(intervalle, nombre_max);
    if (!pas) {
        return {};
    }
    const double valeur_pas = pas->valeur();
    std::vector<double> valeurs;
    const auto [premier, dernier] = multiples(intervalle, valeur_pas);
    for (double k = premier; k <= dernier && valeurs.size() < graduations_max; ++k) {
        // k * pas, not an accumulated sum; +0.0 turns a -0 tick into 0.
        valeurs.push_back(k * valeur_pas + 0.0);
    }
    return valeurs;
}

GraduationAxe graduer_axe(Intervalle intervalle, double longueur_px) {
    constexpr int intervalles_sans_longueur = 8;
    const int nombre_max =
        longueur_px > 0 ? std::max(1, int(std::floor(longueur_px / ecart_min_graduations_px)))
                        : intervalles_sans_longueur;
    GraduationAxe axe;
    const auto pas = choisir_pas(intervalle, nombre_max);
    if (!pas) {
        return axe;
    }
    const double valeur_pas = pas->valeur();
    const auto [premier, dernier] = multiples(intervalle, valeur_pas);
    const double plus_grand = std::max(std::abs(premier), std::abs(dernier)) * valeur_pas;
    // Below a thousandth or from a million on, decimals would be long or run together: the
    // labels become multiples of the step's power of ten (2 4 6 ×10⁻⁵; 2.5 5.0 ×10⁻⁵).
    constexpr double plus_petit_sans_facteur = 1e-3;
    constexpr double plus_grand_sans_facteur = 1e6;
    const bool facteur = plus_grand > 0 && (plus_grand < plus_petit_sans_facteur ||
                                            plus_grand >= plus_grand_sans_facteur);
    axe.exposant_commun = facteur ? pas->puissance : 0;
    // The same decimals on the whole axis: those of the step as labelled (2.5 × 10ⁿ has one more
    // than 10ⁿ, down to none: 0.25, 2.5, 25, 250).
    const bool deux_et_demi = pas->facteur == 2.5;
    const int decimales =
        facteur ? (deux_et_demi ? 1 : 0) : std::max(0, -pas->puissance + (deux_et_demi ? 1 : 0));
    for (double k = premier; k <= dernier && axe.valeurs.size() < graduations_max; ++k) {
        axe.valeurs.push_back(k * valeur_pas + 0.0);
        // Scaled, the label is k × facteur exactly.
        const double montre = facteur ? k * pas->facteur + 0.0 : k * valeur_pas + 0.0;
        axe.etiquettes.push_back(formater_fixe(montre, decimales));
    }
    return axe;
}

std::string texte_facteur_commun(int exposant) {
    static constexpr std::array<const char*, 10> chiffres = {"\u2070", "\u00B9", "\u00B2", "\u00B3",
                                                             "\u2074", "\u2075", "\u2076", "\u2077",
                                                             "\u2078", "\u2079"};
    std::string texte = "\u00D710";
    if (exposant < 0) {
        texte += "\u207B";
    }
    for (char chiffre : std::to_string(std::abs(exposant))) {
        texte += chiffres[std::size_t(chiffre - '0')];
    }
    return texte;
}

} // namespace melvorin
