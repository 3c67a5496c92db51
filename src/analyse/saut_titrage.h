// Whether a pH titration's points have passed its jump: the steepest interval so far, at 3 pH/mL
// or more, has a reading before it and one after it, and the pH has since gone 1 pH beyond where
// that interval began. A buffer region stays under the slope; a weak acid's first tenths of a
// millilitre, steep as a jump, have no reading before them; a reading the noise leaves equal to
// the previous one does not take the pH 1 pH on. No Qt.
#pragma once

#include "common/donnees_mesure.h"

#include <vector>

namespace melvorin {

// The points (volume in mL, pH), sorted by volume; a rising or a falling curve.
bool saut_franchi(const std::vector<PointMesure>& points);

} // namespace melvorin
