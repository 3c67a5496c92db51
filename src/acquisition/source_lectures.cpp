#include "acquisition/source_lectures.h"

#include "acquisition/lecture_tension.h"

#include <utility>
#include <variant>

namespace melvorin {

LectureUnique::LectureUnique(std::function<QString()> port, DelaisLecture delais, QObject* parent)
    : SourceLectures(parent)
    , port_(std::move(port))
    , delais_(delais) {}

void LectureUnique::lire() {
    const std::variant<double, QString> issue = lire_tension_ou_dire_pourquoi(port_(), delais_);
    const double t =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - origine_).count();
    if (const double* tension = std::get_if<double>(&issue)) {
        Q_EMIT lecture(t, *tension);
    } else {
        Q_EMIT lecture_manquee(t, std::get<QString>(issue));
    }
}

} // namespace melvorin
