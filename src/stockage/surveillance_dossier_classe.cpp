#include "stockage/surveillance_dossier_classe.h"

#include "stockage/lecture_fichier_points.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace melvorin {

// Lives on the surveillance's thread: its timer, its watcher and its reading all run there.
class LecteurDossierClasse : public QObject {
public:
    LecteurDossierClasse(const QString& dossier, const QString& xlabel, const QString& ylabel,
                         const std::string& experience, std::chrono::milliseconds periode,
                         AvisSysteme avis, SurveillanceDossierClasse* destinataire)
        : dossier_(dossier)
        , xlabel_(xlabel)
        , ylabel_(ylabel)
        , experience_(experience)
        , periode_(periode)
        , avis_(avis)
        , destinataire_(destinataire) {}

    // On the thread, once it runs.
    void demarrer() {
        minuterie_ = std::make_unique<QTimer>();
        connect(minuterie_.get(), &QTimer::timeout, this, &LecteurDossierClasse::relever);
        minuterie_->start(periode_);
        // A notice of the system's calls a poll soon, never many at once: a class dropping
        // together sends dozens.
        constexpr std::chrono::milliseconds regroupement{150};
        if (avis_ == AvisSysteme::ignores) {
            relever();
            return;
        }
        rappel_ = std::make_unique<QTimer>();
        rappel_->setSingleShot(true);
        rappel_->setInterval(regroupement);
        connect(rappel_.get(), &QTimer::timeout, this, &LecteurDossierClasse::relever);
        surveillant_ = std::make_unique<QFileSystemWatcher>();
        connect(surveillant_.get(), &QFileSystemWatcher::directoryChanged, rappel_.get(),
                qOverload<>(&QTimer::start));
        relever();
    }
    // On the thread, as it finishes: its timers are stopped where they run.
    void arreter() {
        minuterie_.reset();
        rappel_.reset();
        surveillant_.reset();
    }

private:
    void relever();
    std::vector<EntreeDossier> lister(const QDir& dossier) const;
    LectureFichierClasse lire(const EntreeDossier& entree) const;

    QString dossier_;
    QString xlabel_;
    QString ylabel_;
    std::string experience_;
    std::chrono::milliseconds periode_;
    AvisSysteme avis_;
    SurveillanceDossierClasse* destinataire_;
    DossierClasse etat_;
    std::unique_ptr<QTimer> minuterie_;
    std::unique_ptr<QTimer> rappel_;
    std::unique_ptr<QFileSystemWatcher> surveillant_;
};

std::vector<EntreeDossier> LecteurDossierClasse::lister(const QDir& dossier) const {
    std::vector<EntreeDossier> liste;
    const QFileInfoList infos =
        dossier.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos) {
        const std::string nom = info.fileName().toStdString();
        if (sorte_fichier_classe(nom) == SorteFichierClasse::autre) {
            continue;
        }
        liste.push_back({nom, info.size(),
                         info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch(),
                         info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()});
        if (liste.size() == fichiers_max_dossier_classe) {
            break;
        }
    }
    return liste;
}

LectureFichierClasse LecteurDossierClasse::lire(const EntreeDossier& entree) const {
    const QString chemin = QDir(dossier_).filePath(QString::fromStdString(entree.nom));
    if (sorte_fichier_classe(entree.nom) == SorteFichierClasse::seance) {
        return lire_seance_classe(chemin, experience_);
    }
    return lire_fichier_classe(chemin, xlabel_, ylabel_);
}

void LecteurDossierClasse::relever() {
    const QDir dossier(dossier_);
    if (!dossier.exists()) {
        etat_.noter_inaccessible(QDateTime::currentMSecsSinceEpoch());
    } else {
        // Back after it went away: a watcher forgets a folder that vanished.
        if (surveillant_ && surveillant_->directories().isEmpty()) {
            surveillant_->addPath(dossier_);
        }
        for (const EntreeDossier& entree : etat_.a_lire(lister(dossier))) {
            if (QThread::currentThread()->isInterruptionRequested()) {
                return;
            }
            etat_.noter(entree, lire(entree));
        }
    }
    if (etat_.prendre_changements()) {
        QMetaObject::invokeMethod(
            destinataire_,
            [destinataire = destinataire_, releve = etat_.releve()] {
                emit destinataire->releve_change(releve);
            },
            Qt::QueuedConnection);
    }
}

SurveillanceDossierClasse::SurveillanceDossierClasse(const QString& dossier, const QString& xlabel,
                                                     const QString& ylabel,
                                                     const std::string& experience,
                                                     std::chrono::milliseconds periode,
                                                     AvisSysteme avis, QObject* parent)
    : QObject(parent)
    , dossier_(dossier)
    , fil_(new QThread(this))
    , lecteur_(new LecteurDossierClasse(dossier, xlabel, ylabel, experience, periode, avis, this)) {
    fil_->setObjectName(QStringLiteral("dossier_classe"));
    lecteur_->moveToThread(fil_);
    connect(fil_, &QThread::started, lecteur_, [lecteur = lecteur_] { lecteur->demarrer(); });
    connect(
        fil_, &QThread::finished, lecteur_, [lecteur = lecteur_] { lecteur->arreter(); },
        Qt::DirectConnection);
    fil_->start(QThread::LowPriority);
}

SurveillanceDossierClasse::~SurveillanceDossierClasse() {
    fil_->requestInterruption();
    fil_->quit();
    fil_->wait();
    delete lecteur_;
}

} // namespace melvorin
