// Stands in for the main window in the tests of the windows it opens: six launcher buttons and a
// selected port, handed over as the window's context with the fake board's waits.
#pragma once

#include "windows/contexte_fenetre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace melvorin::test {

// The fake board's waits: it is ready at once and answers within a few milliseconds.
inline constexpr DelaisLecture delais_carte_simulee{
    std::chrono::milliseconds(50), std::chrono::milliseconds(300), std::chrono::milliseconds(3000)};

struct PrincipaleSimulee {
    QWidget fenetre;
    QList<QPushButton*> lanceurs;
    QString port;
    DelaisLecture delais = delais_carte_simulee;

    PrincipaleSimulee() {
        auto* disposition = new QVBoxLayout(&fenetre);
        for (int i = 0; i < 6; ++i) {
            lanceurs.append(new QPushButton(QString::number(i)));
            disposition->addWidget(lanceurs.last());
        }
        fenetre.show();
    }

    ContexteFenetre contexte() {
        return ContexteFenetre{
            &fenetre,
            [this] { return port; },
            [this](bool actifs) {
                for (QPushButton* bouton : lanceurs) {
                    bouton->setEnabled(actifs);
                }
            },
            delais,
        };
    }

    bool lanceurs_actifs(bool actifs) const {
        return std::all_of(lanceurs.begin(), lanceurs.end(),
                           [actifs](const QPushButton* b) { return b->isEnabled() == actifs; });
    }
};

// Runs the deletions that closed windows asked for, as the event loop would.
inline void traiter_suppressions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace melvorin::test
