// Reading the points of an exported file from the disk: the size checked before anything is read,
// the bytes decoded from the file encoding the export uses, the records read under the
// experiment's header. The measurement window opens one such file; it can compare several, and
// follow those of the class's shared folder.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/dossier_classe.h"

#include <QString>

#include <variant>
#include <vector>

namespace melvorin {

// The points, or why they cannot be read, in French and naming the file, for the user.
std::variant<std::vector<PointMesure>, QString>
lire_fichier_points(const QString& chemin, const QString& xlabel, const QString& ylabel);

// The same reading of a file of the class's folder, which also tells a file of another practical
// (another header) and one that could not be opened (locked by another program) from a file
// refused for its content.
LectureFichierClasse lire_fichier_classe(const QString& chemin, const QString& xlabel,
                                         const QString& ylabel);

// A session file's practical, from its first line: `compagnon` when it is `experience`'s, a
// session file beside its pair's points; `autre_pratique` otherwise.
LectureFichierClasse lire_seance_classe(const QString& chemin, const std::string& experience);

} // namespace melvorin
