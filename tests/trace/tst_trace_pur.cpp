// The plot's pure parts: automatic ranges, nice ticks, and the legend's place.
#include "analyse/graduations.h"
#include "common/texte_nombre.h"
#include "trace/graphe_residus.h"
#include "trace/legende_autres.h"
#include "trace/placement_legende.h"
#include "trace/style_graphe.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using namespace melvorin;

// Feeds fixed numbers to the plot's calculations and compares the ticks, labels, intervals, marker
// sizes and legend rectangles they return, with no plot on screen. Most tests come in pairs: the
// slot ending in _data declares typed columns and fills named rows, then Qt Test runs its partner
// once per row, where QFETCH reads the columns by name, so names and types must agree on both
// sides. The tests share no state. The last one measures text with a real font, so its layout
// depends on the fonts available.
class TestTracePur : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pas_reguliers_data();
    void pas_reguliers();
    void graduations_espacees_pour_la_salle_data();
    void graduations_espacees_pour_la_salle();
    void marqueurs_des_residus_data();
    void marqueurs_des_residus();
    void une_notation_par_axe_data();
    void une_notation_par_axe();
    void marges_automatiques();
    void legende_a_la_place_la_moins_chargee_data();
    void legende_a_la_place_la_moins_chargee();
    void facteur_commun_en_exposant();
    void legende_des_autres_series_data();
    void legende_des_autres_series();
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
    QTest::newRow("petites valeurs")
        << 0.0006 << 0.0084
        << QList<double>{0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008};
    QTest::newRow("negatif") << -1.05 << 0.05 << QList<double>{-1, -0.8, -0.6, -0.4, -0.2, 0};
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
    // Comparing whole lists checks the number of ticks and their order as well as their values.
    QCOMPARE(obtenues, attendues);
}

void TestTracePur::graduations_espacees_pour_la_salle_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("longueur");
    QTest::addColumn<QList<double>>("pas_admis");
    // The plot area of the 1100 × 600 window is about 560 × 460 px.
    QTest::newRow("0-20 mL") << -1.0 << 21.0 << 560.0 << QList<double>{2, 2.5};
    // With 27.5 mL over 560 px, a step of 2 would leave 40.7 px between ticks, under the 50 px
    // minimum, so 2.5 at 50.9 px is the one step admitted. The row above spans 22 mL, where 2
    // gives 50.9 px and 2.5 gives 63.6 px, and accepts both.
    QTest::newRow("0-25 mL") << -1.25 << 26.25 << 560.0 << QList<double>{2.5};
    QTest::newRow("pH") << 0.0 << 14.0 << 460.0 << QList<double>{2};
    QTest::newRow("calibre 2") << 0.0 << 2.0 << 460.0 << QList<double>{0.25};
    QTest::newRow("calibre 20") << 0.0 << 20.0 << 460.0 << QList<double>{2.5};
    QTest::newRow("concentrations") << 0.0006 << 0.0084 << 560.0 << QList<double>{0.001};
    // The range of the "calibre 20" row on half its length: 2.5 would fall to 28.75 px, so the
    // step doubles to 5, at 57.5 px.
    QTest::newRow("petit graphique") << 0.0 << 20.0 << 230.0 << QList<double>{5};
    // A long axis calls for a finer step: 2 would put the ticks 160 px apart, while 1 gives 80 px.
    QTest::newRow("grand ecran") << 0.0 << 20.0 << 1600.0 << QList<double>{1};
}

