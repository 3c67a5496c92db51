/*
 * Finds where a legend box hides the least of a plot. choisir_place_legende goes through the
 * candidate places in a fixed order, gets each box from rectangle_legende, and counts the points
 * and segments it touches. The functions keep no state between calls, and a caller can pass the
 * chosen place to rectangle_legende with the same zone, size and margin to get the same box.
 */
#include "trace/placement_legende.h"

#include <array>
#include <limits>

namespace melvorin {
namespace {

// This order settles ties, so the corners win over the middles of the sides, and the centre comes
// last. The first entry is also the answer when there is nothing to avoid.
constexpr std::array<PlaceLegende, 9> ordre_des_places = {
    PlaceLegende::haut_droite, PlaceLegende::haut_gauche,   PlaceLegende::bas_gauche,
    PlaceLegende::bas_droite,  PlaceLegende::centre_droite, PlaceLegende::centre_gauche,
    PlaceLegende::bas_centre,  PlaceLegende::haut_centre,   PlaceLegende::centre,
};

// Testing the ends first catches a segment lying wholly inside, which meets no edge. A segment
// that passes right through has both ends outside and is caught by the edges.
bool segment_traverse(const QLineF& segment, const QRectF& rectangle) {
    if (rectangle.contains(segment.p1()) || rectangle.contains(segment.p2())) {
        return true;
    }
    const std::array<QLineF, 4> bords = {
        QLineF(rectangle.topLeft(), rectangle.topRight()),
        QLineF(rectangle.topRight(), rectangle.bottomRight()),
        QLineF(rectangle.bottomRight(), rectangle.bottomLeft()),
        QLineF(rectangle.bottomLeft(), rectangle.topLeft()),
    };
    for (const QLineF& bord : bords) {
        // Only a bounded intersection lies on both segments; an unbounded one is where their
        // extensions would meet, which hides nothing.
        if (segment.intersects(bord, nullptr) == QLineF::BoundedIntersection) {
            return true;
        }
    }
    return false;
}

} // namespace

// In a zone of 400 × 300 at the origin, a box of 100 × 50 with a margin of 6 has its right-hand
// left edge at 294, its bottom top edge at 244, and its centred corner at (150, 125). The size is
// not checked: a box larger than the zone sticks out, so callers test the fit themselves if it
// matters.
QRectF rectangle_legende(PlaceLegende place, const QRectF& zone, QSizeF taille, double marge) {
    const double gauche = zone.left() + marge;
    const double droite = zone.right() - marge - taille.width();
    const double centre_x = zone.center().x() - taille.width() / 2;
    const double haut = zone.top() + marge;
    const double bas = zone.bottom() - marge - taille.height();
    const double centre_y = zone.center().y() - taille.height() / 2;
    QPointF coin;
    switch (place) {
    case PlaceLegende::haut_droite:
        coin = {droite, haut};
        break;
    case PlaceLegende::haut_gauche:
        coin = {gauche, haut};
        break;
    case PlaceLegende::bas_gauche:
        coin = {gauche, bas};
        break;
    case PlaceLegende::bas_droite:
        coin = {droite, bas};
        break;
    case PlaceLegende::centre_droite:
        coin = {droite, centre_y};
        break;
    case PlaceLegende::centre_gauche:
        coin = {gauche, centre_y};
        break;
    case PlaceLegende::bas_centre:
        coin = {centre_x, bas};
        break;
    case PlaceLegende::haut_centre:
        coin = {centre_x, haut};
        break;
    case PlaceLegende::centre:
        coin = {centre_x, centre_y};
        break;
    }
    return QRectF(coin, taille);
}

PlaceLegende choisir_place_legende(const QRectF& zone_trace, QSizeF taille, double marge,
                                   const std::vector<QPointF>& points,
                                   const std::vector<QLineF>& segments) {
    PlaceLegende meilleure = ordre_des_places.front();
    std::size_t moins_couvert = std::numeric_limits<std::size_t>::max();
    for (PlaceLegende place : ordre_des_places) {
        const QRectF rectangle = rectangle_legende(place, zone_trace, taille, marge);
        std::size_t couverts = 0;
        for (const QPointF& point : points) {
            // QRectF::contains counts the border as inside, so a point on the box's edge is
            // covered too.
            couverts += rectangle.contains(point) ? 1 : 0;
        }
        for (const QLineF& segment : segments) {
            // Segments weigh as much as points: one vertex of a curve inside the box costs 3,
            // itself and the two segments that meet there.
            couverts += segment_traverse(segment, rectangle) ? 1 : 0;
        }
        // The strict comparison keeps the earlier place on a tie, and a count of zero cannot be
        // beaten, so the search stops there.
        if (couverts < moins_couvert) {
            moins_couvert = couverts;
            meilleure = place;
            if (couverts == 0) {
                break;
            }
        }
    }
    return meilleure;
}

} // namespace melvorin
