// The encoding of the program's files: UTF-8 text into the system's preferred encoding for files
// (the ANSI code page on Windows, the locale's encoding elsewhere) and back. A character the
// encoding cannot hold is an error that names it, never a substitute. Pure.
#pragma once

#include "fichiers/echec_encodage.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace melvorin {

// The UTF-8 text in the named encoding ("UTF-8", "WINDOWS-1252", "CP1252" on Windows, …); a
// character the encoding cannot represent is an error that names it, never a substitute. UTF-8,
// also named by Windows' code page 65001, keeps the text as it is.
std::variant<std::string, EchecEncodage> encoder_texte(std::string_view texte_utf8,
                                                       const std::string& encodage);

// Bytes in the named encoding, as UTF-8 text; bytes the encoding does not define are an error.
std::variant<std::string, EchecEncodage> decoder_texte(std::string_view octets,
                                                       const std::string& encodage);

// The same, in place: the text of `octets` replaces its bytes. In an encoding that keeps ASCII
// as it is, only the part up to the last byte outside ASCII is converted (a file of points is
// digits and signs but for its header), and nothing is copied.
std::optional<EchecEncodage> decoder_texte_sur_place(std::string& octets,
                                                     const std::string& encodage);

// Whether the named encoding writes ASCII characters as the same single bytes, as UTF-8, the ANSI
// code pages and the locales' encodings do (UTF-16 does not).
bool garde_l_ascii(const std::string& encodage);

// The system's preferred encoding for files: the ANSI code page on Windows ("CP1252"), the
// locale's encoding elsewhere (the plain C/POSIX locale counting as UTF-8).
std::string encodage_fichiers();

// For tests only: an encoding to use in place of the system's; nothing restores the system's.
void remplacer_encodage_fichiers(std::optional<std::string> encodage);

} // namespace melvorin
