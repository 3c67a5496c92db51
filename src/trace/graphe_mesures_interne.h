// What the measurement plot's files share and no other file needs: the depth of the points'
// layer, and a value of the scene as Qt holds it.
#pragma once

#include "common/donnees_mesure.h"

#include <QPointF>

namespace melvorin::graphe_interne {

inline constexpr double z_calque = 10; // the points' layer, beneath V_E's box

inline QPointF en_qt(PointMesure point) {
    return {point.abscisse, point.ordonnee};
}

} // namespace melvorin::graphe_interne
