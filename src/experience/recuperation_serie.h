// A series as its recovery file holds it, and back: the points with their saturated readings, the
// calibre, the dilution correction and the uncertainties' inputs. No Qt.
#pragma once

#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"

#include <cstdint>

namespace melvorin {

EtatRecupere etat_de_serie(const Experience& experience, const SerieMesures& serie,
                           std::int64_t horodatage);

// The points come back as one change of the history (undone at once by Ctrl+Z), with the
// settings; `marque` names that change (see SerieMesures::remplacer).
void restaurer_serie(SerieMesures& serie, const EtatRecupere& etat, std::uint64_t marque = 0);
// The settings alone: the calibre, the dilution correction as the file has it (none when it names
// none) and the uncertainties' inputs (those it does not name keep their value).
void restaurer_reglages(SerieMesures& serie, const EtatRecupere& etat);

} // namespace melvorin
