/*
 * Maps each followed quantity to its experiment, calibre, scale, possible values and reading
 * uncertainty. The scale is built from the experiment and the calibre together, and the
 * uncertainty takes its step from that scale, so a change to either mapping reaches the weights of
 * the fits.
 */
#include "experience/grandeur_suivie.h"

#include "analyse/ajustement_cinetique.h"
#include "common/echelles.h"
#include "experience/bilan_incertitudes.h"

#include <cmath>
#include <limits>

namespace melvorin {

// The reference is to a namespace-scope constant, so callers may keep it. Both conductivity
// calibres share one experiment and differ only through calibre_de.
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
    // For the pH and the voltage the value is a filler: Experience::echelle ignores the calibre
    // under their rules.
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

Echelle echelle_de(GrandeurSuivie grandeur) {
    return experience_de(grandeur).echelle(calibre_de(grandeur));
}

DomaineGrandeur domaine_de(GrandeurSuivie grandeur) {
    switch (grandeur) {
    case GrandeurSuivie::conductivite_2:
    case GrandeurSuivie::conductivite_20:
        // No upper bound, even that of the calibre: a fitted y₀ or y∞ may lie beyond the readings
        // without being impossible.
        return {0, std::numeric_limits<double>::infinity(),
                "une conductivité n'est jamais négative"};
    case GrandeurSuivie::ph:
        return {0, 14, "un pH se lit de 0 à 14"};
    case GrandeurSuivie::tension:
        break;
    }
    return {0, tension_pleine_echelle, "la carte lit de 0 à 5 V"};
}

double u_lecture_suivie(GrandeurSuivie grandeur, double valeur) {
    // The step follows the calibre, so the same conductivity can have a different u on each. The
    // accuracy is passed as a percentage for a conductivity, as an absolute value for the pH, and
    // as zero for the voltage, which leaves the step.
    const double pas = echelle_de(grandeur).pas();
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
