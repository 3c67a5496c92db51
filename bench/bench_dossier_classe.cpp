// Following the class's folder, at its slowest cost:
//  - 40 pairs' files dropped at once, each renamed into place: the time from the last rename until
//    the follower hands over all 40, read (goal: within 3 s);
//  - the processor time of following a folder of 40 files at the default poll, a pair dropping
//    again every 10 s (goal: under 1 % of a core);
//  - an hour of polls simulated with a 1 ms poll, a pair dropping again every minute's worth of
//    polls: the resident memory at each quarter (goal: flat).
//
//     bench_dossier_classe [seconds at the default poll]   (60 by default)
#include "analyse/chimie.h"
#include "experience/experience.h"
#include "fichiers/enregistrements_csv.h"
#include "memoire_processus.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/surveillance_dossier_classe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <variant>

using namespace melvorin;

namespace {

constexpr int fichiers_classe = 40;

double temps_processeur_s() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto secondes = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secondes(usage.ru_utime) + secondes(usage.ru_stime);
}

QByteArray export_binome(unsigned graine) {
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    const auto points = test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.5), [&](double v) { return test::ph(titrage, v); }, 0.02,
        0, graine);
    return QByteArray::fromStdString(
        ecrire_enregistrements(experience_dosage_ph.xlabel, experience_dosage_ph.ylabel, points));
}

void deposer(const QString& dossier, int binome, unsigned graine) {
    ecrire_fichier_entier(
        QDir(dossier).filePath(QStringLiteral("Binôme %1 - Dosage pHmétrique - AB%2.csv")
                                   .arg(binome)
                                   .arg(binome + 10)),
        export_binome(graine));
}

std::size_t fichiers_lus(const ReleveDossierClasse& releve) {
    return std::size_t(std::count_if(
        releve.fichiers.begin(), releve.fichiers.end(), [](const FichierSuivi& fichier) {
            return std::holds_alternative<std::vector<PointMesure>>(fichier.lecture);
        }));
}

SurveillanceDossierClasse* suivre(const QString& dossier, std::chrono::milliseconds periode,
                                  AvisSysteme avis = AvisSysteme::ecoutes) {
    return new SurveillanceDossierClasse(
        dossier, QString::fromUtf8(experience_dosage_ph.xlabel.data()),
        QString::fromUtf8(experience_dosage_ph.ylabel.data()),
        std::string(experience_dosage_ph.identifiant), periode, avis);
}

// The time from the last of 40 renames until all 40 are handed over, in ms; `avis`: whether the
// system's notices call a poll sooner, as a network share's may not.
double quarante_depots(AvisSysteme avis) {
    QTemporaryDir dossier;
    std::unique_ptr<SurveillanceDossierClasse> surveillance(
        suivre(dossier.path(), periode_dossier_classe, avis));
    QElapsedTimer chrono;
    double duree_ms = -1;
    QEventLoop boucle;
    QObject::connect(surveillance.get(), &SurveillanceDossierClasse::releve_change,
                     [&](const ReleveDossierClasse& releve) {
                         if (fichiers_lus(releve) == fichiers_classe && duree_ms < 0) {
                             duree_ms = double(chrono.nsecsElapsed()) / 1e6;
                             boucle.quit();
                         }
                     });
    // Let the first, empty listing pass, then the class drops.
    QTimer::singleShot(1500, [&] {
        for (int i = 1; i <= fichiers_classe; ++i) {
            deposer(dossier.path(), i, unsigned(i));
        }
        chrono.start();
    });
    QTimer::singleShot(30000, &boucle, &QEventLoop::quit);
    boucle.exec();
    return duree_ms;
}

// A pair dropping again every `periode_ms`, each time another, with new readings.
std::unique_ptr<QTimer> redeposer_toutes_les(const QString& dossier, int periode_ms,
                                             unsigned graine) {
    auto depots = std::make_unique<QTimer>();
    QObject::connect(depots.get(), &QTimer::timeout, [dossier, graine]() mutable {
        deposer(dossier, int(graine % fichiers_classe) + 1, graine);
        ++graine;
    });
    depots->start(periode_ms);
    return depots;
}

void attendre(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

} // namespace

