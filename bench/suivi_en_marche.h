// The kinetics window running, as the benchmarks that hand it readings need it: started on a fake
// board read every ten minutes, until stopped, after its first reading, so that the readings the
// benchmark gives next are those of a run and come after it in time.
#pragma once

#include "support/carte_simulee.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPushButton>

namespace melvorin::bench {

inline FenetreSuiviTemporel* ouvrir_suivi_en_marche(QWidget& principale,
                                                    const test::CarteSimulee& carte) {
    const ContexteFenetre contexte{&principale, [chemin = carte.chemin()] { return chemin; },
                                   [](bool) {}, test::delais_carte_simulee};
    auto* fenetre = FenetreSuiviTemporel::ouvrir(contexte);
    fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("periode"))->setValue(600);
    // Until stopped: the benchmark's readings go far past any duration.
    fenetre->findChild<QCheckBox*>(QStringLiteral("sans_fin"))->setChecked(true);
    fenetre->findChild<QPushButton*>(QStringLiteral("demarrer"))->click();
    QElapsedTimer attente;
    attente.start();
    while (fenetre->serie().donnees().empty() && attente.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return fenetre;
}

} // namespace melvorin::bench
