// The session file's speed: a practical of 1,000 points with twelve of the class's series compared
// (1,000 points each) saved and opened again, each as the window does it (the state gathered and
// written through the safe whole-file write; the file read, checked and restored into a series,
// its equivalence found again); then a session of 100,000 points opened again, with the memory
// the opening took at its peak beside the file's size (the peak resident size is reset first,
// Linux only). Prints the medians.
#include "experience/seance_mesures.h"
#include "memoire_processus.h"
#include "points_titrage.h"
#include "seance_classe.h"
#include "stockage/fichier_seance.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

using namespace melvorin;

namespace {

using bench::memoire_ko;
using bench::remettre_pic_a_zero;

const Experience& experience = experience_dosage_conductimetrique;

double ms_depuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
        .count();
}

double mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

SerieMesures serie_de(std::size_t nombre) {
    SerieMesures serie;
    serie.remplacer(bench::points_titrage(nombre), {});
    return serie;
}

// Opened as the window opens it: read, checked, restored, its results computed again.
std::size_t rouvrir(const QString& chemin) {
    auto lu = lire_fichier_seance(chemin);
    if (const auto* echec = std::get_if<QString>(&lu)) {
        std::printf("Séance refusée : %s\n", qPrintable(*echec));
        return 0;
    }
    SerieMesures serie;
    restaurer_seance(experience, serie, std::get<EtatRecupere>(lu));
    return serie.donnees().size();
}

} // namespace

int main() {
    // Large blocks always from the system and back to it when freed: the peak measured is what
    // the opening itself takes, not memory the allocator kept from the writing before it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tp.melvorin"));
    {
        const auto [serie, vue] = bench::seance_classe(1000);
        std::vector<double> enregistrements;
        std::vector<double> ouvertures;
        for (int essai = 0; essai < 21; ++essai) {
            auto debut = std::chrono::steady_clock::now();
            if (ecrire_fichier_seance(chemin, etat_de_seance(experience, serie, vue, 1765809120))) {
                std::printf("Séance non écrite\n");
                return 1;
            }
            enregistrements.push_back(ms_depuis(debut));
            debut = std::chrono::steady_clock::now();
            if (rouvrir(chemin) != 1000) {
                return 1;
            }
            ouvertures.push_back(ms_depuis(debut));
        }
        std::printf("Séance de 1000 points et 12 séries comparées (%lld octets) : enregistrée en "
                    "%.2f ms, rouverte en %.2f ms (objectif <= 20 ms chacune)\n",
                    QFileInfo(chemin).size(), mediane(enregistrements), mediane(ouvertures));
    }
    constexpr std::size_t nombre = 100'000;
    if (ecrire_fichier_seance(chemin, etat_de_seance(experience, serie_de(nombre), {}, 1))) {
        return 1;
    }
    const double taille = double(QFileInfo(chemin).size());
    std::vector<double> ouvertures;
    long pic_ko = 0;
    for (int essai = 0; essai < 7; ++essai) {
        remettre_pic_a_zero();
        const long avant_ko = memoire_ko("VmRSS:");
        const auto debut = std::chrono::steady_clock::now();
        if (rouvrir(chemin) != nombre) {
            return 1;
        }
        ouvertures.push_back(ms_depuis(debut));
        pic_ko = std::max(pic_ko, memoire_ko("VmHWM:") - avant_ko);
    }
    std::printf("Séance de %zu points (%.0f octets) rouverte en %.1f ms (objectif <= 200 ms), pic "
                "de mémoire %.1f Mo, %.2f fois le fichier (objectif <= 3)\n",
                nombre, taille, mediane(ouvertures), double(pic_ko) / 1024,
                double(pic_ko) * 1024 / taille);
    return 0;
}
