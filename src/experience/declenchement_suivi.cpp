#include "experience/declenchement_suivi.h"

#include <cmath>

namespace melvorin {

DeclenchementSuivi::DeclenchementSuivi(double seuil, double avant_s)
    : seuil_(seuil)
    , avant_s_(avant_s) {}

std::optional<std::vector<LectureArmee>> DeclenchementSuivi::recevoir(LectureArmee lecture) {
    if (!std::isfinite(lecture.valeur)) {
        return std::nullopt; // a reading that cannot be compared neither starts nor is kept
    }
    if (!reference_) {
        reference_ = lecture.valeur;
    }
    recentes_.push_back(lecture);
    while (recentes_.front().t < lecture.t - avant_s_) {
        recentes_.pop_front();
    }
    if (!(std::abs(lecture.valeur - *reference_) > seuil_)) {
        return std::nullopt;
    }
    depart_ = lecture.t;
    std::vector<LectureArmee> gardees(recentes_.begin(), recentes_.end());
    for (LectureArmee& gardee : gardees) {
        gardee.t -= depart_;
    }
    return gardees;
}

} // namespace melvorin
