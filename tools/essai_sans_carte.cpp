// melvorin-essai: Melvorin as a user sees it, with a fake board in place of the instrument. The
// board's pseudo-terminal is listed first among the ports (a pseudo-terminal is never in the
// system's list), so the whole program can be tried without hardware.
//
// With a device path as its argument (the simulated Arduino's, for example), it lists that one
// first instead of starting its own fake board.
#include "app/fenetre_principale.h"
#include "app/preparation_application.h"
#include "port_en_tete.h"
#include "support/carte_simulee.h"
#include "tension_simulee.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The program's own name: its recovery files are the program's.
    melvorin::preparer_application(application);

    melvorin::test::Comportement comportement;
    comportement.generateur = melvorin::outils::reponse_tension_simulee;
    std::optional<melvorin::test::CarteSimulee> carte;
    QString port_essai;
    if (argc > 1) {
        port_essai = QString::fromLocal8Bit(argv[1]);
    } else {
        carte.emplace(comportement);
        port_essai = carte->chemin();
    }
    std::printf("Carte simulée sur : %s\n", qPrintable(port_essai));
    std::fflush(stdout);
    melvorin::outils::lister_en_tete(port_essai);

    melvorin::FenetrePrincipale fenetre;
    fenetre.lancer_splash();
    return QApplication::exec();
}
