// The exported data file written to the disk: the header in the system's encoding, checked before
// the file is touched, then the records a piece at a time, through the safe whole-file write.
#pragma once

#include "common/donnees_mesure.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvorin {

// Nothing on success; otherwise why the file could not be written (a character of a label that
// the encoding cannot hold, a full disk…), in French, the previous file left as it was.
std::optional<QString> exporter_points(const QString& chemin, std::string_view xlabel,
                                       std::string_view ylabel,
                                       const std::vector<PointMesure>& donnees,
                                       const std::string& encodage);

} // namespace melvorin
