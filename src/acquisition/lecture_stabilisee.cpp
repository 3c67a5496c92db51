#include "acquisition/lecture_stabilisee.h"

#include "acquisition/suivi_temporel.h"

#include <limits>
#include <utility>

namespace melvorin {

LectureStabilisee::LectureStabilisee(std::function<QString()> port, DelaisLecture delais,
                                     std::function<double(double)> convertir,
                                     std::function<CritereStabilite()> critere, QObject* parent)
    : QObject(parent)
    , port_(std::move(port))
    , delais_(delais)
    , convertir_(std::move(convertir))
    , critere_(std::move(critere)) {}

LectureStabilisee::~LectureStabilisee() = default;

bool LectureStabilisee::en_marche() const {
    return suivi_ && suivi_->en_cours();
}

double LectureStabilisee::maintenant_s() const {
    return std::chrono::duration<double>(Horloge::now() - origine_).count();
}

void LectureStabilisee::demarrer() {
    if (en_marche()) {
        return;
    }
    delete suivi_;
    suivi_ = new SuiviTemporel({port_(), periode, delais_, 5}, this);
    connect(suivi_, &SourceLectures::lecture, this, &LectureStabilisee::recevoir);
    connect(suivi_, &SourceLectures::lecture_manquee, this,
            [this](double, const QString& raison) { Q_EMIT lecture_manquee(raison); });
    connect(suivi_, &SuiviTemporel::arret_force, this, [this](const QString& raison) {
        attente_.reset();
        Q_EMIT arret(raison);
    });
    connect(suivi_, &SuiviTemporel::termine, this, &LectureStabilisee::termine);
    origine_ = Horloge::now();
    veille_.reset();
    attente_.reset();
    derniere_tension_.reset();
    suivi_->demarrer(origine_);
}

void LectureStabilisee::arreter() {
    attente_.reset();
    if (suivi_) {
        suivi_->arreter();
    }
}

void LectureStabilisee::attendre() {
    attente_.emplace(critere_(), maintenant_s());
    depassement_dit_ = false;
}

void LectureStabilisee::prolonger() {
    if (attente_) {
        attente_->prolonger(maintenant_s());
        depassement_dit_ = false;
    }
}

void LectureStabilisee::abandonner() {
    attente_.reset();
}

void LectureStabilisee::recevoir(double t, double tension) {
    derniere_tension_ = tension;
    const double v = convertir_(tension);
    if (!veille_) {
        // The live mark: the criterion's window and band, with no wait to serve.
        CritereStabilite critere = critere_();
        critere.attente_min_s = 0;
        critere.attente_max_s = std::numeric_limits<double>::infinity();
        veille_.emplace(critere, t);
    }
    JugementStabilite jugement = veille_->recevoir(t, v);
    if (attente_) {
        jugement = attente_->recevoir(t, v);
    }
    Q_EMIT valeur_lue(v, jugement);
    if (!attente_) {
        return;
    }
    if (jugement.etat == EtatStabilite::stable) {
        attente_.reset();
        Q_EMIT stable(tension);
    } else if (jugement.etat == EtatStabilite::attente_depassee && !depassement_dit_) {
        depassement_dit_ = true;
        Q_EMIT attente_depassee(tension);
    }
}

} // namespace melvorin
