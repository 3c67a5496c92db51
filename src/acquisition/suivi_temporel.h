// Readings over time: a worker thread holds a serial session with the board for the whole run
// (one wake-up, then one request per period) and hands each timed reading to the interface thread.
// The interface never waits on the port: starting, stopping and closing return at once, and what
// the thread has to say comes as signals, in the interface thread.
//
// Each reading's time is taken from a steady clock when its reply has arrived, counted from the
// run's origin (the moment of mixing, kept across a stop and a resumption). A reading still in
// flight when the next one is due makes that sample skipped, never queued. A missed or garbled
// reading is reported and the run goes on; several in a row, or a port that fails (the board
// unplugged), stop the run with a message.
#pragma once

#include "acquisition/source_lectures.h"
#include "instrument/delais_lecture.h"

#include <QString>

#include <chrono>
#include <memory>

namespace melvorin {

// What the interface thread and the run's thread share (the stop, and where the news go).
struct PartageSuivi;

struct ReglagesSuivi {
    QString port;
    std::chrono::milliseconds periode{5000};
    DelaisLecture delais;
    // Missed readings in a row that stop the run.
    int manquees_max = 5;
};

class SuiviTemporel : public SourceLectures {
    Q_OBJECT
public:
    using Horloge = std::chrono::steady_clock;

    explicit SuiviTemporel(ReglagesSuivi reglages, QObject* parent = nullptr);
    // Stops the thread without waiting for it: a reply in flight ends on its own time.
    ~SuiviTemporel() override;

    // Opens the port on a new thread, wakes the board, then reads every period from now on; times
    // are counted from `origine`. Nothing if a run is already going.
    void demarrer(Horloge::time_point origine);
    // Asks the thread to stop after the reading in flight, if any; `termine` follows.
    void arreter();
    bool en_cours() const { return en_cours_; }

Q_SIGNALS:
    // Besides each reading and each missed one (SourceLectures): samples skipped because the
    // reading before them was still in flight.
    void echantillons_sautes(int nombre);
    // The run stopped by itself (port failed, too many missed readings), with why.
    void arret_force(QString raison);
    // The thread has closed the port and ended: a new run may start.
    void termine();

private:
    ReglagesSuivi reglages_;
    std::shared_ptr<PartageSuivi> partage_;
    bool en_cours_ = false;
};

} // namespace melvorin
