// The records of the exported data file: semicolon-separated, ended by CR LF, the numbers as
// their plain text with a decimal comma. Written as UTF-8 text; the encoding of the file is
// another step (fichiers/encodage_texte). Pure, so that every byte can be checked.
#pragma once

#include "common/donnees_mesure.h"
#include "fichiers/echec_encodage.h"

#include <functional>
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

// The same file in pieces, for a writer that never holds it whole: a million points are 30 MB,
// which a fresh buffer would take as many page faults to fill as its digits take to write.
//
// The header record in the file's encoding, or why one of its characters cannot be written; to
// be checked before the file is touched.
std::variant<std::string, EchecEncodage>
entete_encodee(std::string_view xlabel, std::string_view ylabel, const std::string& encodage);
// The records of the points in the file's encoding, handed to `sortie` a piece of about 64 KB at
// a time; `sortie` gives false to stop (a write that failed), and so does this then. Records are
// ASCII, which every encoding a system writes its files in keeps as it is.
bool ecrire_enregistrements_par_tranches(const std::vector<PointMesure>& donnees,
                                         const std::string& encodage,
                                         const std::function<bool(std::string_view)>& sortie);

} // namespace melvorin
