#include "analyse/textes_analyse.h"

#include "common/texte_nombre.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// A number with a true minus sign, as in the equations of a lab report.
std::string avec_signe_moins(std::string nombre) {
    return !nombre.empty() && nombre.front() == '-' ? "−" + nombre.substr(1) : nombre;
}

// "−0.1200 × V + 1.8000": the line as a student writes it, with the sign of the intercept.
std::string texte_droite(const Droite& droite) {
    const bool negative = std::signbit(droite.ordonnee_origine);
    return avec_signe_moins(formater_4f(droite.pente)) + " × V " + (negative ? "− " : "+ ") +
           formater_4f(std::abs(droite.ordonnee_origine));
}

} // namespace

std::string texte_point(PointMesure point) {
    return "(" + formater_g(point.abscisse) + " ; " + formater_g(point.ordonnee) + ")";
}

std::string texte_volume_equivalence(double v_e) {
    return "V_E = " + formater_2f(v_e) + " mL";
}

std::string texte_equivalence(const EquivalenceDeuxDroites& equivalence) {
    return "Volume à l'équivalence : " + texte_volume_equivalence(equivalence.v_e) +
           "\n\nDroite avant l'équivalence : σ = " + texte_droite(equivalence.avant) +
           "\nDroite après l'équivalence : σ = " + texte_droite(equivalence.apres) +
           "\n\n(σ en mS/cm, V en mL ; V_E est l'abscisse du point où les deux droites se "
           "coupent.)";
}

std::string texte_valeurs_corrigees(double volume_initial) {
    return "Calculé sur les valeurs corrigées de la dilution : σ × (V₀ + V) / V₀, avec V₀ = " +
           formater_g(volume_initial) + " mL.";
}

std::string texte_equivalence(const EquivalenceDerivee& equivalence) {
    std::string texte = "Volume à l'équivalence : " + texte_volume_equivalence(equivalence.v_e) +
                        "\npH à l'équivalence : " + formater_2f(equivalence.ph_equivalence);
    if (equivalence.ph_demi_equivalence) {
        texte += "\n\npH à la demi-équivalence (V = " + formater_2f(equivalence.v_e / 2) +
                 " mL) : " + formater_2f(*equivalence.ph_demi_equivalence) +
                 "\nPour un acide faible titré par une base forte (ou une base faible titrée par "
                 "un acide fort), c'est le pKa du couple.";
    }
    return texte;
}

std::string texte_refus(RefusDeuxDroites refus) {
    switch (refus) {
    case RefusDeuxDroites::trop_peu_de_points:
        return "Il faut au moins 6 points pour rechercher l'équivalence : 3 avant et 3 après.";
    case RefusDeuxDroites::droites_paralleles:
        return "Les deux droites sont parallèles ou presque : elles ne se coupent pas nettement, "
               "l'équivalence ne peut pas être trouvée. Ajoutez des points de part et d'autre "
               "de l'équivalence.";
    case RefusDeuxDroites::hors_des_mesures:
        return "Les deux droites se coupent en dehors des volumes mesurés : l'équivalence n'est "
               "pas encore atteinte, ou pas assez de points la suivent.";
    }
    return {};
}

std::string texte_refus(RefusDerivee refus) {
    switch (refus) {
    case RefusDerivee::trop_peu_de_points:
        return "Il faut au moins 4 points à des volumes différents pour rechercher "
               "l'équivalence.";
    case RefusDerivee::pas_de_maximum:
        return "La dérivée dpH/dV ne montre pas de maximum net : le saut de pH n'est pas dans "
               "les volumes mesurés. Ajoutez des points de part et d'autre du saut.";
    case RefusDerivee::volumes_incalculables:
        return "Les volumes saisis sont trop proches les uns des autres, ou trop grands, pour "
               "que la dérivée dpH/dV soit calculée : vérifiez-les dans le tableau.";
    }
    return {};
}

std::string texte_equivalence(const EquivalenceTangentes& equivalence) {
    return texte_construction_tangentes(equivalence) +
           "\n\nFaites glisser un point de contact le long de la courbe pour déplacer les "
           "tangentes.";
}

std::string texte_construction_tangentes(const EquivalenceTangentes& equivalence) {
    return "Méthode des tangentes : " + texte_volume_equivalence(equivalence.v_e) +
           "\n\nLes deux tangentes parallèles touchent la courbe en V = " +
           formater_2f(equivalence.contact_avant.abscisse) +
           " mL et V = " + formater_2f(equivalence.contact_apres.abscisse) +
           " mL (pente commune : " + avec_signe_moins(formater_2f(equivalence.pente)) +
           " par mL).\nV_E est l'abscisse du point où la parallèle située à mi-distance coupe la "
           "courbe (pH = " +
           formater_2f(equivalence.ph_equivalence) + ").";
}

std::string texte_refus(RefusTangentes refus) {
    switch (refus) {
    case RefusTangentes::trop_peu_de_points:
        return "Il faut au moins 6 points à des volumes différents pour tracer les tangentes.";
    case RefusTangentes::pas_de_saut:
        return "La courbe ne montre pas de saut de pH net : les tangentes ne peuvent pas être "
               "tracées. Ajoutez des points de part et d'autre du saut.";
    case RefusTangentes::pas_de_coude:
        return "La courbe ne s'infléchit pas nettement des deux côtés du saut dans les volumes "
               "mesurés : ajoutez des points après le saut.";
    }
    return {};
}

std::string texte_comparaison_methodes(double v_e_derivee, double v_e_tangentes, double pas_local) {
    const double ecart = std::abs(v_e_derivee - v_e_tangentes);
    const double seuil = std::max(0.01 * v_e_derivee, pas_local / 2);
    return "Méthode de la dérivée : " + texte_volume_equivalence(v_e_derivee) +
           "\nMéthode des tangentes : " + texte_volume_equivalence(v_e_tangentes) + "\n" +
           (ecart > seuil
                ? "Les deux méthodes diffèrent de " + formater_2f(ecart) +
                      " mL, plus que la précision attendue (" + formater_2f(seuil) +
                      " mL) : vérifiez les points autour du saut."
                : "Les deux méthodes s'accordent (écart de " + formater_2f(ecart) + " mL).");
}

} // namespace melvorin
