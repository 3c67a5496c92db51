// The stability criterion as each computer keeps it, one for the pH and one for conductivities,
// in the program's settings; the defaults until the teacher changes it.
#pragma once

#include "analyse/stabilite_lecture.h"
#include "experience/experience.h"

namespace melvorin {

CritereStabilite lire_critere(const Experience& experience);
void garder_critere(const Experience& experience, const CritereStabilite& critere);

} // namespace melvorin
