// A run that starts by itself: armed before the mixing, it reads at its period while its clock
// waits; the first reading is the reference, and the first that departs from it by more than the
// threshold is t = 0. The readings of the few seconds before are kept, at negative times, so that
// the curve shows where it started from. No Qt.
#pragma once

#include <deque>
#include <optional>
#include <vector>

namespace melvorin {

// A reading while armed: its time since the arming (s), its value on the quantity's scale, and
// the board's voltage it came from.
struct LectureArmee {
    double t;
    double valeur;
    double tension;
};

class DeclenchementSuivi {
public:
    // `seuil`: in the quantity's unit, above 0. `avant_s`: how far back readings are kept.
    explicit DeclenchementSuivi(double seuil, double avant_s = 10);

    // Nothing while the readings stay within the threshold of the reference. At the first that
    // departs: the readings kept, from `avant_s` before it to it, their times counted from it
    // (so ≤ 0, the trigger's own at 0), in time order.
    std::optional<std::vector<LectureArmee>> recevoir(LectureArmee lecture);

    std::optional<double> reference() const { return reference_; }
    // The time since the arming of the reading that started the run.
    double instant_du_depart() const { return depart_; }

private:
    double seuil_;
    double avant_s_;
    std::optional<double> reference_;
    std::deque<LectureArmee> recentes_;
    double depart_ = 0;
};

} // namespace melvorin
