// The value live, and a reading taken once it has settled. While it runs, the board's session is
// held open on a worker thread (a reading every half second); each reading is converted by the
// window and judged against the criterion over its last window of time, so that the value and
// its mark ("stable", or the drift per 10 s) can be shown as they come. A wait, started when the
// student has typed the abscissa, ends when the reading is stable, or says once when its maximum
// has passed; the student then takes the value as it is or waits again.
//
// The interface never waits: everything comes as signals on the interface thread. The board
// unplugged, or silent several times in a row, ends the session with its reason.
#pragma once

#include "analyse/stabilite_lecture.h"
#include "instrument/delais_lecture.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace melvorin {

class SuiviTemporel;

class LectureStabilisee : public QObject {
    Q_OBJECT
public:
    using Horloge = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds periode{500};

    // `port`: the port selected when the session opens; `convertir`: a voltage to the value the
    // criterion judges (a pH, a conductivity), on the window's scale at that moment; `critere`,
    // the criterion now (the live mark uses it too).
    LectureStabilisee(std::function<QString()> port, DelaisLecture delais,
                      std::function<double(double)> convertir,
                      std::function<CritereStabilite()> critere, QObject* parent = nullptr);
    ~LectureStabilisee() override;

    void demarrer();
    // Ends the session (and any wait): `termine` follows once the port is closed.
    void arreter();
    bool en_marche() const;

    // A wait from now; `stable` or `attente_depassee` follows.
    void attendre();
    // "Attendre encore": the same wait, its maximum counted again from now.
    void prolonger();
    void abandonner();
    bool en_attente() const { return attente_.has_value(); }
    // The last voltage read, none before the first reading of the session.
    std::optional<double> derniere_tension() const { return derniere_tension_; }

Q_SIGNALS:
    // Each reading: its value and how settled it is (during a wait, the wait's judgement).
    void valeur_lue(double valeur, JugementStabilite jugement);
    void lecture_manquee(QString raison);
    // The wait's end, with the voltage of the reading judged stable.
    void stable(double tension);
    // Once per wait (or per prolongation): the maximum passed, still not stable.
    void attente_depassee(double tension);
    // The session ended by itself (the port failed, too many readings missed), with why.
    void arret(QString raison);
    void termine();

private:
    double maintenant_s() const;
    void recevoir(double t, double tension);

    std::function<QString()> port_;
    DelaisLecture delais_;
    std::function<double(double)> convertir_;
    std::function<CritereStabilite()> critere_;
    SuiviTemporel* suivi_ = nullptr;
    Horloge::time_point origine_;
    std::optional<AttenteStabilite> veille_;  // the live mark's judgement, from the first reading
    std::optional<AttenteStabilite> attente_; // the wait for a point, while there is one
    bool depassement_dit_ = false;
    std::optional<double> derniere_tension_;
};

} // namespace melvorin
