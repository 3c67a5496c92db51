// A window's toolbar: a row of picture buttons, each with its tooltip and accessible name, laid
// out as the measurement windows lay theirs (14 px before the first button, 12 px between two).
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace melvorin {

struct BoutonBarre {
    QString fichier; // the picture in assets/, which also names the button ("bouton_add")
    QString aide;    // its tooltip and accessible name
    std::function<void()> action;
};

// The toolbar's frame ("frame_top"), its buttons wired to their actions.
QWidget* construire_barre_outils(const std::vector<BoutonBarre>& boutons);

} // namespace melvorin
