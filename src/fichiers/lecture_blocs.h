// The points appended to a recovery file after its first part, one block each: read in their
// order, checked against the form their version's writer gives them, and put at their places in
// the data set in one merge (O(n log n), where inserting each would move the whole vector). The
// last block may be cut short by a crash, but only as a true beginning of a block.
#pragma once

#include "fichiers/recuperation.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace melvorin::format {

// `etat`: the file's first part, its points sorted; `debut`: where the blocks begin.
std::optional<RecuperationIllisible> lire_blocs(std::string_view texte, std::size_t debut,
                                                int version, EtatRecupere& etat);

// Whether `reste`, the text after the last whole block, is the beginning of the block that would
// follow a file of `nombre_points` points: what a write stopped midway leaves.
bool debut_de_bloc(std::string_view reste, std::size_t nombre_points, int version);

} // namespace melvorin::format
