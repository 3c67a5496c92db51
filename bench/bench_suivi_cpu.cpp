// A run in time at its slowest cost: the process's processor time between readings, with a
// reading every second for a minute (goal: 1 % at most), the fake board answering in the same
// process (its thread counted too); and the memory of the kinetics window before and after
// 100,000 readings beside what the points themselves take, and what it keeps once the heap's free
// blocks are given back.
//
//     bench_suivi_cpu [seconds]   (60 by default)
#include "memoire_processus.h"
#include "suivi_en_marche.h"
#include "support/carte_simulee.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QApplication>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <malloc.h>

namespace {

double temps_processeur_s() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto secondes = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secondes(usage.ru_utime) + secondes(usage.ru_stime);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const int duree_s = argc > 1 ? std::atoi(argv[1]) : 60;
    melvorin::test::CarteSimulee carte(melvorin::test::repondant("1.21\r\n"));
    melvorin::SuiviTemporel suivi({carte.chemin(), std::chrono::seconds(1), {}, 5});
    int lectures = 0;
    QObject::connect(&suivi, &melvorin::SuiviTemporel::lecture, [&lectures] { ++lectures; });
    suivi.demarrer(melvorin::SuiviTemporel::Horloge::now());
    // After the board's wake-up, a minute of readings.
    QTimer::singleShot(2500, [&] {
        const double debut = temps_processeur_s();
        const auto horloge = std::chrono::steady_clock::now();
        QTimer::singleShot(duree_s * 1000, [&, debut, horloge] {
            const double murale =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - horloge).count();
            std::printf("Suivi a 1 s : %d lectures, processeur %.3f s en %.0f s, soit %.2f %% "
                        "(objectif <= 1 %%)\n",
                        lectures, temps_processeur_s() - debut, murale,
                        100 * (temps_processeur_s() - debut) / murale);
            suivi.arreter();
            QApplication::quit();
        });
    });
    QApplication::exec();

    // Memory: the kinetics window before and after 100,000 readings.
    QWidget principale;
    auto* fenetre = melvorin::bench::ouvrir_suivi_en_marche(principale, carte);
    QCoreApplication::processEvents();
    const long avant = melvorin::bench::memoire_ko("VmRSS:");
    for (int i = 1; i <= 100000; ++i) {
        fenetre->recevoir_lecture(i, 4.0 - 3.5 * std::exp(-1e-4 * i));
    }
    QCoreApplication::processEvents();
    const long apres = melvorin::bench::memoire_ko("VmRSS:");
    std::printf("Fenetre de suivi : %ld ko avant, %ld ko apres 100 000 lectures (+%ld ko, "
                "soit %.0f octets par lecture ; un point en prend 16)\n",
                avant, apres, apres - avant, double(apres - avant) * 1024 / 100000);
    // What of it the heap holds free: the table view lays its rows out again at each reading,
    // and the blocks it frees stay with the allocator until it trims them.
    malloc_trim(0);
    const long gardee = melvorin::bench::memoire_ko("VmRSS:");
    std::printf("  dont gardee par la fenetre : +%ld ko, soit %.0f octets par lecture (objectif <= "
                "250)\n",
                gardee - avant, double(gardee - avant) * 1024 / 100000);
    fenetre->arreter();
    return 0;
}
