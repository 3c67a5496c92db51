// The plot's pure parts: automatic ranges, nice ticks, and the legend's place.
#include "common/texte_nombre.h"
#include "windows/graduations.h"
#include "windows/placement_legende.h"

#include <QtTest>

#include <limits>

using namespace melvorin;

// Checks the plot's calculations against known results: tick positions, padded axis ranges and the
// place chosen for the legend. Qt Test runs each test slot; where a slot of the same name ending
// in _data exists, it first fills a table, and the test then runs once per row, reading it with
// QFETCH. The slots share no members, so their order does not matter.
class TestTracePur : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pas_reguliers_data();
    void pas_reguliers();
    void marges_automatiques();
    void legende_a_la_place_la_moins_chargee_data();
    void legende_a_la_place_la_moins_chargee();
};

void TestTracePur::pas_reguliers_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QList<double>>("attendu");
    QTest::newRow("calibre 2") << 0.0 << 2.0
                               << QList<double>{0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2};
    QTest::newRow("calibre 20") << 0.0 << 20.0
                                << QList<double>{0, 2.5, 5, 7.5, 10, 12.5, 15, 17.5, 20};
    QTest::newRow("pH") << 0.0 << 14.0 << QList<double>{0, 2, 4, 6, 8, 10, 12, 14};
    // Bounds that are not multiples of the step: ticks start at the first multiple inside the
    // range (0.001, above 0.0006) and stop at the last one (0.008, below 0.0084).
    QTest::newRow("petites valeurs")
        << 0.0006 << 0.0084
        << QList<double>{0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008};
    QTest::newRow("negatif") << -1.05 << 0.05 << QList<double>{-1, -0.8, -0.6, -0.4, -0.2, 0};
    // A range of zero width must give an empty list, not a tick at 1.
    QTest::newRow("vide") << 1.0 << 1.0 << QList<double>{};
}

void TestTracePur::pas_reguliers() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QList<double>, attendu);
    // Compared as the labels the axis shows: -3 × 0.2 is -0.6000000000000001, shown -0.6.
    QStringList obtenues;
    for (double valeur : graduations({min, max})) {
        obtenues.append(QString::fromStdString(formater_g(valeur)));
    }
    QStringList attendues;
    for (double valeur : attendu) {
        attendues.append(QString::fromStdString(formater_g(valeur)));
    }
    // Comparing whole lists also catches an extra or a lost tick.
    QCOMPARE(obtenues, attendues);
}

void TestTracePur::marges_automatiques() {
    const Intervalle defaut{0, 1};
    // The margin is 5 % of the width on both sides: 10 × 0.05 = 0.5, hence -0.5 and 10.5.
    const Intervalle deux = intervalle_automatique({0.0, 10.0}, defaut);
    QCOMPARE(deux.min, -0.5);
    QCOMPARE(deux.max, 10.5);
    // A single value has no width to take a percentage of, yet the range must still open on both
    // sides of it; the amount is left free.
    const Intervalle seul = intervalle_automatique({12.5}, defaut);
    QVERIFY(seul.min < 12.5 && seul.max > 12.5);
    // NaN and infinity do not count as values, so nothing remains and the default range comes
    // back.
    const Intervalle rien = intervalle_automatique(
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()},
        defaut);
    QCOMPARE(rien.min, 0.0);
    QCOMPARE(rien.max, 1.0);
}

void TestTracePur::legende_a_la_place_la_moins_chargee_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("attendue");
    // A 400 × 300 plot area at (50, 20), a 100 × 40 legend, 8 px from the edges.
    QTest::newRow("rien: la premiere place") << QList<QPointF>{} << int(PlaceLegende::haut_droite);
    // The legend at the top right would cover x 342 to 442 and y 28 to 68, which contains (420,
    // 50).
    QTest::newRow("coin haut droit occupe")
        << QList<QPointF>{{420, 50}} << int(PlaceLegende::haut_gauche);
    QTest::newRow("deux coins du haut occupes")
        << QList<QPointF>{{420, 50}, {80, 50}} << int(PlaceLegende::bas_gauche);
    QTest::newRow("tous les coins et bords occupes, sauf le centre")
        << QList<QPointF>{{420, 50},  {80, 50},  {80, 290},  {420, 290},
                          {420, 170}, {80, 170}, {250, 290}, {250, 50}}
        << int(PlaceLegende::centre);
}

void TestTracePur::legende_a_la_place_la_moins_chargee() {
    QFETCH(QList<QPointF>, points);
    QFETCH(int, attendue);
    const QRectF zone(50, 20, 400, 300);
    const std::vector<QPointF> positions(points.begin(), points.end());
    QCOMPARE(int(choisir_place_legende(zone, QSizeF(100, 40), 8, positions, {})), attendue);
    // x = 50 + 400 - 8 - 100 = 342 and y = 20 + 8 = 28.
    QCOMPARE(rectangle_legende(PlaceLegende::haut_droite, zone, QSizeF(100, 40), 8),
             QRectF(342, 28, 100, 40));
    // A line rising across the plot crosses the upper right corner, with no point in it.
    if (points.isEmpty()) {
        // The line enters that rectangle near (386, 68) and leaves it near (439, 28), while both
        // its ends lie outside: testing end points alone would miss it.
        const std::vector<QLineF> diagonale = {QLineF(50, 320, 450, 20)};
        QCOMPARE(int(choisir_place_legende(zone, QSizeF(100, 40), 8, {}, diagonale)),
                 int(PlaceLegende::haut_gauche));
    }
}

// No application object is created, so the functions tested here must not need one.
QTEST_APPLESS_MAIN(TestTracePur)
#include "tst_trace_pur.moc"
