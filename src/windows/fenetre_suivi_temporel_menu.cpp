// The kinetics window's plot menu: the points exported as the other windows export theirs, the
// plot saved or copied, and the rate laws fitted.
#include "trace/graphe_mesures.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/fichiers_fenetre.h"

#include <QMenu>

namespace melvorin {

void FenetreSuiviTemporel::exporter_csv() {
    exporter_csv_de(this, experience_de(grandeur()), serie_.donnees());
}

void FenetreSuiviTemporel::ouvrir_menu_graphe(QPoint position_globale) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Exporter les points…"), this,
                   [this] { exporter_csv_de(this, experience_de(grandeur()), serie_.donnees()); });
    menu.addAction(QStringLiteral("Enregistrer le graphique…"), this, [this] {
        enregistrer_graphique_de(this, graphe_, QStringLiteral("Suivi temporel"));
    });
    menu.addAction(QStringLiteral("Copier le graphique"), this,
                   [this] { copier_graphique_de(graphe_); });
    menu.addSeparator();
    QAction* ajuster = menu.addAction(QStringLiteral("Ajuster les lois"), this,
                                      &FenetreSuiviTemporel::ajuster_lois);
    ajuster->setEnabled(!serie_.donnees().empty());
    QAction* comparer = menu.addAction(QStringLiteral("Comparer les lois…"), this,
                                       &FenetreSuiviTemporel::comparer_lois);
    comparer->setEnabled(lois_.has_value());
    menu.exec(position_globale);
}

} // namespace melvorin
