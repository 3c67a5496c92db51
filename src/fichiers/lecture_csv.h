// Reading exported points back: the file the export writes (header, semicolons, decimal commas,
// CR LF, the system's encoding) and the same file re-saved by a spreadsheet (quoted fields, LF
// line ends, a UTF-8 byte-order mark, UTF-8 or the system's encoding, decimal points, blank lines
// at the end). Pure, so that every byte can be checked; the window opens the dialog and the box.
#pragma once

#include "common/donnees_mesure.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace melvorin {

// A classroom file holds tens of points; an export of a million points (the most the program is
// built to handle) is at most 51 bytes a record, 51 MB. Anything larger is not one of ours, and is
// refused before it is read whole.
inline constexpr std::int64_t taille_max_fichier_points = 64 * 1024 * 1024;

struct EchecLecturePoints {
    std::string description; // in French, for the user ("Ligne 7 : « 12,5 mL » n'est pas un
                             // nombre.")
    // The header is another's, of plain text: a file of another practical, or another program's
    // table.
    bool en_tete_etranger = false;
};

// The file's text in UTF-8: a UTF-8 byte-order mark is dropped; valid UTF-8 is read as UTF-8
// (a spreadsheet's choice); anything else as the system's encoding for files, `encodage`.
// A buffer of `taille` bytes to read a file into before texte_du_fichier: with room for its text
// to be made in place.
std::string tampon_de_lecture(std::size_t taille);

// The bytes are taken over: their text is made in place, without a copy of a large file.
std::variant<std::string, EchecLecturePoints> texte_du_fichier(std::string octets,
                                                               const std::string& encodage);

// The points of a two-column file whose header is the window's labels, in data-set order. The
// numbers go through the program's number reading once a decimal comma has become a point.
std::variant<std::vector<PointMesure>, EchecLecturePoints>
lire_points_csv(std::string_view texte, std::string_view xlabel, std::string_view ylabel);

} // namespace melvorin
