// The plot's context menu, built from its description (experience/menu_mesures.h): each command
// to its action.
#include "ui/texte_qt.h"
#include "windows/fenetre_mesures.h"

#include <QKeySequence>
#include <QMenu>

namespace melvorin {

// Each menu entry becomes a QAction whose signal calls one dispatcher with the command, the point
// given when the menu was built, and the tick. The dispatcher runs the action itself or hands the
// reading and class commands to one of two narrower switches. The tick reaches only the commands
// that switch something on or off; plain entries send false.
void FenetreMesures::executer(CommandeMesures commande, std::optional<std::size_t> point,
                              bool cochee) {
    using C = CommandeMesures;
    switch (commande) {
    case C::supprimer_point:
        // Needs a point: dereferencing an empty optional is undefined, so this command and the
        // next must only arrive with `point` set.
        return supprimer_point(*point);
    case C::modifier_abscisse:
        return modifier_abscisse(*point);
    case C::annuler:
        return annuler();
    case C::retablir:
        return retablir();
    case C::rechercher_equivalence:
        return rechercher_equivalence();
    case C::methode_tangentes:
        return methode_tangentes();
    case C::effacer_equivalence:
        return effacer_equivalence();
    case C::corriger_dilution:
        return corriger_dilution();
    case C::retirer_correction:
        return retirer_correction();
    case C::afficher_derivee:
        return afficher_derivee(cochee);
    case C::lecture_stabilisee:
    case C::critere_stabilite:
    case C::conseils_titrage:
    case C::etalonner_chaine:
    case C::retirer_etalonnage:
        // A command added to this group also needs its case in executer_lecture, whose default
        // would otherwise drop it silently.
        return executer_lecture(commande, cochee);
    case C::incertitudes:
        return ouvrir_incertitudes();
    case C::copier_graphique:
        return copier_graphique();
    case C::enregistrer_graphique:
        return enregistrer_graphique();
    case C::compte_rendu:
        return enregistrer_compte_rendu();
    case C::imprimer:
        return imprimer();
    case C::enregistrer_seance:
        return enregistrer_seance();
    case C::ouvrir_seance:
        return ouvrir_seance();
    case C::exporter_modelisation:
        return exporter_pour_modelisation();
    case C::ouvrir_points:
        return ouvrir_points();
    case C::deposer_classe:
    case C::comparer:
    case C::suivre_classe:
    case C::dossier_classe:
    case C::resultats_classe:
    case C::effacer_autres_series:
        return executer_classe(commande, cochee);
    case C::afficher_en_grand:
        return afficher_en_grand();
    }
}

// How readings are taken: the settled reading, its criterion, the advice and the chain's
// calibration.
void FenetreMesures::executer_lecture(CommandeMesures commande, bool cochee) {
    using C = CommandeMesures;
    switch (commande) {
    case C::lecture_stabilisee:
        return activer_lecture_stabilisee(cochee);
    case C::critere_stabilite:
        return choisir_critere();
    case C::conseils_titrage:
        return afficher_conseils(cochee);
    case C::etalonner_chaine:
        return etalonner_chaine();
    case C::retirer_etalonnage:
        return retirer_etalonnage();
    // Reached only by a command that executer does not route here; nothing is run.
    default:
        return;
    }
}

// The class: the pair's drop, the other pairs' files compared, the class's folder followed.
void FenetreMesures::executer_classe(CommandeMesures commande, bool cochee) {
    using C = CommandeMesures;
    switch (commande) {
    case C::deposer_classe:
        return deposer_dans_dossier_classe();
    case C::comparer:
        return comparer_fichiers();
    case C::suivre_classe:
        // The one command of this group that uses the tick: true to follow the folder, false to
        // stop.
        return suivre_dossier_classe(cochee);
    case C::dossier_classe:
        return choisir_dossier_de_la_classe();
    case C::resultats_classe:
        return montrer_resultats_classe();
    case C::effacer_autres_series:
        return effacer_autres_series();
    default:
        return;
    }
}

std::unique_ptr<QMenu> FenetreMesures::menu_graphe(std::optional<std::size_t> point) {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("menu_graphe"));
    for (const EntreeMenu& entree : menu_mesures(pratique_, point)) {
        // An entry without a command is a separator, so its other fields are not read.
        if (!entree.commande) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(texte(entree.texte));
        action->setEnabled(entree.active);
        action->setShortcut(QKeySequence(QString::fromLatin1(entree.touches.c_str())));
        // Copied out of the entry because the lambdas below run after the loop, when the entry is
        // gone.
        const CommandeMesures commande = *entree.commande;
        // The optional's presence makes the entry checkable and its value sets the tick: an entry
        // holding false is checkable but unticked, an empty one is a plain command.
        if (entree.cochee) {
            action->setCheckable(true);
            action->setChecked(*entree.cochee);
            // Connected after setChecked, which emits toggled when it changes the state: an entry
            // shown ticked would otherwise run its command while the menu is being built.
            connect(action, &QAction::toggled, this,
                    [this, commande, point](bool cochee) { executer(commande, point, cochee); });
        } else {
            connect(action, &QAction::triggered, this,
                    [this, commande, point] { executer(commande, point, false); });
        }
    }
    // The caller owns the menu although the window is its parent; deleting it first detaches it
    // from the window, so it is not deleted twice.
    return menu;
}

} // namespace melvorin
