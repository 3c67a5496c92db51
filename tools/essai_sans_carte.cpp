// melvorin-essai: Melvorin as a user sees it, with a fake board in place of the instrument. The
// board's pseudo-terminal is listed first among the ports (a pseudo-terminal is never in the
// system's list), so the whole program can be tried without hardware.
#include "app/fenetre_principale.h"
#include "app/traductions.h"
#include "instrument/ports_serie.h"
#include "support/carte_simulee.h"
#include "tension_simulee.h"

#include <QApplication>
#include <QSerialPortInfo>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    melvorin::installer_traductions_qt(application);

    melvorin::test::Comportement comportement;
    comportement.generateur = melvorin::outils::reponse_tension_simulee;
    melvorin::test::CarteSimulee carte(comportement);
    std::printf("Carte simulée sur : %s\n", qPrintable(carte.chemin()));
    std::fflush(stdout);
    melvorin::remplacer_enumeration_ports([&carte] {
        QStringList ports{carte.chemin()};
        for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
            ports.append(port.portName());
        }
        return ports;
    });

    melvorin::FenetrePrincipale fenetre;
    fenetre.lancer_splash();
    return QApplication::exec();
}
