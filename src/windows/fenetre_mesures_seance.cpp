// The measurement window's session file: saved with everything it shows, opened again with its
// results computed on its points. The format and the results are pure (fichiers/recuperation,
// experience/seance_mesures); this file wires them to the plot's menu, the keys and the boxes.
#include "experience/seance_mesures.h"
#include "ui/curseur_occupe.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_mesures.h"
#include "windows/fichiers_fenetre.h"
#include "windows/tableau_points.h"

namespace melvorin {

EtatRecupere FenetreMesures::etat_seance(std::int64_t horodatage) const {
    VueSeance vue;
    vue.derivee = derivee_visible_;
    vue.fenetre_comptee = fenetre_comptee_;
    for (const SerieComparee& serie : autres_series_) {
        vue.comparees.push_back(
            {serie.chemin.toStdString(), serie.nom.toStdString(), serie.points});
    }
    for (const FichierIllisible& fichier : fichiers_illisibles_) {
        vue.non_lus.push_back({fichier.chemin.toStdString(), fichier.nom.toStdString(),
                               fichier.raison.toStdString()});
    }
    return etat_de_seance(experience_, serie_, vue, horodatage);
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
    derivee_visible_ = vue.derivee;
    fenetre_comptee_ = vue.fenetre_comptee;
    autres_series_.clear();
    for (const SerieEnregistree& serie : vue.comparees) {
        autres_series_.push_back({QString::fromStdString(serie.chemin),
                                  QString::fromStdString(serie.nom), serie.points});
    }
    fichiers_illisibles_.clear();
    for (const FichierNonLu& fichier : vue.non_lus) {
        fichiers_illisibles_.push_back({QString::fromStdString(fichier.chemin),
                                        QString::fromStdString(fichier.nom),
                                        QString::fromStdString(fichier.raison)});
    }
    montrer_calibre();
    donnees_changees();
}

} // namespace melvorin
