// What a window opened from a launcher button needs of the main window, without knowing it: its
// owner, the selected port at the moment of each reading, the launcher buttons to disable while
// it is open, and the board's waits.
#pragma once

#include "instrument/session_carte.h"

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
};

} // namespace melvorin
