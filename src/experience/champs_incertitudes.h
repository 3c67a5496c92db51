// The uncertainty chain's inputs as a form shows them: the fields each experiment asks for, in
// the form's order, and where each field's value is kept in the inputs. No Qt.
#pragma once

#include "experience/bilan_incertitudes.h"
#include "experience/experience.h"

#include <optional>
#include <string_view>
#include <vector>

namespace melvorin {

// The fields of the experiment, in the order of the form.
std::vector<std::string_view> champs_de(const Experience& experience);

// Where a field's value is kept in the inputs; nothing for an optional one (or an unknown name).
double* valeur_de(ReglagesIncertitudes& r, std::string_view nom);
// Where an optional field's value is kept; nothing for another.
std::optional<double>* optionnelle_de(ReglagesIncertitudes& r, std::string_view nom);

} // namespace melvorin