// Ticks 50 px apart at least, and no more than twice that: a student reads a volume to the
// nearest tick.
void TestTracePur::graduations_espacees_pour_la_salle() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, longueur);
    QFETCH(QList<double>, pas_admis);
    const GraduationAxe axe = graduer_axe({min, max}, longueur);
    // Ends the test here if there are fewer than two ticks, since the step is read from the first
    // two.
    QVERIFY(axe.valeurs.size() >= 2);
    const double pas = axe.valeurs[1] - axe.valeurs[0];
    bool admis = false;
    for (double attendu : pas_admis) {
        // The tolerance is relative to the step, because the difference of two computed ticks is
        // rarely exact and the steps run from 0.001 to 5.
        admis = admis || std::abs(pas - attendu) < attendu * 1e-9;
    }
    QVERIFY2(admis, qPrintable(QString::number(pas)));
    // Step divided by the range gives the fraction of the axis, then pixels: 2 / 14 × 460 is 65.7
    // px for the pH row.
    const double ecart_px = pas / (max - min) * longueur;
    QVERIFY2(ecart_px >= 50 && ecart_px < 100, qPrintable(QString::number(ecart_px)));
    QCOMPARE(axe.etiquettes.size(), axe.valeurs.size());
}

// The residuals' markers: the plot's own size with room, a dot in a band for a long run.
void TestTracePur::marqueurs_des_residus_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<double>("diametre");
    // 600 px for 12 points leaves 50 px each, enough for the full marker size.
    QTest::newRow("douze mesures") << 12 << 600.0 << diametre_marqueur_px;
    QTest::newRow("cent vingt") << 120 << 600.0 << 7.5; // 5 px each
    // Each point has 0.2 px here. The ratio of the row above, 7.5 px for 5 px of room, would give
    // 0.3 px, so the expected 2.5 px is a lower limit that keeps the dots visible.
    QTest::newRow("trois mille") << 3000 << 600.0 << 2.5;
}

void TestTracePur::marqueurs_des_residus() {
    QFETCH(int, nombre);
    QFETCH(double, largeur);
    QFETCH(double, diametre);
    QCOMPARE(diametre_marqueurs_residus(std::size_t(nombre), largeur), diametre);
}

void TestTracePur::une_notation_par_axe_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("longueur");
    QTest::addColumn<QStringList>("etiquettes");
    QTest::addColumn<int>("exposant");
    QTest::newRow("volumes") << -1.0 << 21.0 << 560.0
                             << QStringList{"0",  "2",  "4",  "6",  "8", "10",
                                            "12", "14", "16", "18", "20"}
                             << 0;
    // A step of 2.5 needs one decimal, and the whole axis takes it: "0.0" and "5.0", not "0" and
    // "5".
    QTest::newRow("pas de 2,5") << 0.0 << 20.0 << 460.0
                                << QStringList{"0.0",  "2.5",  "5.0",  "7.5", "10.0",
                                               "12.5", "15.0", "17.5", "20.0"}
                                << 0;
    // A step of 25 has no decimal to show: "25", never "25.0".
    QTest::newRow("pas de 25") << 0.0 << 200.0 << 460.0
                               << QStringList{"0",   "25",  "50",  "75", "100",
                                              "125", "150", "175", "200"}
                               << 0;
    QTest::newRow("conductivites")
        << 0.0 << 2.0 << 460.0
        << QStringList{"0.00", "0.25", "0.50", "0.75", "1.00", "1.25", "1.50", "1.75", "2.00"} << 0;
    // Steps of 0.001 still read well as plain decimals, so no factor is taken out and the exponent
    // stays 0.
    QTest::newRow("concentrations")
        << 0.0 << 0.0088 << 560.0 << QStringList{"0.000", "0.001", "0.002", "0.003", "0.004",
                                                 "0.005", "0.006", "0.007", "0.008"}
        << 0;
    // Once 2e-05 4e-05 … 0.0001 0.00012: now one notation and the factor once.
    QTest::newRow("petites concentrations")
        << 0.0 << 0.000132 << 400.0 << QStringList{"0", "2", "4", "6", "8", "10", "12"} << -5;
    // The step is 2.5e-05: the factor 10⁻⁵ comes out first, and the decimals are then counted on
    // what remains, 2.5. On 200 px the ticks are 50 px apart, right at the minimum.
    QTest::newRow("petites, pas de 2,5")
        << 0.0 << 0.0001 << 200.0 << QStringList{"0.0", "2.5", "5.0", "7.5", "10.0"} << -5;
    // The tick at zero must read "0.0", without a minus sign, even though it ends a run of
    // negative multiples of 0.2.
    QTest::newRow("negatives") << -1.05 << 0.05 << 300.0
                               << QStringList{"-1.0", "-0.8", "-0.6", "-0.4", "-0.2", "0.0"} << 0;
    // The factor works for large values too: 3000000 is labelled "3" with an exponent of 6.
    QTest::newRow("grandes") << 0.0 << 5e6 << 300.0 << QStringList{"0", "1", "2", "3", "4", "5"}
                             << 6;
}

