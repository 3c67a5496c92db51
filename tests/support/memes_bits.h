// Comparisons to the bit, for what must come back exactly as it was written (-0.0 and NaN
// included, which == would not tell apart or would refuse).
#pragma once

#include "common/donnees_mesure.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace melvorin::test {

inline bool memes_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool memes_bits(const std::vector<PointMesure>& a, const std::vector<PointMesure>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](PointMesure p, PointMesure q) {
               return memes_bits(p.abscisse, q.abscisse) && memes_bits(p.ordonnee, q.ordonnee);
           });
}

} // namespace melvorin::test
