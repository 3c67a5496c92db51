// The work of one added point apart from the reading: insertion in order, the table rebuilt, the
// plot redrawn and painted and the recovery file brought up to date, in a calibration window
// already holding N points.
#include "experience/recuperation_serie.h"
#include "stockage/fichier_recuperation.h"
#include "windows/fenetre_mesures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double mediane_ms(melvorin::FenetreMesures& fenetre, std::mt19937& generateur, int essais) {
    std::uniform_real_distribution<double> abscisse(0.0, 0.01);
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        const double x = abscisse(generateur);
        QElapsedTimer chrono;
        chrono.start();
        fenetre.enregistrer_point({x, 137.8 * x});
        // Until the plot and the table have been painted on screen.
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
    // The windows' recovery files in a folder of their own, not the user's.
    QTemporaryDir dossier;
    melvorin::remplacer_dossier_recuperation(dossier.path());
    QWidget principale;
    principale.show();
    const melvorin::ContexteFenetre contexte{&principale, [] { return QString(); }, [](bool) {}};
    std::mt19937 generateur(1);
    std::printf("Points deja presents -> mediane d'un ajout (insertion, tableau, trace peint, "
                "fichier de recuperation)\n");
    const struct {
        int points;
        double objectif_ms;
    } tailles[] = {{100, 20}, {1000, 20}, {10000, 5}, {100000, 16}};
    for (const auto& taille : tailles) {
        auto* fenetre = melvorin::FenetreMesures::ouvrir_fenetre_etalon(contexte);
        QCoreApplication::processEvents();
        std::uniform_real_distribution<double> abscisse(0.0, 0.01);
        // The points taken in as a session opens them: the table, the plot and the recovery file
        // hold them all, as they would after they were read one by one.
        std::vector<double> abscisses(std::size_t(taille.points));
        std::generate(abscisses.begin(), abscisses.end(), [&] { return abscisse(generateur); });
        // In order, so that each is appended at the end.
        std::sort(abscisses.begin(), abscisses.end());
        melvorin::SerieMesures deja;
        for (const double x : abscisses) {
            deja.ajouter({x, 137.8 * x}, false);
        }
        fenetre->reprendre_seance(
            melvorin::etat_de_serie(melvorin::experience_etalonnage, deja, 0));
        const double mediane = mediane_ms(*fenetre, generateur, 21);
        std::printf("%7d points : %8.2f ms (objectif <= %.0f ms)\n", taille.points, mediane,
                    taille.objectif_ms);
        fenetre->deleteLater();
        QCoreApplication::processEvents();
    }

    // The recovery file alone: written whole at 100 points (goal 5 ms), and a point appended to
    // one of 100,000 points.
    melvorin::SerieMesures serie;
    for (int i = 0; i < 100; ++i) {
        serie.ajouter({0.2 * i, 3 + 0.08 * i}, false);
    }
    melvorin::FichierRecuperation recuperation(QStringLiteral("dosage_ph"));
    const auto etat = melvorin::etat_de_serie(melvorin::experience_dosage_ph, serie, 0);
    std::vector<double> durees;
    for (int essai = 0; essai < 21; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        recuperation.ecrire(etat);
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    std::printf("Fichier de recuperation ecrit entier, 100 points : %.2f ms (objectif <= 5 ms)\n",
                durees[durees.size() / 2]);
    melvorin::EtatRecupere grand = etat;
    grand.points.resize(100000, {1.0, 2.0});
    recuperation.ecrire(grand);
    durees.clear();
    for (int essai = 0; essai < 21; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        recuperation.ajouter({0.5 * essai, 3.0}, false, 0);
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    std::printf("Point ajoute au fichier de recuperation de 100 000 points : %.2f ms\n",
                durees[durees.size() / 2]);
    recuperation.supprimer();
    return 0;
}
