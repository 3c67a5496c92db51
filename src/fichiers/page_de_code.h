// The export's encoding on Windows: UTF-8 text to a Windows code page (the system's ANSI code
// page, Windows-1252 on Western European systems) through MultiByteToWideChar and
// WideCharToMultiByte. Pure, and compiled for Windows only: the Windows test program runs it.
#pragma once

#ifdef _WIN32

#include "fichiers/echec_encodage.h"

#include <string>
#include <string_view>
#include <variant>

namespace melvorin {

inline constexpr unsigned page_utf8 = 65001;

// What WideCharToMultiByte is given for a code page. Most pages take WC_NO_BEST_FIT_CHARS (é must
// not quietly become e) and report a substituted character through lpUsedDefaultChar. Windows
// documents some pages for which the call then fails: UTF-7 and UTF-8 want flags 0 and both
// default-character pointers null; the ISO-2022, ISCII and symbol pages want flags 0; GB18030
// takes only WC_ERR_INVALID_CHARS.
struct ReglagesConversion {
    unsigned long drapeaux;
    bool signaler_substitution; // pass lpUsedDefaultChar
};
ReglagesConversion reglages_conversion(unsigned page);

// The UTF-8 text in the code page. A character the page cannot hold is an error that names it,
// whatever the page (a conversion that does not read back to the same text is refused); so is any
// failure of the system's conversion. Code page 65001 is UTF-8: the text is kept as it is.
std::variant<std::string, EchecEncodage> encoder_page_de_code(std::string_view texte_utf8,
                                                              unsigned page);

// Bytes in the code page, as UTF-8; bytes the page does not define are an error.
std::variant<std::string, EchecEncodage> decoder_page_de_code(std::string_view octets,
                                                              unsigned page);

} // namespace melvorin

#endif
