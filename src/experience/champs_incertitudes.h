// The uncertainty chain's inputs as a form shows them: the fields each experiment asks for, in
// the form's order, and where each field's value is kept in the inputs. No Qt.
#pragma once

#include "experience/bilan_incertitudes.h"
#include "experience/experience.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace melvorin {

// The fields of the experiment, in the order of the form.
std::vector<std::string_view> champs_de(const Experience& experience);

// Where a field's value is kept in the inputs; nothing for an optional one (or an unknown name).
double* valeur_de(ReglagesIncertitudes& r, std::string_view nom);
// Where an optional field's value is kept; nothing for another.
std::optional<double>* optionnelle_de(ReglagesIncertitudes& r, std::string_view nom);

// The form's fields as typed (name, text), read into the inputs `avant`: a decimal comma is
// read as the point, an empty optional field is none, the draws a whole number; the inputs, or
// the first field refused with why ("« V_a (mL) » : ce n'est pas un nombre.").
struct ChampTape {
    std::string_view nom;
    std::string texte;
};
std::variant<ReglagesIncertitudes, std::string> lire_champs(const Experience& experience,
                                                            ReglagesIncertitudes avant,
                                                            const std::vector<ChampTape>& champs);

} // namespace melvorin
