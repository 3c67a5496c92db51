// The kinetics window receiving one reading with N already there: its value on the scale, the
// series, the table's new row, the point added to the plot, and what they invalidated painted.
// Goals: 2 ms at 10,000 readings, 5 ms at 100,000.
#include "suivi_en_marche.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double tension_a(double t) {
    return 4.0 + (0.5 - 4.0) * std::exp(-1e-3 * t);
}

// The median of `essais` readings received, each painted before the next.
double mediane_ms(melvorin::FenetreSuiviTemporel& fenetre, double& t, int essais) {
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        t += 1.0;
        QElapsedTimer chrono;
        chrono.start();
        fenetre.recevoir_lecture(t, tension_a(t));
        // What the reading invalidated, painted as the event loop would: the new point's
        // surroundings, the table's new row, the labels.
        QCoreApplication::processEvents();
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    return durees[durees.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QWidget principale;
    principale.show();
    melvorin::test::CarteSimulee carte(melvorin::test::repondant("1.21\r\n"));
    std::printf("Lectures deja presentes -> mediane d'une lecture recue (serie, tableau, trace "
                "peint)\n");
    const struct {
        int lectures;
        double objectif_ms;
    } tailles[] = {{1000, 2}, {10000, 2}, {100000, 5}};
    for (const auto& taille : tailles) {
        auto* fenetre = melvorin::bench::ouvrir_suivi_en_marche(principale, carte);
        QCoreApplication::processEvents();
        double t = 1;
        for (int i = 0; i < taille.lectures; ++i) {
            t += 1.0;
            fenetre->recevoir_lecture(t, tension_a(t));
        }
        QCoreApplication::processEvents();
        const double mediane = mediane_ms(*fenetre, t, 21);
        std::printf("%7d lectures : %8.2f ms (objectif <= %.0f ms)\n", taille.lectures, mediane,
                    taille.objectif_ms);
        fenetre->arreter();
        fenetre->deleteLater();
        QCoreApplication::processEvents();
    }
    return 0;
}
