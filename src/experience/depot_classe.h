// The name a pair's file takes in the class's shared folder: the pair's names as typed, the
// practical, and a short mark drawn once per window, so that dropping again replaces the pair's own
// file and two pairs who typed the same names never write over each other. Every name a Windows
// share accepts, accents and spaces kept. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melvorin {

// The pair's names kept in a file name at most this long, in characters.
inline constexpr std::size_t longueur_max_noms_depot = 60;

// Four characters that cannot be misread (no 0/O, no 1/I), from a random number.
std::string jeton_depot(std::uint64_t hasard);

// "Dupont et Martin - Dosage pHmétrique - K7Q2", without its ending: the characters a Windows
// file name refuses become blanks, blanks run together, dots and blanks at the ends go; none when
// nothing of the names is left.
std::optional<std::string> nom_depot(std::string_view noms, std::string_view pratique,
                                     std::string_view jeton);

// What the teacher's window calls a file: the pair's names of a name nom_depot made
// ("Dupont et Martin"), or the name without its ending for any other file.
std::string nom_binome_du_fichier(std::string_view nom_fichier);

} // namespace melvorin
