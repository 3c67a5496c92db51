// The readings taken at the edge of the instrument's scale: at its top a lower bound, and on the
// pH scale at its bottom an upper bound; not a value either way. The window notes each one as it
// is read; the plot marks them and the equivalence methods leave them out.
//
// They are known by their coordinates, bit for bit: the data set holds plain points, and a point
// keeps its exact bits through every change of the history (undo puts back the same doubles).
// A corrected abscissa is noted as a new saturated point, and a note is never withdrawn, so that
// undo and redo find every version of the point. Two readings at the same bits, one saturated and
// one not, would need the same abscissa and a conductivity of exactly the calibre's top on the
// other calibre.
#pragma once

#include "common/donnees_mesure.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace melvorin {

// Readings noted by their bits; the series keeps one set for the saturated readings and one for
// those taken before they had settled, which follow the same rules.
class LecturesNotees {
public:
    void noter(PointMesure point);
    bool contient(PointMesure point) const;
    bool vide() const { return cles_.empty(); }

    struct SansSaturees {
        std::vector<PointMesure> points; // in data-set order
        std::size_t ecartees = 0;
    };
    // The data set without its saturated readings, and how many were left out.
    SansSaturees retirer_de(const std::vector<PointMesure>& donnees) const;

private:
    using Cle = std::pair<std::uint64_t, std::uint64_t>;
    static Cle cle(PointMesure point);
    std::set<Cle> cles_;
};

// "2 mesures saturées (hors de l'échelle de l'appareil) ont été laissées de côté." for the analysis
// boxes; empty for none.
std::string texte_mesures_ecartees(std::size_t nombre);

using LecturesSaturees = LecturesNotees;

} // namespace melvorin
