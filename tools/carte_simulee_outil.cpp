// melvorin-carte-simulee: a fake board on a pseudo-terminal, for trying a program that reads the
// board without the hardware. It prints the device path to open and answers until stopped.
#include "support/carte_simulee.h"
#include "tension_simulee.h"

#include <csignal>
#include <cstdio>

int main() {
    melvorin::test::Comportement comportement;
    comportement.generateur = melvorin::outils::reponse_tension_simulee;
    melvorin::test::CarteSimulee carte(comportement);
    if (carte.chemin().isEmpty()) {
        std::fprintf(stderr, "Impossible de créer un pseudo-terminal.\n");
        return 1;
    }
    std::printf("Carte simulée prête sur : %s\n", qPrintable(carte.chemin()));
    std::printf("Elle répond à chaque « R » par une tension entre 0,5 et 4,5 V. "
                "Ctrl+C pour l'arrêter.\n");
    std::fflush(stdout);

    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGINT);
    sigaddset(&signaux, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
    int recu = 0;
    sigwait(&signaux, &recu);
    return 0;
}
