// A measurement window's session as its file holds it, and back: the series (points, saturated
// readings, calibre, dilution, uncertainty inputs), the results it shows, the derivative drawn
// and the class's series compared with it. The results are written as what was shown, with the
// numbers that rebuild them (the conductivities read on the line, the volume of a tangent's point
// of contact put by hand), and computed again on opening: a file never brings a result the points
// do not give. No Qt.
#pragma once

#include "experience/experience.h"
#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace melvorin {

// What the window shows beside its series.
struct VueSeance {
    bool derivee = false;
    std::vector<SerieEnregistree> comparees;
    std::vector<FichierNonLu> non_lus;
    // The teacher's choice of counting the window in the class's statistics, once made; none
    // for the default (counted when it has points).
    std::optional<bool> fenetre_comptee = std::nullopt;
};

EtatRecupere etat_de_seance(const Experience& experience, const SerieMesures& serie,
                            const VueSeance& vue, std::int64_t horodatage);

// Brings the session into `serie`: its points as one change of the history (Ctrl+Z takes them
// back; `marque` names it), its settings, then the results it showed, computed on the points. The
// uncertainties' draws start from the points' own seed, as the dialog's do: the same results
// come back.
VueSeance restaurer_seance(const Experience& experience, SerieMesures& serie,
                           const EtatRecupere& etat, std::uint64_t marque = 0);
// The same around points already there: what the window showed before a session was opened,
// brought back when the opening is undone (and the session's when it is redone).
VueSeance restaurer_autour_des_points(const Experience& experience, SerieMesures& serie,
                                      const EtatRecupere& etat);

} // namespace melvorin
