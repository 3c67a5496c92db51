// A run in time at its slowest cost: the process's processor time between readings, with a
// reading every second for a minute (goal: 1 % at most), the fake board answering in the same
// process (its thread counted too); and the memory a reading takes in the kinetics window, one
// at a time as a run gives them, then 100,000 at once, beside what the points themselves take.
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

    // Memory: the kinetics window before and after its readings, handed to it as a run does, the
    // event loop turning between two (the table and the plot laid out and painted each time),
    // then 100,000 more at once, the heaviest case; and what it keeps once the heap's free blocks
    // are returned (the table view lays its rows out at each reading, and the blocks it frees
    // stay with the allocator).
    QWidget principale;
    auto* fenetre = melvorin::bench::ouvrir_suivi_en_marche(principale, carte);
    QCoreApplication::processEvents();
    const auto mesurer = [](const char* quoi, int lectures, long avant) {
        const long apres = melvorin::bench::memoire_ko("VmRSS:");
        std::printf("Fenetre de suivi, %s : +%ld ko pour %d lectures, soit %.0f octets par lecture "
                    "(objectif <= 250 ; un point en prend 16)\n",
                    quoi, apres - avant, lectures, double(apres - avant) * 1024 / lectures);
    };
    long avant = melvorin::bench::memoire_ko("VmRSS:");
    constexpr int lectures_une_a_une = 20000;
    int t = 0;
    for (int i = 0; i < lectures_une_a_une; ++i) {
        ++t;
        fenetre->recevoir_lecture(t, 4.0 - 3.5 * std::exp(-1e-4 * t));
        QCoreApplication::processEvents();
    }
    mesurer("une lecture a la fois", lectures_une_a_une, avant);
    avant = melvorin::bench::memoire_ko("VmRSS:");
    constexpr int lectures_d_un_coup = 100000;
    for (int i = 0; i < lectures_d_un_coup; ++i) {
        ++t;
        fenetre->recevoir_lecture(t, 4.0 - 3.5 * std::exp(-1e-4 * t));
    }
    QCoreApplication::processEvents();
    mesurer("100 000 d'un coup", lectures_d_un_coup, avant);
    malloc_trim(0);
    mesurer("ce qu'elle garde de ces 100 000", lectures_d_un_coup, avant);
    fenetre->arreter();
    return 0;
}
