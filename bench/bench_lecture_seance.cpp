// The session reader against the largest files it may be given: for each kind of line, a file just
// under the 100 MiB limit made of nothing else, in the writer's own form with a right checksum.
// Prints for each whether the reader took it, the time, and the memory the reading took at its
// peak beside the file's size (objective: at most 3 times; the peak resident size is reset first,
// Linux only). Then a recovery file of 100,000 appended points, each put in front of the others,
// read back: the appended blocks merged, not each inserted.
#include "fichiers/recuperation.h"
#include "fichiers/somme_controle.h"
#include "memoire_processus.h"
#include "stockage/fichier_seance.h"

#include <QFile>
#include <QTemporaryDir>

#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <string>

using namespace melvorin;

namespace {

using bench::memoire_ko;
using bench::remettre_pic_a_zero;

constexpr std::size_t taille_visee = 99 * 1024 * 1024;

double ms_depuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
        .count();
}

std::string bits(double valeur) {
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(valeur)));
    return texte;
}

// A version 4 session: its header, `corps` repeated (given its rank) up to the size aimed at,
// then `fin` lines, the count and the checksum.
std::string seance(const std::function<std::string(std::size_t)>& ligne, std::size_t nombre_points,
                   const std::string& avant_fin = {}) {
    std::string texte =
        "melvorin-seance 4\nexperience dosage_ph\nhorodatage 1\ncalibre calibre_2\n";
    for (std::size_t rang = 0; texte.size() < taille_visee; ++rang) {
        texte += ligne(rang);
    }
    texte += avant_fin + "fin " + std::to_string(nombre_points) + "\n";
    char controle[32];
    std::snprintf(controle, sizeof controle, "controle %08x\n", somme_controle(texte));
    return texte + controle;
}

std::size_t compter(const std::string& texte, std::string_view cle) {
    std::size_t nombre = 0;
    for (std::size_t place = texte.find(cle); place != std::string::npos;
         place = texte.find(cle, place + 1)) {
        ++nombre;
    }
    return nombre;
}

void mesurer(const QString& chemin, const char* nom, const std::string& texte) {
    {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) ||
            fichier.write(texte.data(), qint64(texte.size())) != qint64(texte.size())) {
            std::printf("%s : fichier non écrit\n", nom);
            return;
        }
    }
    remettre_pic_a_zero();
    const long avant_ko = memoire_ko("VmRSS:");
    const auto debut = std::chrono::steady_clock::now();
    auto lu = lire_fichier_seance(chemin);
    const double duree = ms_depuis(debut);
    const long pic_ko = memoire_ko("VmHWM:") - avant_ko;
    const auto* refus = std::get_if<QString>(&lu);
    std::printf("%-34s %6.1f Mo  %-8s %7.0f ms  pic %7.1f Mo, %.2f fois le fichier%s%s\n", nom,
                double(texte.size()) / 1e6, refus ? "refusé" : "lu", duree, double(pic_ko) / 1024,
                double(pic_ko) * 1024 / double(texte.size()), refus ? " : " : "",
                refus ? qPrintable(*refus) : "");
}

void fichiers_hostiles(const QString& chemin) {
    const auto point = [](std::string_view cle) {
        return [cle](std::size_t rang) {
            return std::string(cle) + " " + bits(double(rang)) + " " + bits(7.0) + "\n";
        };
    };
    mesurer(chemin, "textes vides",
            seance([](std::size_t) { return std::string("texte t \n"); }, 0));
    mesurer(chemin, "résultats vides",
            seance([](std::size_t) { return std::string("affichage r\n"); }, 0));
    mesurer(chemin, "séries comparées vides",
            seance([](std::size_t) { return std::string("comparee 0 c\nnom c\n"); }, 0));
    {
        const std::string texte = seance(point("point"), 0);
        mesurer(chemin, "points", seance(point("point"), compter(texte, "\npoint ")));
    }
    mesurer(chemin, "lectures saturées", seance(point("saturee"), 0));
    {
        std::string texte = seance(point("point_compare"), 0);
        const std::size_t nombre = compter(texte, "\npoint_compare ");
        const std::size_t debut = texte.find("\npoint_compare ") + 1;
        texte.insert(debut, "comparee " + std::to_string(nombre) + " c\nnom c\n");
        texte.resize(texte.rfind("fin "));
        texte += "fin 0\n";
        char controle[32];
        std::snprintf(controle, sizeof controle, "controle %08x\n", somme_controle(texte));
        mesurer(chemin, "une série comparée", texte + controle);
    }
    {
        std::string ligne = "affichage r";
        while (ligne.size() < taille_visee) {
            ligne += " " + bits(1.5);
        }
        mesurer(chemin, "un résultat d'autant de nombres",
                seance([&ligne](std::size_t rang) { return rang == 0 ? ligne + "\n" : ""; }, 0));
    }
    {
        std::string ligne = "texte t ";
        while (ligne.size() < taille_visee) {
            ligne += "éthanoïque ";
        }
        mesurer(chemin, "un texte d'autant de lettres",
                seance([&ligne](std::size_t rang) { return rang == 0 ? ligne + "\n" : ""; }, 0));
    }
}

// 100,000 points appended one by one, each before all the others (a titration typed from its
// end), to a file of none.
void blocs_ajoutes() {
    constexpr std::size_t nombre = 100'000;
    EtatRecupere etat;
    etat.experience = "dosage_ph";
    etat.calibre = "calibre_2";
    std::string texte = ecrire_recuperation(etat);
    for (std::size_t i = 0; i < nombre; ++i) {
        texte += ecrire_ajout_recuperation({double(nombre - i), 7.0}, false, 1, i);
    }
    const auto debut = std::chrono::steady_clock::now();
    const auto lu = lire_recuperation(texte);
    const double duree = ms_depuis(debut);
    const auto* relu = std::get_if<EtatRecupere>(&lu);
    std::printf("Récupération de %zu points ajoutés chacun en tête (%.1f Mo) relue en %.0f ms%s\n",
                nombre, double(texte.size()) / 1e6, duree,
                relu && relu->points.size() == nombre && relu->points.front().abscisse == 1.0
                    ? ""
                    : " : MAUVAIS RÉSULTAT");
}

} // namespace

int main() {
    // Large blocks from the system and back to it when freed: the peak measured is the reading's.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QTemporaryDir dossier;
    fichiers_hostiles(dossier.filePath(QStringLiteral("hostile.melvorin")));
    blocs_ajoutes();
    return 0;
}
