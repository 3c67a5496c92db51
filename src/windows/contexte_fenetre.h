// What a window opened from a launcher button needs of the main window, without knowing it: its
// owner, the selected port at the moment of each reading, the launcher buttons to disable while
// it is open, the board's waits, and the opening of a session in the window of its experiment.
#pragma once

#include "fichiers/recuperation.h"
#include "instrument/delais_lecture.h"

#include <QString>

#include <functional>

class QWidget;

namespace melvorin {

struct ContexteFenetre {
    QWidget* fenetre_principale = nullptr;
    std::function<QString()> port_var;
    std::function<void(bool)> activer_lanceurs;
    // The board's waits for every reading of the window: the board's own needs, shortened only
    // where a simulated board stands in for it (tests, the guide's captures).
    DelaisLecture delais_lecture{};
    // A session of another experiment, opened in its own window once this one has closed; none
    // where no main window stands behind (tests).
    std::function<void(const EtatRecupere&)> ouvrir_seance = nullptr;
};

} // namespace melvorin