void TestTracePur::une_notation_par_axe() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, longueur);
    QFETCH(QStringList, etiquettes);
    QFETCH(int, exposant);
    const GraduationAxe axe = graduer_axe({min, max}, longueur);
    QStringList obtenues;
    for (const std::string& etiquette : axe.etiquettes) {
        obtenues.append(QString::fromStdString(etiquette));
    }
    QCOMPARE(obtenues, etiquettes);
    QCOMPARE(axe.exposant_commun, exposant);
    // Each label is its value, read back through the factor.
    for (std::size_t i = 0; i < axe.valeurs.size(); ++i) {
        const double relu = std::stod(axe.etiquettes[i]) * std::pow(10.0, exposant);
        // The tolerance is scaled by the same factor as the label. With an exponent of -5 it is
        // 1e-14, so an error on a tiny value cannot hide under a fixed margin.
        QVERIFY(std::abs(relu - axe.valeurs[i]) <= 1e-9 * std::pow(10.0, exposant));
    }
}

// The margin is 5% of the span on each side: 0 to 10 becomes -0.5 to 10.5. A single value has no
// span to take 5% of, yet must still end up strictly inside its interval. NaN and infinity are
// ignored, and with no finite value left the default interval comes back unchanged.
void TestTracePur::marges_automatiques() {
    const Intervalle defaut{0, 1};
    const Intervalle deux = intervalle_automatique({0.0, 10.0}, defaut);
    QCOMPARE(deux.min, -0.5);
    QCOMPARE(deux.max, 10.5);
    const Intervalle seul = intervalle_automatique({12.5}, defaut);
    QVERIFY(seul.min < 12.5 && seul.max > 12.5);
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
    // The upper right legend would cover x 342 to 442 and y 28 to 68, so the point (420, 50) lies
    // under it and the next place is taken.
    QTest::newRow("coin haut droit occupe")
        << QList<QPointF>{{420, 50}} << int(PlaceLegende::haut_gauche);
    // Both lower corners are free here. The left one is expected, which fixes the order of
    // preference between places equally empty.
    QTest::newRow("deux coins du haut occupes")
        << QList<QPointF>{{420, 50}, {80, 50}} << int(PlaceLegende::bas_gauche);
    // One point lies under each of the four corners and the four edge middles, leaving the centre,
    // x 200 to 300 and y 150 to 190, as the one place with nothing beneath it.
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
    // Right edge 50 + 400, less the 8 px margin and the 100 px width, gives x = 342; the top is 20
    // + 8 = 28.
    QCOMPARE(rectangle_legende(PlaceLegende::haut_droite, zone, QSizeF(100, 40), 8),
             QRectF(342, 28, 100, 40));
    // A line rising across the plot crosses the upper right corner, with no point in it.
    if (points.isEmpty()) {
        // At x = 400 the line is at y = 57.5, inside the upper right rectangle, while at x = 158,
        // the right edge of the upper left one, it is still down at y = 239. Segments must
        // therefore count as well as points. The row without points is enough to check this once.
        const std::vector<QLineF> diagonale = {QLineF(50, 320, 450, 20)};
        QCOMPARE(int(choisir_place_legende(zone, QSizeF(100, 40), 8, {}, diagonale)),
                 int(PlaceLegende::haut_gauche));
    }
}

