// A typed text (a run's title) made writable in Windows-1252, the code page the lycée modelling
// program reads: subscript and superscript digits and signs written plain (CO₂ → CO2, s⁻¹ →
// s-1), the minus sign as a hyphen, Greek letters and the accented letters of Central Europe as
// their closest Latin letters (σ → s, ł → l), a character of the page kept as it is. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace melvorin {

// A character that has no near letter in the page: the text cannot be written without it.
struct CaractereSansEquivalent {
    std::string caractere; // its UTF-8 bytes
};

// `utf8` must be valid UTF-8; the text with every character the page holds, or the first one
// that has no near letter.
std::variant<std::string, CaractereSansEquivalent> approcher_windows_1252(std::string_view utf8);

} // namespace melvorin
