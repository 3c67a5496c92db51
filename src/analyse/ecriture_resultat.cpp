#include "analyse/ecriture_resultat.h"

#include "common/lecture_nombre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace melvorin {
namespace {

// The place of a positive number's first significant digit: 0 for 1 to 9.99…, -2 for 0.0123.
int rang_premier_chiffre(double x) {
    return int(std::floor(std::log10(x)));
}

// x written with `decimales` decimals (none below 0, after rounding to tens, hundreds…).
std::string texte_fixe(double x, int decimales, bool virgule) {
    if (decimales < 0) {
        const double pas = std::pow(10.0, -decimales);
        x = std::round(x / pas) * pas;
    }
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", std::max(decimales, 0), x);
    std::string texte(tampon);
    if (texte == "-0" || texte.find_first_not_of("-0.") == std::string::npos) {
        // A value that rounds to zero is written without a sign.
        texte.erase(0, texte.front() == '-' ? 1 : 0);
    }
    if (virgule) {
        std::replace(texte.begin(), texte.end(), '.', ',');
    }
    return texte;
}

// A number this file wrote, read back (a decimal comma, should the C library's locale write one,
// read as the point it stands for).
double relire(std::string texte) {
    std::replace(texte.begin(), texte.end(), ',', '.');
    return lire_nombre(texte).value_or(std::nan(""));
}

} // namespace

IncertitudeArrondie arrondir_incertitude(double u) {
    int rang = rang_premier_chiffre(u);
    const double pas = std::pow(10.0, rang - 1);
    // u / pas is between 10 and 100; its binary quotient can land a hair above an integer that
    // was exact in decimal (0.95 / 0.01 = 95.00000000000001), which must not round up to 96.
    double chiffres = u / pas;
    const double entier = std::round(chiffres);
    if (std::abs(chiffres - entier) <= 1e-9 * entier) {
        chiffres = entier;
    }
    const double arrondie = std::ceil(chiffres) * pas;
    // 99.6 → 100: one more digit before the point, so one decimal less.
    rang = rang_premier_chiffre(arrondie * (1 + 1e-12));
    return {arrondie, 1 - rang};
}

std::string texte_resultat(std::string_view nom, double valeur, double u, std::string_view unite,
                           bool virgule) {
    const std::string suffixe = unite.empty() ? std::string() : " " + std::string(unite);
    const std::string n(nom);
    if (!(u > 0) || !std::isfinite(u)) {
        char tampon[64];
        std::snprintf(tampon, sizeof tampon, "%.4g", valeur);
        std::string texte(tampon);
        if (virgule) {
            std::replace(texte.begin(), texte.end(), '.', ',');
        }
        return n + " = " + texte + suffixe;
    }
    const IncertitudeArrondie arrondie = arrondir_incertitude(u);
    return n + " = " + texte_fixe(valeur, arrondie.decimales, virgule) + suffixe + " ; u(" + n +
           ") = " + texte_fixe(arrondie.valeur, arrondie.decimales, virgule) + suffixe;
}

double ecart_normalise(double mesure, double reference, double u) {
    return std::abs(mesure - reference) / u;
}

EcartNormaliseEcrit ecart_normalise_ecrit(double mesure, double reference, double u) {
    EcartNormaliseEcrit ecrit;
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.6g", reference);
    ecrit.reference = tampon;
    if (!(u > 0) || !std::isfinite(u)) {
        std::snprintf(tampon, sizeof tampon, "%.6g", mesure);
        ecrit.mesure = tampon;
        std::snprintf(tampon, sizeof tampon, "%.6g", u);
        ecrit.u = tampon;
        ecrit.valeur = ecart_normalise(mesure, reference, u);
    } else {
        const IncertitudeArrondie arrondie = arrondir_incertitude(u);
        ecrit.mesure = texte_fixe(mesure, arrondie.decimales, false);
        ecrit.u = texte_fixe(arrondie.valeur, arrondie.decimales, false);
        // The numbers as written, read back: what the student's calculator is given.
        ecrit.valeur = std::abs(relire(ecrit.mesure) - relire(ecrit.reference)) / relire(ecrit.u);
    }
    std::snprintf(tampon, sizeof tampon, "%.2f", ecrit.valeur);
    ecrit.valeur_ecrite = tampon;
    return ecrit;
}

} // namespace melvorin
