/*
 * Sets the application's name, then has Qt's French translators installed on the object passed in.
 */
#include "app/preparation_application.h"

#include "app/traductions.h"

#include <QApplication>

namespace melvorin {

void preparer_application(QApplication& application) {
    QApplication::setApplicationName(QString::fromLatin1(nom_application));
    installer_traductions_qt(application);
}

} // namespace melvorin
