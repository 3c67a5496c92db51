// The export of 1,000,000 points (records, encoding, the safe write of the whole file) and the
// fit of the calibration line on 1,000,000 points.
#include "analyse/regression.h"
#include "experience/experience.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "points_titrage.h"
#include "stockage/ecriture_fichier.h"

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
    qint64 taille = 0;
    // Where the time goes: the records, their encoding, the safe write of the file.
    std::vector<double> enregistrements_ms, encodage_ms, ecriture_ms;
    const double export_ms = mediane_ms(5, [&] {
        QElapsedTimer etape;
        etape.start();
        std::string texte = melvorin::ecrire_enregistrements(
            melvorin::experience_dosage_conductimetrique.xlabel,
            melvorin::experience_dosage_conductimetrique.ylabel, donnees);
        enregistrements_ms.push_back(double(etape.nsecsElapsed()) / 1e6);
        etape.restart();
        const auto encode = melvorin::encoder_texte(std::move(texte), "WINDOWS-1252");
        encodage_ms.push_back(double(etape.nsecsElapsed()) / 1e6);
        etape.restart();
        const std::string& octets = std::get<std::string>(encode);
        melvorin::ecrire_fichier_entier(
            chemin, QByteArray::fromRawData(octets.data(), qsizetype(octets.size())));
        ecriture_ms.push_back(double(etape.nsecsElapsed()) / 1e6);
        taille = qint64(octets.size());
    });
    QFile::remove(chemin);
    const auto mediane = [](std::vector<double> valeurs) {
        std::sort(valeurs.begin(), valeurs.end());
        return valeurs[valeurs.size() / 2];
    };
    std::printf("Export de %zu points (%lld octets, Windows-1252) : %.1f ms (objectif <= 200 ms)\n"
                "  dont enregistrements %.1f ms, encodage %.1f ms, écriture %.1f ms\n",
                nombre, static_cast<long long>(taille), export_ms, mediane(enregistrements_ms),
                mediane(encodage_ms), mediane(ecriture_ms));

    double K = 0;
    const double ajustement_ms =
        mediane_ms(5, [&] { K = melvorin::regression_origine(donnees).K; });
    std::printf("Regression sur %zu points : %.2f ms (K = %.6f)\n", nombre, ajustement_ms, K);
    return 0;
}
