/*
 * Turns the numbers and the state of a kinetics run into the French texts its window shows. Values
 * and times are written by formater_fixe, then avec_virgules_decimales puts in the commas.
 * texte_etat_suivi writes its threshold and reference through texte_valeur_suivie, so they get the
 * decimals and the unit of the readings.
 */
#include "experience/affichage_suivi.h"

#include "common/texte_nombre.h"

#include <cmath>

namespace melvorin {

std::string texte_valeur_suivie(GrandeurSuivie grandeur, double valeur, bool avec_unite) {
    const std::string_view unite = experience_de(grandeur).ordonnee.unite;
    std::string texte =
        avec_virgules_decimales(formater_fixe(valeur, echelle_de(grandeur).decimales()));
    if (avec_unite && !unite.empty()) {
        texte += " " + std::string(unite);
    }
    return texte;
}

std::string texte_temps_tableau(double t, double periode_s) {
    // The period decides, not t, so the rows of one table keep the same number of decimals.
    return avec_virgules_decimales(formater_fixe(t, periode_s >= 1 ? 1 : 2));
}

std::string duree_lisible(double secondes) {
    // Rounded down: 59.9 gives "59 s". A negative or NaN duration gives "0 s", since std::max then
    // returns its first argument.
    const int total = int(std::floor(std::max(0.0, secondes)));
    if (total < 60) {
        return std::to_string(total) + " s";
    }
    const int reste = total % 60;
    // Minutes are not carried into hours: 3725 s gives "62 min 05 s".
    return std::to_string(total / 60) + " min " + (reste < 10 ? "0" : "") + std::to_string(reste) +
           " s";
}

std::string texte_etat_suivi(const SuiviCinetique& suivi) {
    const GrandeurSuivie grandeur = suivi.reglages().grandeur;
    switch (suivi.etat()) {
    case EtatSuivi::non_demarre:
        // The state alone does not tell an empty series from loaded points, so the data decide.
        return suivi.serie().donnees().empty() ? "Suivi non démarré."
                                               : "Points ouverts d'un fichier.";
    case EtatSuivi::arme: {
        const std::optional<double> reference = suivi.reference_du_depart();
        return "En attente du départ : t = 0 à la première lecture qui s'écarte de plus de " +
               texte_valeur_suivie(grandeur, suivi.reglages().seuil_depart) + " de la première" +
               (reference ? " (" + texte_valeur_suivie(grandeur, *reference) + ")" : "") + ".";
    }
    case EtatSuivi::en_cours:
        return "Suivi en cours.";
    case EtatSuivi::arrete:
        return "Suivi arrêté.";
    case EtatSuivi::termine:
        return "Suivi terminé : sa durée est atteinte.";
    case EtatSuivi::interrompu:
        return "Suivi interrompu : « Reprendre » le continue sur le port choisi, avec la même "
               "horloge.";
    }
    return {};
}

} // namespace melvorin
