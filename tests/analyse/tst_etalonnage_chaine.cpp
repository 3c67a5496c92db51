// The chain calibrated on pH buffers, on chains whose nominal reading n is an affine function of
// the true pH chosen by hand, so that the correction, the slope and the offset can be checked
// against it; and the refusals.
#include "analyse/etalonnage_chaine.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

Q_DECLARE_METATYPE(std::vector<LectureEtalon>)

class TestEtalonnageChaine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deux_tampons_data();
    void deux_tampons();
    void trois_tampons();
    void refus_data();
    void refus();
    void incertitude_data();
    void incertitude();
};

namespace {

// What the chain n = a·pH + b reads for a buffer.
LectureEtalon lire(double ph, double a, double b) {
    return {ph, a * ph + b};
}

} // namespace

// n = a·pH + b read on buffers 4 and 7: the correction is pH = n/a − b/a, the slope 100·a %, the
// offset at pH 7 a·7 + b − 7. 104 % with +0.03 pH: good; 92 % with 0.00: acceptable; 85 %:
// refused; 100 % with +0.40 pH: refused on its offset.
void TestEtalonnageChaine::deux_tampons_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("verdict_pente");
    QTest::addColumn<int>("verdict_decalage");
    QTest::newRow("104 %, +0,03") << 1.04 << -0.25 << int(Verdict::bon) << int(Verdict::bon);
    QTest::newRow("92 %, 0") << 0.92 << 0.56 << int(Verdict::acceptable) << int(Verdict::bon);
    QTest::newRow("85 %") << 0.85 << 1.05 << int(Verdict::refuse) << int(Verdict::bon);
    QTest::newRow("+0,40") << 1.0 << 0.4 << int(Verdict::bon) << int(Verdict::refuse);
}

void TestEtalonnageChaine::deux_tampons() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, verdict_pente);
    QFETCH(int, verdict_decalage);
    const auto etalonnage = etalonner_ph({lire(7, a, b), lire(4, a, b)});
    const auto* e = std::get_if<EtalonnageChaine>(&etalonnage);
    QVERIFY(e);
    QVERIFY(std::abs(e->correction.gain - 1 / a) < 1e-12);
    QVERIFY(std::abs(e->correction.decalage + b / a) < 1e-12);
    QVERIFY(std::abs(e->pente_pourcent - 100 * a) < 1e-9);
    QVERIFY(std::abs(e->decalage_ph7 - (7 * a + b - 7)) < 1e-12);
    QVERIFY(!e->linearite);
    QCOMPARE(int(e->verdict_pente), verdict_pente);
    QCOMPARE(int(e->verdict_decalage), verdict_decalage);
    QCOMPARE(e->applicable(),
             verdict_pente != int(Verdict::refuse) && verdict_decalage != int(Verdict::refuse));
}

// Buffers 4, 7, 10 read 4.00, 7.06, 10.00: the line fitted through the three passes 2/3 of 0.06
// from the middle one, whose residual is −0.04 pH (by hand: Sxx = 18.0024, Sxy = 18).
void TestEtalonnageChaine::trois_tampons() {
    const auto etalonnage = etalonner_ph({{4, 4.00}, {7, 7.06}, {10, 10.00}});
    const auto& e = std::get<EtalonnageChaine>(etalonnage);
    QVERIFY(e.linearite);
    QVERIFY2(std::abs(*e.linearite + 0.04) < 1e-4, qPrintable(QString::number(*e.linearite)));
    QVERIFY(std::abs(e.correction.gain - 18 / 18.0024) < 1e-12);
}

void TestEtalonnageChaine::refus_data() {
    QTest::addColumn<std::vector<LectureEtalon>>("etalons");
    QTest::addColumn<int>("refus");
    QTest::newRow("un seul") << std::vector<LectureEtalon>{{7, 7.1}}
                             << int(RefusEtalonnage::trop_peu_d_etalons);
    QTest::newRow("même valeur") << std::vector<LectureEtalon>{{7, 7.1}, {7, 7.0}}
                                 << int(RefusEtalonnage::valeurs_trop_proches);
    QTest::newRow("saturée") << std::vector<LectureEtalon>{{4, 4.1}, {10, 14, true}}
                             << int(RefusEtalonnage::lecture_saturee);
    QTest::newRow("ordre inversé")
        << std::vector<LectureEtalon>{{4, 9.9}, {10, 4.1}} << int(RefusEtalonnage::ordre_inverse);
}

void TestEtalonnageChaine::refus() {
    QFETCH(std::vector<LectureEtalon>, etalons);
    QFETCH(int, refus);
    const auto etalonnage = etalonner_ph(etalons);
    QVERIFY(std::holds_alternative<RefusEtalonnage>(etalonnage));
    QCOMPARE(int(std::get<RefusEtalonnage>(etalonnage)), refus);
}

// Buffers 4 and 7 read 3.90 and 7.02 (g = 3/3.12), ± 0.02 pH each (u = 0.02/√3 = 0.011547) and
// their readings within u = 0.005: at a buffer the correction carries that buffer's u alone,
// √(0.00013333 + 0.92456·0.000025) = √0.00015645 = 0.012508; halfway (λ = ½) both, halved in
// quadrature: 0.012508/√2 = 0.0088444; at pH 10 (λ = 2, read 10.14) √(1 + 4) times it,
// 0.027968: extrapolated, the u grows.
void TestEtalonnageChaine::incertitude_data() {
    QTest::addColumn<double>("lue");
    QTest::addColumn<double>("attendue");
    QTest::newRow("au premier tampon") << 3.90 << 0.012508;
    QTest::newRow("à mi-chemin") << 5.46 << 0.0088444;
    QTest::newRow("au-delà, pH 10") << 10.14 << 0.027968;
}

void TestEtalonnageChaine::incertitude() {
    QFETCH(double, lue);
    QFETCH(double, attendue);
    const double u = u_etalonnage({{4, 3.90}, {7, 7.02}}, 0.02, 0.005, lue);
    QVERIFY2(std::abs(u - attendue) < 2e-6, qPrintable(QString::number(u, 'g', 8)));
}

QTEST_APPLESS_MAIN(TestEtalonnageChaine)
#include "tst_etalonnage_chaine.moc"
