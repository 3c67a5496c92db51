// The exported data file: semicolon-separated records ended by CR LF, the numbers as their plain
// text with a decimal comma, in the system's preferred encoding for files, without a byte-order
// mark. The record writer and the encoder are pure so that the bytes can be checked exactly.
#pragma once

#include "windows/donnees_mesure.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace melvorin {

// A field as written: enclosed in double quotes (inner quotes doubled) only when it holds a
// semicolon, a double quote, a CR or an LF.
std::string champ_csv(std::string_view champ);

// The number as its plain text, every "." replaced by "," (12,5; 5e-05; 1e+16; -0,0; nan).
std::string nombre_csv(double valeur);

// The whole file as UTF-8 text: the header record, then one record per point.
std::string ecrire_enregistrements(std::string_view xlabel, std::string_view ylabel,
                                   const std::vector<PointMesure>& donnees);

struct EchecEncodage {
    std::string description; // in French, for the user
};

// The UTF-8 text in the named encoding ("UTF-8", "WINDOWS-1252", "CP1252" on Windows, …); a
// character the encoding cannot represent is an error that names it, never a substitute. UTF-8,
// also named by Windows' code page 65001, keeps the text as it is.
std::variant<std::string, EchecEncodage> encoder_texte(std::string_view texte_utf8,
                                                       const std::string& encodage);

// Bytes in the named encoding, as UTF-8 text; bytes the encoding does not define are an error.
std::variant<std::string, EchecEncodage> decoder_texte(std::string_view octets,
                                                       const std::string& encodage);

// The refusal of a character (its first UTF-8 character) that the named encoding cannot hold.
EchecEncodage echec_caractere_impossible(std::string_view caractere, const std::string& encodage);

// The system's preferred encoding for files: the ANSI code page on Windows ("CP1252"), the
// locale's encoding elsewhere (the plain C/POSIX locale counting as UTF-8).
std::string encodage_fichiers();

// For tests only: an encoding to use in place of the system's; nothing restores the system's.
void remplacer_encodage_fichiers(std::optional<std::string> encodage);

} // namespace melvorin
