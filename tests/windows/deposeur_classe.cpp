// A pair's computer dropping its file in the class's folder, for the tests that run several at
// once: the export's CSV of `points` points written through the program's safe whole-file write,
// a line at a time with `pause` ms between lines (a slow share), so that a test can kill it
// mid-write. Each point is (k, graine + k/1000), so that a test knows every value of a whole file.
//   deposeur_classe <dossier> <nom> <points> <pause_ms> <graine>
#include "experience/experience.h"
#include "fichiers/enregistrements_csv.h"
#include "stockage/ecriture_fichier.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cstdio>

using namespace melvorin;

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6) {
        std::fprintf(stderr, "deposeur_classe <dossier> <nom> <points> <pause_ms> <graine>\n");
        return 2;
    }
    const QString chemin = QDir(arguments[1]).filePath(arguments[2]);
    const int nombre = arguments[3].toInt();
    const int pause_ms = arguments[4].toInt();
    const double graine = arguments[5].toDouble();
    std::vector<PointMesure> points;
    for (int k = 0; k < nombre; ++k) {
        points.push_back({double(k), graine + k / 1000.0});
    }
    const Experience& experience = experience_dosage_ph;
    const std::string texte = ecrire_enregistrements(experience.xlabel, experience.ylabel, points);
    EcritureFichierEntier ecriture(chemin);
    if (const auto echec = ecriture.ouvrir()) {
        std::fprintf(stderr, "%s\n", qPrintable(*echec));
        return 1;
    }
    // Ready: the test may kill it from now on.
    std::printf("ouvert\n");
    std::fflush(stdout);
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size() - 1) + 1;
        ecriture.ecrire(std::string_view(texte).substr(debut, fin - debut));
        debut = fin;
        if (pause_ms > 0) {
            QThread::msleep(unsigned(pause_ms));
        }
    }
    if (const auto echec = ecriture.terminer()) {
        std::fprintf(stderr, "%s\n", qPrintable(*echec));
        return 1;
    }
    return 0;
}
