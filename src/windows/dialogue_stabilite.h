// "Critère de stabilité…": the window of time the readings are watched over, the band they must
// stay within (in pH, or in % of a conductivity), and the minimum and maximum waits, typed with
// decimal commas; the defaults and where they come from said beside them.
#pragma once

#include "analyse/stabilite_lecture.h"
#include "experience/experience.h"

#include <optional>

class QWidget;

namespace melvorin {

// The criterion the teacher chose, or nothing when the dialog was cancelled.
std::optional<CritereStabilite> demander_critere(QWidget* parent, const Experience& experience,
                                                 const CritereStabilite& actuel);

} // namespace melvorin
