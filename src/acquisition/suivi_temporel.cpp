#include "acquisition/suivi_temporel.h"

#include "instrument/decodage_reponse.h"
#include "instrument/session_carte.h"
#include "ui/texte_qt.h"

#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace melvorin {
namespace {

// The threads of runs whose window has gone before their last reply came back: each ends within
// the reply's time limit, and the program waits for them when it ends.
class FilsOrphelins {
public:
    ~FilsOrphelins() {
        for (const std::unique_ptr<QThread>& fil : fils_) {
            fil->wait();
        }
    }
    void garder(std::unique_ptr<QThread> fil) {
        std::lock_guard verrou(verrou_);
        fils_.push_back(std::move(fil));
    }

private:
    std::mutex verrou_;
    std::vector<std::unique_ptr<QThread>> fils_;
};

FilsOrphelins& fils_orphelins() {
    static FilsOrphelins fils;
    return fils;
}

} // namespace

// What the interface thread and the run's thread share: the stop, and the object the thread's
// news go to, which the interface clears when it deletes that object.
struct PartageSuivi {
    std::mutex verrou;
    std::condition_variable reveil;
    bool arret = false;
    SuiviTemporel* destinataire = nullptr;
    // A Qt thread, so that the serial port it opens may use Qt's notifiers.
    std::unique_ptr<QThread> fil;

    // Runs `nouvelle(objet)` in the interface thread, on the object if it still exists then.
    template <typename Nouvelle> void envoyer(Nouvelle nouvelle) {
        std::lock_guard garde(verrou);
        if (destinataire) {
            QMetaObject::invokeMethod(
                destinataire, [cible = destinataire, nouvelle] { nouvelle(cible); },
                Qt::QueuedConnection);
        }
    }
    // Waits until `instant` unless asked to stop; true when asked.
    bool attendre(SuiviTemporel::Horloge::time_point instant) {
        std::unique_lock garde(verrou);
        return reveil.wait_until(garde, instant, [this] { return arret; });
    }
};

namespace {

using Horloge = SuiviTemporel::Horloge;

void arreter_par(PartageSuivi& partage, const QString& raison) {
    partage.envoyer([raison](SuiviTemporel* cible) { Q_EMIT cible->arret_force(raison); });
}

// Why a reply brought no value, in French, or nothing for a value.
QString raison_sans_valeur(const ResultatDecodage& decodage) {
    if (const auto* invalide = std::get_if<ReponseInvalide>(&decodage)) {
        return QStringLiteral("donnée reçue invalide : ") + texte(invalide->ligne);
    }
    return QStringLiteral("aucune donnée reçue de l'Arduino");
}

// A reading handed over, or its failure; false when the run must stop.
bool traiter_reponse(PartageSuivi& partage, const ResultatEchange& resultat, double t,
                     int& manquees, int manquees_max) {
    if (const auto* echec = std::get_if<EchecLiaison>(&resultat)) {
        arreter_par(partage, echec->description);
        return false;
    }
    const auto& ligne = std::get<LigneRecue>(resultat);
    const ResultatDecodage decodage = decoder_reponse(
        std::string_view(ligne.octets.constData(), std::size_t(ligne.octets.size())),
        ligne.tronquee);
    if (const double* tension = std::get_if<double>(&decodage)) {
        manquees = 0;
        partage.envoyer([t, v = *tension](SuiviTemporel* cible) { Q_EMIT cible->lecture(t, v); });
        return true;
    }
    ++manquees;
    const QString raison = raison_sans_valeur(decodage);
    partage.envoyer(
        [t, raison](SuiviTemporel* cible) { Q_EMIT cible->lecture_manquee(t, raison); });
    if (manquees >= manquees_max) {
        arreter_par(partage, QStringLiteral("%1 lectures manquées de suite (dernière : %2).")
                                 .arg(manquees)
                                 .arg(raison));
        return false;
    }
    return true;
}

void executer_suivi(PartageSuivi& partage, const ReglagesSuivi& reglages,
                    Horloge::time_point origine) {
    SessionCarte session(reglages.delais);
    if (const auto echec = session.ouvrir(reglages.port)) {
        arreter_par(partage, echec->description);
    } else {
        // The board restarts when the port opens; the wait can be cut short by a stop.
        Horloge::time_point prochaine = Horloge::now() + reglages.delais.attente_reveil;
        int manquees = 0;
        while (!partage.attendre(prochaine)) {
            const ResultatEchange resultat = session.lire();
            const Horloge::time_point instant = Horloge::now();
            const double t = std::chrono::duration<double>(instant - origine).count();
            if (!traiter_reponse(partage, resultat, t, manquees, reglages.manquees_max)) {
                break;
            }
            // The next sample is the first one still to come; those whose time has passed are
            // skipped.
            int sautes = 0;
            prochaine += reglages.periode;
            while (prochaine <= instant) {
                prochaine += reglages.periode;
                ++sautes;
            }
            if (sautes > 0) {
                partage.envoyer(
                    [sautes](SuiviTemporel* cible) { Q_EMIT cible->echantillons_sautes(sautes); });
            }
        }
        session.fermer();
    }
    partage.envoyer([](SuiviTemporel* cible) { Q_EMIT cible->termine(); });
}

} // namespace

SuiviTemporel::SuiviTemporel(ReglagesSuivi reglages, QObject* parent)
    : SourceLectures(parent)
    , reglages_(std::move(reglages)) {
    // Connected first, so that every slot of `termine` finds the run ended.
    connect(this, &SuiviTemporel::termine, this, [this] { en_cours_ = false; });
}

SuiviTemporel::~SuiviTemporel() {
    if (!partage_) {
        return;
    }
    std::unique_ptr<QThread> fil;
    {
        std::lock_guard garde(partage_->verrou);
        partage_->destinataire = nullptr;
        partage_->arret = true;
        fil = std::move(partage_->fil);
    }
    partage_->reveil.notify_all();
    if (fil && !fil->wait(0)) {
        fils_orphelins().garder(std::move(fil));
    }
}

void SuiviTemporel::arreter() {
    if (!partage_) {
        return;
    }
    {
        std::lock_guard garde(partage_->verrou);
        partage_->arret = true;
    }
    partage_->reveil.notify_all();
}

void SuiviTemporel::demarrer(Horloge::time_point origine) {
    if (en_cours_) {
        return;
    }
    if (partage_ && partage_->fil) {
        partage_->fil->wait(); // it has said `termine`: it is ending or has ended
    }
    partage_ = std::make_shared<PartageSuivi>();
    partage_->destinataire = this;
    en_cours_ = true;
    auto partage = partage_;
    const ReglagesSuivi reglages = reglages_;
    partage_->fil.reset(QThread::create(
        [partage, reglages, origine] { executer_suivi(*partage, reglages, origine); }));
    partage_->fil->start();
}

} // namespace melvorin
