// The class's results: 30 exported files of 40 points read from the disk and analysed by the pH
// window's method, as "Comparer avec d'autres fichiers…" does before drawing. Goal: under 1 s.
#include "analyse/chimie.h"
#include "experience/comparaison_classe.h"
#include "fichiers/enregistrements_csv.h"
#include "stockage/lecture_fichier_points.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <variant>

using namespace melvorin;

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dossier;
    const Experience& experience = experience_dosage_ph;
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    QStringList chemins;
    for (unsigned i = 0; i < 30; ++i) {
        // 40 readings: every 0.5 mL from 0 to 19.5 mL.
        std::vector<double> volumes;
        for (int k = 0; k < 40; ++k) {
            volumes.push_back(0.5 * k);
        }
        const auto points = test::releves(
            volumes, [&](double v) { return test::ph(titrage, v); }, 0.02, 0, i + 1);
        const QString chemin = dossier.filePath(QStringLiteral("binome-%1.csv").arg(i + 1));
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly)) {
            return 1;
        }
        fichier.write(QByteArray::fromStdString(
            ecrire_enregistrements(experience.xlabel, experience.ylabel, points)));
        chemins.append(chemin);
    }
    const QString xlabel = QString::fromUtf8(experience.xlabel.data());
    const QString ylabel = QString::fromUtf8(experience.ylabel.data());
    std::vector<double> durees;
    std::size_t trouves = 0;
    for (int essai = 0; essai < 7; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        std::vector<SerieNommee> autres;
        for (const QString& chemin : chemins) {
            auto lecture = lire_fichier_points(chemin, xlabel, ylabel);
            if (auto* points = std::get_if<std::vector<PointMesure>>(&lecture)) {
                autres.push_back({chemin.toStdString(), std::move(*points)});
            }
        }
        const TableauClasse tableau = tableau_classe(experience, {"fenêtre", {}}, autres, {});
        trouves = tableau.statistiques ? tableau.statistiques->n : 0;
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    std::printf("30 fichiers de 40 points lus et analysés : %.2f ms (objectif < 1000 ms), "
                "%zu résultats\n",
                durees[durees.size() / 2], trouves);
    return 0;
}
