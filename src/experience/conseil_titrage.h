// The discreet line a titration's plot shows after each point: the next volume advised, and V_E
// as estimated from the points so far. Before a pH curve's jump, V_E from Gran's function, with
// its u; once the jump is passed, or the conductimetric break reached, from the window's method
// (the student's result when there is one). No Qt.
#pragma once

#include "experience/experience.h"
#include "experience/serie_mesures.h"

#include <string>

namespace melvorin {

// Whether the experiment is a titration the advice serves (pH or conductimetric).
bool conseil_possible(const Experience& experience);

// "Prochain ajout conseillé : 0,2 mL · V_E estimé : 9,8 ± 0,4 mL (fonction de Gran)", with
// decimal commas; empty for an experiment that is not a titration. The burette's graduation is
// the uncertainty inputs'.
std::string conseil_titrage(const Experience& experience, const SerieMesures& serie);

} // namespace melvorin