// A folder of 40 hostile files, ten of each: binary (1 MB), far larger than any points file
// (1 GB, sparse), UTF-16 that is no text (1 MB), and exports cut mid-line. The time until the
// follower has looked at them all, and the peak resident memory it took, in ms and kB.
std::pair<double, long> dossier_hostile() {
    QTemporaryDir dossier;
    QByteArray binaire(1 << 20, '\0');
    for (int i = 0; i < binaire.size(); ++i) {
        binaire[i] = char((i * 7919 + 13) % 256);
    }
    QByteArray utf16("\xFF\xFE", 2);
    utf16 += binaire;
    const std::string entier = export_binome(7).toStdString();
    const QByteArray coupe = QByteArray::fromStdString(entier.substr(0, entier.size() / 2));
    for (int i = 0; i < 10; ++i) {
        const auto chemin = [&](const char* sorte) {
            return QDir(dossier.path()).filePath(QStringLiteral("%1 %2.csv").arg(sorte).arg(i));
        };
        ecrire_fichier_entier(chemin("binaire"), binaire);
        ecrire_fichier_entier(chemin("utf16"), utf16);
        ecrire_fichier_entier(chemin("coupe"), coupe);
        QFile enorme(chemin("enorme"));
        if (enorme.open(QIODevice::WriteOnly)) {
            enorme.resize(qint64(1) << 30);
        }
    }
    bench::remettre_pic_a_zero();
    const long avant = bench::memoire_ko("VmHWM:");
    QElapsedTimer chrono;
    chrono.start();
    double duree_ms = -1;
    QEventLoop boucle;
    std::unique_ptr<SurveillanceDossierClasse> surveillance(
        suivre(dossier.path(), periode_dossier_classe));
    QObject::connect(surveillance.get(), &SurveillanceDossierClasse::releve_change,
                     [&](const ReleveDossierClasse& releve) {
                         if (releve.fichiers.size() == 40 && duree_ms < 0) {
                             duree_ms = double(chrono.nsecsElapsed()) / 1e6;
                             boucle.quit();
                         }
                     });
    QTimer::singleShot(30000, &boucle, &QEventLoop::quit);
    boucle.exec();
    return {duree_ms, bench::memoire_ko("VmHWM:") - avant};
}

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int duree_s = argc > 1 ? std::atoi(argv[1]) : 60;

    for (const AvisSysteme avis : {AvisSysteme::ecoutes, AvisSysteme::ignores}) {
        std::vector<double> durees;
        for (int essai = 0; essai < 5; ++essai) {
            durees.push_back(quarante_depots(avis));
        }
        std::sort(durees.begin(), durees.end());
        std::printf("40 fichiers déposés à la fois, tous lus après (%s) : médiane %.0f ms, pire "
                    "%.0f ms (objectif : 3000 ms)\n",
                    avis == AvisSysteme::ecoutes ? "avis du système écoutés"
                                                 : "sans avis, comme un partage réseau",
                    durees[2], durees[4]);
    }
    const auto [duree_hostile, memoire_hostile] = dossier_hostile();
    std::printf("40 fichiers hostiles (binaires, de 1 Go, UTF-16 sans texte, coupés) : tous "
                "listés après %.0f ms, %ld ko de pic en plus\n\n",
                duree_hostile, memoire_hostile);

    QTemporaryDir dossier;
    for (int i = 1; i <= fichiers_classe; ++i) {
        deposer(dossier.path(), i, unsigned(i));
    }
    {
        std::unique_ptr<SurveillanceDossierClasse> surveillance(
            suivre(dossier.path(), periode_dossier_classe));
        attendre(2000); // the first reading of the 40 files
        const auto depots = redeposer_toutes_les(dossier.path(), 10000, 100);
        const double debut = temps_processeur_s();
        QElapsedTimer murale;
        murale.start();
        attendre(duree_s * 1000);
        const double cpu = temps_processeur_s() - debut;
        const double mur = double(murale.nsecsElapsed()) / 1e9;
        std::printf(
            "%d s à la période par défaut (%lld ms), 40 fichiers, un dépôt toutes les 10 s :"
            " %.3f s de processeur, %.3f %% d'un cœur (objectif : < 1 %%)\n\n",
            duree_s, static_cast<long long>(periode_dossier_classe.count()), cpu, 100 * cpu / mur);
    }
    {
        // An hour at one poll a second: 3600 polls, here one a millisecond (RELEVES=36000 for ten
        // hours).
        const int polls = qEnvironmentVariableIntValue("RELEVES") > 0
                              ? qEnvironmentVariableIntValue("RELEVES")
                              : 3600;
        std::unique_ptr<SurveillanceDossierClasse> surveillance(
            suivre(dossier.path(), std::chrono::milliseconds(1)));
        const auto depots = redeposer_toutes_les(dossier.path(), 60, 1000);
        const double debut = temps_processeur_s();
        for (int quart = 0; quart <= 4; ++quart) {
            std::printf("heure simulée, %d/4 : %ld ko résidents\n", quart,
                        bench::memoire_ko("VmRSS:"));
            if (quart < 4) {
                attendre(polls / 4);
            }
        }
        const double cpu = temps_processeur_s() - debut;
        std::printf("processeur pour %d relevés et %d dépôts : %.3f s, soit %.3f %% d'un cœur "
                    "à un relevé par seconde\n",
                    polls, polls / 60, cpu, 100 * cpu / polls);
    }
    return 0;
}
