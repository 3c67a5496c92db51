// Where the plot's legend goes: the first of nine standard places, in a fixed order, that covers
// the fewest data points and line segments. Pure: works on pixel positions.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace melvorin {

enum class PlaceLegende {
    haut_droite,
    haut_gauche,
    bas_gauche,
    bas_droite,
    centre_droite,
    centre_gauche,
    bas_centre,
    haut_centre,
    centre,
};

// The rectangle of a place inside the plot area, `marge` px from its edges.
QRectF rectangle_legende(PlaceLegende place, const QRectF& zone_trace, QSizeF taille, double marge);

// The best place: fewest points inside plus segments crossing; ties go to the earlier place.
PlaceLegende choisir_place_legende(const QRectF& zone_trace, QSizeF taille, double marge,
                                   const std::vector<QPointF>& points,
                                   const std::vector<QLineF>& segments);

} // namespace melvorin
