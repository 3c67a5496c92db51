// The point under the pointer, measured on screen with each axis's own scale: the nearest within
// the radius, nothing beyond it, equal points, non-finite points, and a sorted set searched from
// the pointer's abscissa.
#include "analyse/point_proche.h"
#include "chimie.h"

#include <QTest>

#include <limits>

using namespace melvorin;

namespace {
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

// A plot 500 px wide for 0–20 mL and 450 px high for pH 0–14.
Pointeur pointeur_en(double x, double y) {
    return {x, y, 500.0 / 20, 450.0 / 14, 8};
}
} // namespace

class TestPointProche : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sur_une_courbe_de_ph();
    void cas_limites();
};

void TestPointProche::sur_une_courbe_de_ph() {
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    const auto volumes = test::volumes(10, 20, 1.0, 0.2, 1.5);
    const auto points = test::releves(
        volumes, [&](double v) { return test::ph(titrage, v); }, 0.02, 0, 3);
    // Every point is found from a pointer 3 px away from it, whatever its neighbours.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Pointeur pointeur =
            pointeur_en(points[i].abscisse + 3 / (500.0 / 20), points[i].ordonnee);
        const auto trouve = point_le_plus_proche(points, pointeur);
        QVERIFY(trouve);
        // Where points are closer together than 6 px, the nearer one wins: never a farther one.
        const double dx = (points[*trouve].abscisse - pointeur.x) * pointeur.pixels_par_unite_x;
        const double dy = (points[*trouve].ordonnee - pointeur.y) * pointeur.pixels_par_unite_y;
        QVERIFY(dx * dx + dy * dy <= 9 + 1e-9);
    }
    // Midway between two points 1 mL (25 px) apart, far from both: nothing.
    QVERIFY(!point_le_plus_proche(points, pointeur_en(0.5, points[0].ordonnee)));
}

void TestPointProche::cas_limites() {
    std::vector<PointMesure> points = {{1, 5}, {2, 5}, {2, 5}, {2, 9}, {3, nan_}, {nan_, 5}};
    // Two equal points: the first of them.
    QCOMPARE(point_le_plus_proche(points, pointeur_en(2, 5)), std::optional<std::size_t>(1));
    // The radius is in pixels on both axes: 0.3 pH is 9.6 px, out of reach.
    QVERIFY(!point_le_plus_proche(points, pointeur_en(1, 5.3)));
    QCOMPARE(point_le_plus_proche(points, pointeur_en(1, 5.2)), std::optional<std::size_t>(0));
    // Points that cannot be drawn cannot be pointed at.
    QVERIFY(!point_le_plus_proche(points, pointeur_en(3, 5)));
    QVERIFY(!point_le_plus_proche({}, pointeur_en(1, 5)));
    QVERIFY(!point_le_plus_proche(points, pointeur_en(nan_, 5)));
    QVERIFY(!point_le_plus_proche(points, {1, 5, 0, 10, 8}));
}

QTEST_APPLESS_MAIN(TestPointProche)
#include "tst_point_proche.moc"
