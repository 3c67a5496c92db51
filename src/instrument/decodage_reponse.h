// The decoding of the board's reply line: bytes in, a voltage or the reason for refusing it out.
// Knows nothing of the port: the serial exchange hands it the bytes it read.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace melvorin {

// Longest reply line read from the board, in bytes. A real answer is a few bytes ("1.21\r\n");
// a board that keeps sending without a line feed is cut off here rather than read forever.
inline constexpr std::size_t longueur_max_reponse = 256;

struct ReponseVide {};   // nothing but white space or invalid bytes
struct ReponseInvalide { // a text that is not a number
    std::string ligne;   // UTF-8, trimmed, shown to the user
};
using ResultatDecodage = std::variant<double, ReponseVide, ReponseInvalide>;

// The bytes as UTF-8, every byte that is not part of a valid sequence dropped.
std::string garder_utf8_valide(std::string_view octets);

// Decodes the reply line (bytes up to and including the line feed, or what arrived before the
// time-out), trims white space at both ends (not NUL or other control characters) and reads the
// rest as a number. A line cut at longueur_max_reponse is never a number.
ResultatDecodage decoder_reponse(std::string_view octets, bool ligne_tronquee = false);

} // namespace melvorin
