// UTF-8 as the program receives it from outside (the board's reply, a file opened again): where a
// valid sequence starts and how long it is. Pure.
#pragma once

#include <cstddef>
#include <string_view>

namespace melvorin {

// The length of the valid UTF-8 sequence at the start of `octets`, or 0 when its first byte does
// not begin one (overlong forms, surrogates and code points beyond U+10FFFF are invalid).
std::size_t longueur_sequence_utf8(std::string_view octets);

// Whether every byte belongs to a valid sequence.
bool est_utf8_valide(std::string_view octets);

} // namespace melvorin
