// The export of 1,000,000 points as the window makes it (the header encoded, the records written a
// piece at a time through the safe write of the whole file), the records alone, and the fit of
// the calibration line on 1,000,000 points. Compare with ../shared/peers/py_csv_export.py run
// beside it.
#include "analyse/regression.h"
#include "experience/experience.h"
#include "fichiers/enregistrements_csv.h"
#include "points_titrage.h"
#include "stockage/export_points.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename Action> double mediane_ms(int essais, Action action) {
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        action();
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    return durees[durees.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    constexpr std::size_t nombre = 1'000'000;
    const std::vector<melvorin::PointMesure> donnees = melvorin::bench::points_titrage(nombre);
    const QString chemin = QDir::temp().filePath(QStringLiteral("melvorin-bench-export.csv"));
    const auto& experience = melvorin::experience_dosage_conductimetrique;
    const double export_ms = mediane_ms(5, [&] {
        melvorin::exporter_points(chemin, experience.xlabel, experience.ylabel, donnees,
                                  "WINDOWS-1252");
    });
    const qint64 taille = QFile(chemin).size();
    QFile::remove(chemin);
    std::size_t octets = 0;
    const double enregistrements_ms = mediane_ms(5, [&] {
        octets = 0;
        melvorin::ecrire_enregistrements_par_tranches(donnees, "WINDOWS-1252",
                                                      [&octets](std::string_view tranche) {
                                                          octets += tranche.size();
                                                          return true;
                                                      });
    });
    std::printf("Export de %zu points (%lld octets, Windows-1252) : %.1f ms (objectif <= 200 ms)\n"
                "  dont enregistrements %.1f ms (%zu octets, %.1f ns par nombre)\n",
                nombre, static_cast<long long>(taille), export_ms, enregistrements_ms, octets,
                enregistrements_ms * 1e6 / double(2 * nombre));

    double K = 0;
    const double ajustement_ms =
        mediane_ms(5, [&] { K = melvorin::regression_origine(donnees).K; });
    std::printf("Regression sur %zu points : %.2f ms (K = %.6f)\n", nombre, ajustement_ms, K);
    return 0;
}
