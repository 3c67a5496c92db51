// The files every practical window makes the same way: its session, its plot's pictures and its
// report, each through the dialogs and the safe whole-file write of windows/fichiers_fenetre.h.
#include "trace/graphe_mesures.h"
#include "windows/coquille_pratique.h"
#include "windows/fichiers_fenetre.h"
#include "windows/seance_fenetre.h"

#include <QDateTime>

namespace melvorin {

void CoquillePratique::enregistrer_seance() {
    const ActionEnCours action = occuper();
    const std::optional<QString> chemin = enregistrer_seance_de(
        proprietaire_boites(), titre_fichier(), etat_seance(QDateTime::currentSecsSinceEpoch()));
    if (chemin) {
        seance_enregistree(*chemin);
    }
}

void CoquillePratique::ouvrir_seance() {
    if (!peut_changer_de_seance()) {
        return;
    }
    std::optional<EtatRecupere> etat;
    {
        const ActionEnCours action = occuper();
        etat = choisir_seance(proprietaire_boites());
        if (!etat) {
            return;
        }
        if (est_de_cette_fenetre(*etat)) {
            reprendre_seance(*etat);
            return;
        }
        if (!proposer_autre_fenetre(proprietaire_boites(), contexte_, *etat)) {
            return;
        }
    }
    // Out of the action, which a close would wait for.
    passer_a_sa_fenetre(this, contexte_, std::move(*etat));
}

void CoquillePratique::enregistrer_compte_rendu() {
    const ActionEnCours action = occuper();
    enregistrer_compte_rendu_de(
        proprietaire_boites(), titre_fichier(), serie_pratique().donnees().empty(),
        [this] { return compte_rendu(maintenant()); }, *graphe_);
}

void CoquillePratique::imprimer() {
    const ActionEnCours action = occuper();
    imprimer_compte_rendu_de(
        proprietaire_boites(), titre_fichier(), serie_pratique().donnees().empty(),
        [this] { return compte_rendu(maintenant()); }, *graphe_);
}

void CoquillePratique::copier_graphique() {
    copier_graphique_de(graphe_);
}

void CoquillePratique::enregistrer_graphique() {
    const ActionEnCours action = occuper();
    enregistrer_graphique_de(proprietaire_boites(), graphe_, titre_fichier());
}

} // namespace melvorin
