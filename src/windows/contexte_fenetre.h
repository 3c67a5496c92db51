// What a window opened from a launcher button needs of the main window, without knowing it: its
// owner, the selected port at the moment of each reading, and the launcher buttons to disable
// while it is open.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace melvorin {

struct ContexteFenetre {
    QWidget* fenetre_principale = nullptr;
    std::function<QString()> port_var;
    std::function<void(bool)> activer_lanceurs;
};

} // namespace melvorin
