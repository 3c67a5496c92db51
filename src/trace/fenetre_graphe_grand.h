// The measurement plot full screen, for the projector: the same plot as the measurement window's,
// magnified so that its texts and points read from the back of a room, following the window's
// data as it changes. Escape or F11 closes it, as a discreet hint in its corner says; the
// measurement window gives it its own keys and its plot's menu.
#pragma once

#include "trace/graphe_mesures.h"

#include <QWidget>

class QLabel;

namespace melvorin {

class FenetreGrapheGrand : public QWidget {
    Q_OBJECT
public:
    // A window of `parent` (so that it takes input while the measurement window is modal), which
    // draws the scenes the window gives it, magnified from the plot's size `taille_graphe`.
    FenetreGrapheGrand(QSize taille_graphe, const QString& titre, QWidget* parent);

    // Shows `scene` full screen, on the screen of its measurement window.
    void afficher(SceneGraphe scene);
    GrapheMesures* graphe() const { return graphe_; }

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    GrapheMesures* graphe_ = nullptr;
    QLabel* indice_sortie_ = nullptr;
};

} // namespace melvorin
