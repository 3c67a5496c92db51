// Reading the points of an exported file from the disk: the size checked before anything is read,
// the bytes decoded from the file encoding the export uses, the records read under the
// experiment's header. The measurement window opens one such file; it can compare several.
#pragma once

#include "common/donnees_mesure.h"

#include <QString>

#include <variant>
#include <vector>

namespace melvorin {

// The points, or why they cannot be read, in French and naming the file, for the user.
std::variant<std::vector<PointMesure>, QString>
lire_fichier_points(const QString& chemin, const QString& xlabel, const QString& ylabel);

} // namespace melvorin