void TestTracePur::facteur_commun_en_exposant() {
    QCOMPARE(QString::fromStdString(texte_facteur_commun(-5)), QStringLiteral("×10⁻⁵"));
    QCOMPARE(QString::fromStdString(texte_facteur_commun(6)), QStringLiteral("×10⁶"));
    // Two digits and a sign: each character must be converted. In Unicode the superscripts 1, 2
    // and 3 sit apart from the other digits, so this case and the next cover codes that a simple
    // offset from ⁰ would miss.
    QCOMPARE(QString::fromStdString(texte_facteur_commun(-12)), QStringLiteral("×10⁻¹²"));
    QCOMPARE(QString::fromStdString(texte_facteur_commun(3)), QStringLiteral("×10³"));
}

void TestTracePur::legende_des_autres_series_data() {
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("entrees");
    QTest::addColumn<QString>("derniere");
    QTest::newRow("4 binômes") << 4 << 4 << QStringLiteral("binome-04.csv");
    QTest::newRow("12 binômes") << 12 << 12 << QStringLiteral("binome-12.csv");
    // Twelve entries remain: 11 names and one line that counts the others, 30 - 11 = 19.
    QTest::newRow("30 binômes") << 30 << 12 << QStringLiteral("et 19 autres séries");
}

// A class's files: every name up to a dozen, then short names and the rest counted; the legend
// inside the plot area (in columns rather than past its bottom) and where no point is: the
// points fill the right half and the top left strip here.
void TestTracePur::legende_des_autres_series() {
    QFETCH(int, series);
    QFETCH(int, entrees);
    QFETCH(QString, derniere);
    QStringList noms;
    for (int i = 1; i <= series; ++i) {
        // The number is padded to two digits, so the first name is binome-01.csv.
        noms.append(QStringLiteral("binome-%1.csv").arg(i, 2, 10, QLatin1Char('0')));
    }
    const QRectF zone(50, 20, 400, 260); // 12 lines at 8 pt take two columns in half of it
    std::vector<QPointF> points;
    // Points every 10 px over x 250 to 440 and y 20 to 270, then a row at y = 25 on the left. The
    // free space is the left half below that row, which forces the legend there.
    for (double x = 250; x < 450; x += 10) {
        for (double y = 20; y < 280; y += 10) {
            points.emplace_back(x, y);
        }
    }
    for (double x = 50; x < 250; x += 10) {
        points.emplace_back(x, 25);
    }
    QFont police;
    police.setPointSizeF(8);
    const QFontMetricsF mesure(police);
    const DispositionLegendeAutres disposition =
        disposer_legende_autres(noms, mesure, zone, 4, points);
    QCOMPARE(int(disposition.entrees.size()), entrees);
    QCOMPARE(disposition.entrees.back().texte, derniere);
    QVERIFY(zone.contains(disposition.cadre));
    // QRectF::contains also counts a point on the edge, so the frame may not even touch a point.
    // The message gives the point and the frame's rectangle.
    for (const QPointF& point : points) {
        QVERIFY2(!disposition.cadre.contains(point),
                 qPrintable(QStringLiteral("(%1, %2) sous %3 %4 %5 %6")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(disposition.cadre.left())
                                .arg(disposition.cadre.top())
                                .arg(disposition.cadre.width())
                                .arg(disposition.cadre.height())));
    }
    // When names are shortened they lose their extension, and the counting line stands for no
    // single series, hence the index -1.
    if (series > series_max_legende) {
        QCOMPARE(disposition.entrees.front().texte, QStringLiteral("binome-01"));
        QCOMPARE(disposition.entrees.back().serie, -1);
    }
}

QTEST_MAIN(TestTracePur) // fonts are measured: a QGuiApplication
#include "tst_trace_pur.moc"
