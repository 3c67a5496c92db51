/*
 * Pushes the wait cursor on Qt's override stack and pops it, so nested instances balance.
 */
#include "ui/curseur_occupe.h"

#include <QCursor>
#include <QGuiApplication>

namespace melvorin {

CurseurOccupe::CurseurOccupe() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CurseurOccupe::~CurseurOccupe() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace melvorin
