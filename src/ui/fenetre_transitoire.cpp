#include "ui/fenetre_transitoire.h"

#include <QWidget>
#include <QWindow>

namespace melvorin {

void rendre_transitoire(QWidget* fenetre, QWidget* proprietaire) {
    // A dialog keeps the title bar's close button but gets neither minimise nor maximise: a
    // window that stays above its owner cannot be minimised apart from it.
    fenetre->setWindowFlags((fenetre->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    if (!proprietaire) {
        return;
    }
    // The native windows are made now, so that the link exists before the first show.
    QWidget* fenetre_proprietaire = proprietaire->window();
    fenetre_proprietaire->winId();
    fenetre->winId();
    fenetre->windowHandle()->setTransientParent(fenetre_proprietaire->windowHandle());
}

} // namespace melvorin
