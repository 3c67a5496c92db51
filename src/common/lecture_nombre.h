// Reading a number typed by the user or received from the board.
//
// The accepted grammar, after white space at both ends is dropped: an optional sign (+ or -)
// followed either by a decimal numeral (digits with at most one point and at least one digit,
// then optionally e/E, an optional sign and at least one digit) or by one of the words inf,
// infinity and nan in any case. Everything else is refused: a decimal comma, inner blanks,
// hexadecimal, units, digit separators, nan(...) payloads.
#pragma once

#include <optional>
#include <string_view>

namespace melvorin {

// The double nearest to the text (ties to even), or nothing when the text is not a number.
// A magnitude too large for a double gives an infinity of the same sign, one too small a zero
// of the same sign. The text is UTF-8; Unicode white space around the number is dropped too.
std::optional<double> lire_nombre(std::string_view texte);

// The same, a French decimal comma read as the point when it is the text's only separator
// ("2,5"): the rule of every field the program asks a number in besides the measurement prompt,
// which keeps the point alone. "1,234.5" and "1,2,3" stay refused.
std::optional<double> lire_nombre_a_virgule(std::string_view texte);

// The text without the white space at both ends (the same white space that lire_nombre ignores).
std::string_view retirer_blancs(std::string_view texte);

} // namespace melvorin
