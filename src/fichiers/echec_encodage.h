// Why a text could not be put into an encoding, or read out of one: the message the user sees,
// in French. Shared by the encoding of files and, on Windows, the code pages.
#pragma once

#include <string>
#include <string_view>

namespace melvorin {

struct EchecEncodage {
    std::string description; // in French, for the user
};

// The refusal of a character (its first UTF-8 character) that the named encoding cannot hold.
EchecEncodage echec_caractere_impossible(std::string_view caractere, const std::string& encodage);

} // namespace melvorin
