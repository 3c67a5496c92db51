// The plot's context menu, built group by group.
#include "analyse/textes_analyse.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_mesures.h"

#include <QKeySequence>
#include <QMenu>

namespace melvorin {

// The point under the pointer, and the history.
void FenetreMesures::entrees_point_et_historique(QMenu& menu, std::optional<std::size_t> point) {
    if (point && *point < serie_.donnees().size()) {
        const std::size_t indice = *point;
        const QString coordonnees = texte(texte_point(serie_.donnees()[indice]));
        ajouter_entree(menu, QStringLiteral("Supprimer ce point %1").arg(coordonnees), true,
                       [this, indice] { supprimer_point(indice); });
        ajouter_entree(menu, QStringLiteral("Modifier l'abscisse de ce point…"), true,
                       [this, indice] { modifier_abscisse(indice); });
    } else {
        ajouter_entree(menu, QStringLiteral("Supprimer ce point"), false, [] {});
        ajouter_entree(menu, QStringLiteral("Modifier l'abscisse de ce point…"), false, [] {});
    }

    menu.addSeparator();
    ajouter_historique(menu, true);
}

// The analyses the experiment offers, and the results with their uncertainties.
void FenetreMesures::entrees_analyses(QMenu& menu) {
    const AnalysesOffertes& analyses = experience_.analyses;
    if (analyses.equivalence != MethodeEquivalence::aucune) {
        menu.addSeparator();
        ajouter_entree(menu, QStringLiteral("Rechercher l'équivalence"), true,
                       [this] { rechercher_equivalence(); });
        if (analyses.tangentes) {
            ajouter_entree(menu, QStringLiteral("Méthode des tangentes"), true,
                           [this] { methode_tangentes(); });
        }
        ajouter_entree(menu, QStringLiteral("Effacer l'équivalence"),
                       pratique_.permet(ActionMesures::effacer_equivalence),
                       [this] { effacer_equivalence(); });
    }
    if (analyses.correction_dilution) {
        ajouter_entree(menu, QStringLiteral("Corriger la dilution…"), true,
                       [this] { corriger_dilution(); });
        ajouter_entree(menu, QStringLiteral("Retirer la correction"),
                       pratique_.permet(ActionMesures::retirer_correction),
                       [this] { retirer_correction(); });
    }
    if (analyses.derivee_tracee) {
        QAction* derivee = menu.addAction(QStringLiteral("Afficher la dérivée dpH/dV"));
        derivee->setCheckable(true);
        derivee->setChecked(pratique_.derivee_visible());
        connect(derivee, &QAction::toggled, this, &FenetreMesures::afficher_derivee);
    }
    if (analyses.equivalence == MethodeEquivalence::aucune) {
        menu.addSeparator();
    }
    ajouter_entree(menu, QStringLiteral("Résultats et incertitudes…"), analyses.chaine_incertitudes,
                   [this] { ouvrir_incertitudes(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

// The plot and the points as files, the class's files, and the view.
void FenetreMesures::entrees_fichiers_et_vue(QMenu& menu) {
    menu.addSeparator();
    ajouter_entree(menu, QStringLiteral("Copier le graphique"), true,
                   [this] { copier_graphique(); });
    ajouter_entree(menu, QStringLiteral("Enregistrer le graphique…"), true,
                   [this] { enregistrer_graphique(); });
    ajouter_entree(menu, QStringLiteral("Enregistrer le compte rendu (PDF)…"), true,
                   [this] { enregistrer_compte_rendu(); });
    ajouter_entree(menu, QStringLiteral("Imprimer…"), true, [this] {
        imprimer();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ajouter_entree(menu, QStringLiteral("Enregistrer la séance…"), true, [this] {
        enregistrer_seance();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ajouter_entree(menu, QStringLiteral("Ouvrir une séance…"), true, [this] {
        ouvrir_seance();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ajouter_entree(menu, QStringLiteral("Exporter pour la modélisation…"), true,
                   [this] { exporter_pour_modelisation(); });
    ajouter_entree(menu, QStringLiteral("Ouvrir des points…"), true, [this] { ouvrir_points(); });
    ajouter_entree(menu, QStringLiteral("Comparer avec d'autres fichiers…"),
                   experience_.analyses.comparaison_classe, [this] { comparer_fichiers(); });
    const bool comparaison = pratique_.permet(ActionMesures::voir_la_classe);
    ajouter_entree(menu, QStringLiteral("Résultats de la classe…"), comparaison,
                   [this] { montrer_resultats_classe(); });
    ajouter_entree(menu, QStringLiteral("Effacer les autres séries"), comparaison,
                   [this] { effacer_autres_series(); });

    menu.addSeparator();
    ajouter_entree(menu, QStringLiteral("Afficher en grand"), true, [this] {
        afficher_en_grand();
    })->setShortcut(QKeySequence(Qt::Key_F11));
}

// Entries that appear and disappear would move the others under the pointer: the menu keeps one
// shape, and what does not apply now is disabled. What never applies to this window (the
// equivalence in the calibration window, the derivative outside the pH window) is absent.
std::unique_ptr<QMenu> FenetreMesures::menu_graphe(std::optional<std::size_t> point) {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("menu_graphe"));
    entrees_point_et_historique(*menu, point);
    entrees_analyses(*menu);
    entrees_fichiers_et_vue(*menu);
    return menu;
}

} // namespace melvorin
