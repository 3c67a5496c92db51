// UTF-16 bytes as UTF-8 text: what a spreadsheet writes when it saves "Unicode text". Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvorin {

// The two byte-order marks of UTF-16, little-endian (what Windows writes) and big-endian.
inline constexpr std::string_view marque_utf16_petit_boutiste = "\xFF\xFE";
inline constexpr std::string_view marque_utf16_gros_boutiste = "\xFE\xFF";

// The text of UTF-16 code units (without their mark), or nothing for an odd number of bytes or a
// lone surrogate.
std::optional<std::string> utf16_vers_utf8(std::string_view octets, bool gros_boutiste);

} // namespace melvorin
