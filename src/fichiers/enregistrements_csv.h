// The records of the exported data file: semicolon-separated, ended by CR LF, the numbers as
// their plain text with a decimal comma. Written as UTF-8 text; the encoding of the file is
// another step (fichiers/encodage_texte). Pure, so that every byte can be checked.
#pragma once

#include "common/donnees_mesure.h"

#include <string>
#include <string_view>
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

} // namespace melvorin
