// Where a window's readings come from. A source delivers each reading (its time and the board's
// voltage) and each failure as data, in the interface thread, whatever reads the board: the one
// reading of a measurement, a timed run's worker, a reading that waits until it has settled.
// Windows connect to a source; none of them calls the board.
#pragma once

#include "instrument/delais_lecture.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace melvorin {

class SourceLectures : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A reading: its time in s (from the source's origin) and the board's voltage as it wrote it.
    void lecture(double t, double tension);
    // A reading that brought no value (no port, silence, garbage, a port that failed): its time
    // and why, in French.
    void lecture_manquee(double t, QString raison);
};

// The one reading of a measurement, on the interface thread, exactly as lire_tension_arduino
// takes it: the same port, waits, busy cursor and error boxes. Its times are counted from the
// source's creation.
class LectureUnique : public SourceLectures {
    Q_OBJECT
public:
    // `port`: the port selected at the moment of each reading; `delais`: the board's waits.
    LectureUnique(std::function<QString()> port, DelaisLecture delais, QObject* parent = nullptr);
    // Reads once; the reading or its failure (after its box) is delivered before this returns.
    void lire();

private:
    std::function<QString()> port_;
    DelaisLecture delais_;
    std::chrono::steady_clock::time_point origine_ = std::chrono::steady_clock::now();
};

} // namespace melvorin
