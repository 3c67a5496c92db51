#include "analyse/correction_dilution.h"

namespace melvorin {

std::vector<PointMesure> corriger_dilution(const std::vector<PointMesure>& donnees, double v0) {
    std::vector<PointMesure> corriges;
    corriges.reserve(donnees.size());
    for (const PointMesure& point : donnees) {
        corriges.push_back({point.abscisse, point.ordonnee * (v0 + point.abscisse) / v0});
    }
    return corriges;
}

} // namespace melvorin
