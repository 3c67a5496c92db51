#include "experience/grandeur_suivie.h"

#include "analyse/ajustement_cinetique.h"
#include "common/echelles.h"
#include "experience/bilan_incertitudes.h"

#include <cmath>
#include <limits>

namespace melvorin {

const Experience& experience_de(GrandeurSuivie grandeur) {
    switch (grandeur) {
    case GrandeurSuivie::conductivite_2:
    case GrandeurSuivie::conductivite_20:
        return experience_suivi_conductivite;
    case GrandeurSuivie::ph:
        return experience_suivi_ph;
    case GrandeurSuivie::tension:
        return experience_suivi_tension;
    }
    return experience_suivi_tension;
}

Calibre calibre_de(GrandeurSuivie grandeur) {
    return grandeur == GrandeurSuivie::conductivite_20 ? Calibre::calibre_20 : Calibre::calibre_2;
}

std::string_view texte_grandeur(GrandeurSuivie grandeur) {
    switch (grandeur) {
    case GrandeurSuivie::conductivite_2:
        return "Conductivité, calibre 2 mS/cm";
    case GrandeurSuivie::conductivite_20:
        return "Conductivité, calibre 20 mS/cm";
    case GrandeurSuivie::ph:
        return "pH";
    case GrandeurSuivie::tension:
        return "Tension (V)";
    }
    return {};
}

int decimales_lecture(GrandeurSuivie grandeur) {
    // The board's reply has three decimals of a volt; a millivolt is the quantity's full scale
    // over 5000, exact with the decimals of its value a volt (2.8 pH a volt: one more).
    constexpr int decimales_tension = 3;
    constexpr int decimales_max = 6;
    const double par_volt = experience_de(grandeur).pleine_echelle_lecture(calibre_de(grandeur)) /
                            tension_pleine_echelle;
    int decimales = 0;
    while (decimales < decimales_max &&
           std::abs(par_volt * std::pow(10.0, decimales) -
                    std::round(par_volt * std::pow(10.0, decimales))) > 1e-9) {
        ++decimales;
    }
    return decimales_tension + decimales;
}

double valeur_de_la_tension(GrandeurSuivie grandeur, double tension) {
    const double valeur = convertir_tension(
        tension, experience_de(grandeur).pleine_echelle_lecture(calibre_de(grandeur)));
    const double facteur = std::pow(10.0, decimales_lecture(grandeur));
    return std::isfinite(valeur) ? std::round(valeur * facteur) / facteur : valeur;
}

DomaineGrandeur domaine_de(GrandeurSuivie grandeur) {
    switch (grandeur) {
    case GrandeurSuivie::conductivite_2:
    case GrandeurSuivie::conductivite_20:
        return {0, std::numeric_limits<double>::infinity(),
                "une conductivité n'est jamais négative"};
    case GrandeurSuivie::ph:
        return {0, 14, "un pH se lit de 0 à 14"};
    case GrandeurSuivie::tension:
        break;
    }
    return {0, tension_pleine_echelle, "la carte lit de 0 à 5 V"};
}

bool valeur_hors_echelle(GrandeurSuivie grandeur, double valeur) {
    const int pleine = experience_de(grandeur).pleine_echelle_lecture(calibre_de(grandeur));
    return experience_de(grandeur).lecture_hors_echelle(valeur / pleine * tension_pleine_echelle);
}

double u_lecture_suivie(GrandeurSuivie grandeur, double valeur) {
    const double pas = experience_de(grandeur).pleine_echelle_lecture(calibre_de(grandeur)) /
                       double(pas_convertisseur);
    switch (grandeur) {
    case GrandeurSuivie::conductivite_2:
    case GrandeurSuivie::conductivite_20:
        return u_lecture(valeur, precision_conductimetre_pourcent, 0, pas);
    case GrandeurSuivie::ph:
        return u_lecture(valeur, 0, precision_ph_metre, pas);
    case GrandeurSuivie::tension:
        return u_lecture(valeur, 0, 0, pas);
    }
    return u_lecture(valeur, 0, 0, pas);
}

} // namespace melvorin
