// A session opened in the conductimetric window as the student opens it, the file read and
// checked, the points taken in, the results computed again, the table and the plot redrawn and
// painted, the recovery file written: a practical of 1,000 points with twelve compared series,
// then one of 100,000 points with the memory the opening took at its peak beside the file's size
// (Linux only). Each opening in a new, empty window. Prints the medians.
#include "experience/seance_mesures.h"
#include "memoire_processus.h"
#include "points_titrage.h"
#include "seance_classe.h"
#include "stockage/fichier_recuperation.h"
#include "stockage/fichier_seance.h"
#include "windows/fenetre_mesures.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace melvorin;

namespace {

double ms_depuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
        .count();
}

double mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

struct Mesure {
    double ms = 0;
    long pic_ko = 0;
};

// One opening in a new window, from the file to the painted window.
Mesure ouvrir_dans_une_fenetre(const ContexteFenetre& contexte, const QString& chemin,
                               std::size_t attendus) {
    auto* fenetre = FenetreMesures::ouvrir_experience(contexte, experience_dosage_conductimetrique);
    QCoreApplication::processEvents();
    bench::remettre_pic_a_zero();
    const long avant_ko = bench::memoire_ko("VmRSS:");
    const auto debut = std::chrono::steady_clock::now();
    auto lu = lire_fichier_seance(chemin);
    const bool ouverte = std::holds_alternative<EtatRecupere>(lu) &&
                         fenetre->reprendre_seance(std::get<EtatRecupere>(lu));
    fenetre->repaint();
    Mesure mesure{ms_depuis(debut), bench::memoire_ko("VmHWM:") - avant_ko};
    if (!ouverte || fenetre->donnees().size() != attendus) {
        std::printf("Séance non ouverte\n");
        std::exit(1);
    }
    fenetre->deleteLater();
    QCoreApplication::processEvents();
    return mesure;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Large blocks always from the system and back to it: the peak is the opening's own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication application(argc, argv);
    QTemporaryDir dossier;
    remplacer_dossier_recuperation(dossier.filePath(QStringLiteral("recuperation")));
    QWidget principale;
    principale.show();
    const ContexteFenetre contexte{&principale, [] { return QString(); }, [](bool) {}};
    const QString chemin = dossier.filePath(QStringLiteral("tp.melvorin"));

    const auto [serie, vue] = bench::seance_classe(40);
    if (ecrire_fichier_seance(chemin,
                              etat_de_seance(experience_dosage_conductimetrique, serie, vue, 1))) {
        return 1;
    }
    std::vector<double> durees;
    for (int essai = 0; essai < 11; ++essai) {
        durees.push_back(ouvrir_dans_une_fenetre(contexte, chemin, 1000).ms);
    }
    std::printf("Fenêtre : séance de 1000 points et 12 séries de 40 points ouverte et peinte en "
                "%.1f ms (objectif <= 20 ms)\n",
                mediane(durees));

    constexpr std::size_t nombre = 100'000;
    SerieMesures grande;
    grande.remplacer(bench::points_titrage(nombre), {});
    if (ecrire_fichier_seance(chemin,
                              etat_de_seance(experience_dosage_conductimetrique, grande, {}, 1))) {
        return 1;
    }
    const double taille = double(QFileInfo(chemin).size());
    durees.clear();
    long pic_ko = 0;
    for (int essai = 0; essai < 5; ++essai) {
        const Mesure mesure = ouvrir_dans_une_fenetre(contexte, chemin, nombre);
        durees.push_back(mesure.ms);
        pic_ko = std::max(pic_ko, mesure.pic_ko);
    }
    std::printf("Fenêtre : séance de %zu points (%.0f octets) ouverte et peinte en %.1f ms "
                "(objectif <= 200 ms), pic de mémoire %.1f Mo, %.2f fois le fichier (objectif <= "
                "3)\n",
                nombre, taille, mediane(durees), double(pic_ko) / 1024,
                double(pic_ko) * 1024 / taille);
    return 0;
}
