// Reading 1,000,000 exported points back, as "Ouvrir des points…" does: the file read whole, its
// text decoded, its records parsed into sorted points. Prints the median time and the memory the
// reading took at its peak beside the file's size (the peak resident size is reset first, Linux
// only).
#include "experience/experience.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "fichiers/lecture_csv.h"
#include "memoire_processus.h"
#include "points_titrage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using melvorin::bench::memoire_ko;
using melvorin::bench::remettre_pic_a_zero;

// A conductimetric titration's file, accented header included.
constexpr std::string_view xlabel = melvorin::experience_dosage_conductimetrique.xlabel;
constexpr std::string_view ylabel = melvorin::experience_dosage_conductimetrique.ylabel;

struct Durees {
    double fichier_ms = 0;
    double texte_ms = 0;
    double points_ms = 0;
};

double ms_depuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
        .count();
}

// The file read whole into a buffer of its size, as the window reads it.
std::size_t lire_le_fichier(const std::string& chemin, Durees& durees) {
    auto debut = std::chrono::steady_clock::now();
    std::ifstream fichier(chemin, std::ios::binary | std::ios::ate);
    std::string octets = melvorin::tampon_de_lecture(std::size_t(fichier.tellg()));
    fichier.seekg(0);
    fichier.read(octets.data(), std::streamsize(octets.size()));
    durees.fichier_ms = ms_depuis(debut);
    debut = std::chrono::steady_clock::now();
    const auto texte = melvorin::texte_du_fichier(std::move(octets), "WINDOWS-1252");
    durees.texte_ms = ms_depuis(debut);
    debut = std::chrono::steady_clock::now();
    const auto points = melvorin::lire_points_csv(std::get<std::string>(texte), xlabel, ylabel);
    durees.points_ms = ms_depuis(debut);
    return std::get<std::vector<melvorin::PointMesure>>(points).size();
}

} // namespace

int main() {
    constexpr std::size_t nombre = 1'000'000;
    const std::string chemin = "/tmp/melvorin-bench-relecture.csv";
    std::size_t taille = 0;
    {
        const std::string octets = std::get<std::string>(
            melvorin::encoder_texte(melvorin::ecrire_enregistrements(
                                        xlabel, ylabel, melvorin::bench::points_titrage(nombre)),
                                    "WINDOWS-1252"));
        std::ofstream(chemin, std::ios::binary) << octets;
        taille = octets.size();
    }
    std::vector<double> durees_ms;
    std::vector<Durees> etapes;
    long pic_ko = 0;
    for (int essai = 0; essai < 5; ++essai) {
        remettre_pic_a_zero();
        const long avant_ko = memoire_ko("VmRSS:");
        const auto debut = std::chrono::steady_clock::now();
        Durees duree;
        const std::size_t lus = lire_le_fichier(chemin, duree);
        durees_ms.push_back(ms_depuis(debut));
        etapes.push_back(duree);
        pic_ko = std::max(pic_ko, memoire_ko("VmHWM:") - avant_ko);
        if (lus != nombre) {
            std::printf("Relecture incomplète : %zu points sur %zu\n", lus, nombre);
            return 1;
        }
    }
    std::remove(chemin.c_str());
    const Durees mediane = etapes[std::size_t(
        std::distance(durees_ms.begin(), std::find(durees_ms.begin(), durees_ms.end(), [&] {
                          std::vector<double> triees = durees_ms;
                          std::sort(triees.begin(), triees.end());
                          return triees[triees.size() / 2];
                      }())))];
    std::sort(durees_ms.begin(), durees_ms.end());
    std::printf("Relecture de %zu points (%zu octets) : %.1f ms (objectif <= 300 ms), "
                "pic de mémoire %.1f Mo, %.2f fois le fichier (objectif <= 3)\n",
                nombre, taille, durees_ms[durees_ms.size() / 2], double(pic_ko) / 1024,
                double(pic_ko) * 1024 / double(taille));
    std::printf("  dont lecture du fichier %.1f ms, texte %.1f ms, points %.1f ms\n",
                mediane.fichier_ms, mediane.texte_ms, mediane.points_ms);
    return 0;
}
