// Start-up: the main window is created hidden, the splash screen shows while it waits, and the
// event loop runs until the user quits. Every exit is a normal one (status 0).
#include "app/fenetre_principale.h"
#include "app/preparation_application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    melvorin::preparer_application(application);

    melvorin::FenetrePrincipale fenetre;
    fenetre.lancer_splash();
    return QApplication::exec();
}
