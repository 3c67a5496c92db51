#include "stockage/fichier_recuperation.h"

#include "stockage/ecriture_etat.h"
#include "stockage/ecriture_fichier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace melvorin {
namespace {

QString dossier_remplace;

constexpr const char* extension = ".melvorin-recuperation";
constexpr QLatin1StringView suffixe_verrou(".verrou"); // beside each file: its lock

QString chemin_verrou(const QString& chemin) {
    return chemin + suffixe_verrou;
}

// A window that closed no change before its program was killed wrote no file, only its lock: a
// lock that no running program holds, with no file beside it, is removed.
void retirer_verrous_orphelins(const QDir& dossier) {
    const QStringList verrous =
        dossier.entryList({QStringLiteral("*") + QLatin1String(extension) + suffixe_verrou},
                          QDir::Files | QDir::Hidden);
    for (const QString& nom : verrous) {
        const QString chemin = dossier.filePath(nom);
        const QString fichier = chemin.chopped(suffixe_verrou.size());
        if (QFileInfo::exists(fichier)) {
            continue; // offered back, with its lock, below
        }
        QLockFile verrou(chemin);
        verrou.setStaleLockTime(0);
        if (verrou.tryLock(0)) {
            verrou.unlock(); // removes it
        }
    }
}

} // namespace

QString dossier_recuperation() {
    if (!dossier_remplace.isEmpty()) {
        return dossier_remplace;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recuperation"));
}

void remplacer_dossier_recuperation(const QString& dossier) {
    dossier_remplace = dossier;
}

FichierRecuperation::FichierRecuperation(const QString& experience) {
    QDir().mkpath(dossier_recuperation());
    // The process number and the moment: a program started after a crash may get the crashed
    // one's process number again (after a reboot, on Windows), and must not take its file.
    chemin_ = QDir(dossier_recuperation())
                  .filePath(experience + QLatin1Char('-') +
                            QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                            QString::number(QDateTime::currentMSecsSinceEpoch()) +
                            QLatin1String(extension));
    verrou_ = std::make_unique<QLockFile>(chemin_verrou(chemin_));
    verrou_->setStaleLockTime(0);
    verrou_->tryLock(0);
}

FichierRecuperation::~FichierRecuperation() {
    verrou_->unlock();
}

std::optional<QString> FichierRecuperation::ecrire(const EtatRecupere& etat) {
    std::optional<QString> echec = ecrire_etat_entier(chemin_, etat);
    points_ecrits_ = echec ? std::nullopt : std::optional(etat.points.size());
    return echec;
}

std::optional<QString> FichierRecuperation::ajouter(PointMesure point, bool saturee,
                                                    std::int64_t horodatage, bool non_stabilisee) {
    const std::size_t avant = points_ecrits_.value_or(0);
    points_ecrits_.reset(); // known again only once the block is on the disk
    const QByteArray bloc = QByteArray::fromStdString(
        ecrire_ajout_recuperation(point, saturee, horodatage, avant, non_stabilisee));
    if (std::optional<QString> echec = ajouter_au_fichier(chemin_, bloc)) {
        return echec;
    }
    points_ecrits_ = avant + 1;
    return std::nullopt;
}

void FichierRecuperation::supprimer() {
    QFile::remove(chemin_);
    points_ecrits_.reset();
}

std::vector<RecuperationLaissee> recuperations_laissees(const QString& experience) {
    const QDir dossier(dossier_recuperation());
    retirer_verrous_orphelins(dossier);
    const QStringList noms = dossier.entryList(
        {experience + QStringLiteral("-*") + QLatin1String(extension)}, QDir::Files, QDir::Time);
    std::vector<RecuperationLaissee> laissees;
    for (const QString& nom : noms) {
        const QString chemin = dossier.filePath(nom);
        // A lock held is a window still running, in this program or another.
        QLockFile verrou(chemin_verrou(chemin));
        verrou.setStaleLockTime(0);
        if (!verrou.tryLock(0)) {
            continue;
        }
        verrou.unlock();
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly)) {
            laissees.push_back({chemin, RecuperationIllisible{"il ne peut pas être lu."}});
            continue;
        }
        const QByteArray octets = fichier.readAll();
        laissees.push_back({chemin, lire_recuperation(std::string_view(
                                        octets.constData(), std::size_t(octets.size())))});
    }
    return laissees;
}

QString mettre_de_cote(const QString& chemin) {
    const QString nouveau =
        chemin + QStringLiteral(".endommage-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile::rename(chemin, nouveau);
    return nouveau;
}

} // namespace melvorin
