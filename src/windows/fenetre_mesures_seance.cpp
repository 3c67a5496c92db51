// The measurement window's session file: saved with everything it shows, opened again with its
// results computed on its points. The format and the results are pure (fichiers/recuperation,
// experience/seance_mesures); this file wires them to the plot's menu, the keys and the boxes.
#include "experience/seance_mesures.h"
#include "ui/curseur_occupe.h"
#include "ui/tableau_points.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_mesures.h"
#include "windows/fichiers_fenetre.h"

namespace melvorin {

EtatRecupere FenetreMesures::etat_seance(std::int64_t horodatage) const {
    return pratique_.etat_seance(horodatage);
}

bool FenetreMesures::reprendre_seance(const EtatRecupere& etat) {
    if (!accepter_remplacement(proprietaire_boites(), serie_.donnees().size(),
                               etat.points.size())) {
        return false;
    }
    CurseurOccupe occupe; // the uncertainties' draws, when the session showed them
    const std::uint64_t marque = ouvertures_.noter(etat_seance(0), etat);
    montrer_seance(restaurer_seance(experience_, serie_, etat, marque));
    // The table at its last point, where the practical goes on.
    if (!serie_.donnees().empty()) {
        montrer_ligne(tableau_, int(serie_.donnees().size()) - 1);
    }
    return true;
}

void FenetreMesures::montrer_seance(const VueSeance& vue) {
    pratique_.montrer(vue);
    montrer_calibre();
    donnees_changees();
}

} // namespace melvorin
