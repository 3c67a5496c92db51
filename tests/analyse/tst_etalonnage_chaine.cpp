// The chain calibrated on pH buffers, on chains whose nominal reading n is an affine function of
// the true pH chosen by hand, so that the correction, the slope and the offset can be checked
// against it; and the refusals.
#include "analyse/etalonnage_chaine.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

Q_DECLARE_METATYPE(std::vector<LectureEtalon>)
Q_DECLARE_METATYPE(std::vector<double>)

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
    void conductivite_data();
    void conductivite();
    void conductivite_refusee();
    void incertitude_generale_data();
    void incertitude_generale();
};

namespace {

// What the chain n = a·pH + b reads for a buffer.
LectureEtalon lire(double ph, double a, double b) {
    return {ph, a * ph + b};
}

} // namespace

// n = a·pH + b read on buffers 4 and 7: the correction is pH = n/a − b/a, the slope 100·a %, the
// offset at pH 7 a·7 + b − 7. 104 % with +0.03 pH: good; 92 % with 0.00: acceptable; 85 %:
// refused; 100 % with +0.40 pH: acceptable on its offset, with −0.60 pH refused.
void TestEtalonnageChaine::deux_tampons_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("verdict_pente");
    QTest::addColumn<int>("verdict_decalage");
    QTest::newRow("104 %, +0,03") << 1.04 << -0.25 << int(Verdict::bon) << int(Verdict::bon);
    QTest::newRow("92 %, 0") << 0.92 << 0.56 << int(Verdict::acceptable) << int(Verdict::bon);
    QTest::newRow("85 %") << 0.85 << 1.05 << int(Verdict::refuse) << int(Verdict::bon);
    QTest::newRow("+0,40") << 1.0 << 0.4 << int(Verdict::bon) << int(Verdict::acceptable);
    QTest::newRow("-0,60") << 1.0 << -0.6 << int(Verdict::bon) << int(Verdict::refuse);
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
    QVERIFY(std::abs(e->decalage - (7 * a + b - 7)) < 1e-12);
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

// The conductimeter's chain n = a·σ + b read in air (σ = 0) and in KCl 0.01 mol/L at 25 °C
// (1.413 mS/cm): the correction is σ = n/a − b/a, the slope 100·a %, the offset at zero b, judged
// in % of the calibre's full scale. A gain 4 % low with +30 mV is b = 0.030 × 2/5 = 0.012 mS/cm
// on calibre 2 (0.6 %: good) and 0.12 on calibre 20 (0.6 %); 0.05 on calibre 2 is 2.5 %
// (acceptable), 0.08 is 4 % (refused).
void TestEtalonnageChaine::conductivite_data() {
    QTest::addColumn<int>("calibre");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("verdict_decalage");
    QTest::newRow("calibre 2, 96 %, +30 mV")
        << int(Calibre::calibre_2) << 0.96 << 0.012 << int(Verdict::bon);
    QTest::newRow("calibre 20, 96 %, +30 mV")
        << int(Calibre::calibre_20) << 0.96 << 0.12 << int(Verdict::bon);
    QTest::newRow("calibre 2, décalage 2,5 %")
        << int(Calibre::calibre_2) << 1.0 << 0.05 << int(Verdict::acceptable);
    QTest::newRow("calibre 2, décalage 4 %")
        << int(Calibre::calibre_2) << 1.0 << 0.08 << int(Verdict::refuse);
}

void TestEtalonnageChaine::conductivite() {
    QFETCH(int, calibre);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, verdict_decalage);
    const auto etalonnage =
        etalonner_conductivite({{1.413, a * 1.413 + b}, {0, b}}, Calibre(calibre));
    const auto* e = std::get_if<EtalonnageChaine>(&etalonnage);
    QVERIFY(e);
    QVERIFY(std::abs(e->correction.gain - 1 / a) < 1e-12);
    QVERIFY(std::abs(e->correction.decalage + b / a) < 1e-12);
    QVERIFY(std::abs(e->pente_pourcent - 100 * a) < 1e-9);
    QVERIFY(std::abs(e->decalage - b) < 1e-12);
    QCOMPARE(int(e->verdict_pente), int(Verdict::bon));
    QCOMPARE(int(e->verdict_decalage), verdict_decalage);
}

// Standards 2.5 % of the calibre apart give no slope worth reading; a standard read saturated
// and a zero read above the standard are refused as on the pH scale.
void TestEtalonnageChaine::conductivite_refusee() {
    const auto proches = etalonner_conductivite({{0, 0.0}, {0.05, 0.05}}, Calibre::calibre_2);
    QCOMPARE(int(std::get<RefusEtalonnage>(proches)), int(RefusEtalonnage::valeurs_trop_proches));
    const auto assez = etalonner_conductivite({{0, 0.0}, {0.1, 0.1}}, Calibre::calibre_2);
    QVERIFY(std::holds_alternative<EtalonnageChaine>(assez));
    const auto saturee = etalonner_conductivite({{0, 0.0}, {12.88, 20, true}}, Calibre::calibre_20);
    QCOMPARE(int(std::get<RefusEtalonnage>(saturee)), int(RefusEtalonnage::lecture_saturee));
    const auto inversee = etalonner_conductivite({{0, 1.4}, {1.413, 0.01}}, Calibre::calibre_2);
    QCOMPARE(int(std::get<RefusEtalonnage>(inversee)), int(RefusEtalonnage::ordre_inverse));
}

// Three buffers 4, 7, 10 read as they are, each known within u = 0.01: at pH 7 the weights are
// 1/3 each (u = 0.01/√3 = 0.0057735); at pH 10, 1/3 + 3(xᵢ − 7)/18 = −1/6, 1/3, 5/6, whose squares
// sum to 30/36 (u = 0.0091287). The zero (exact) and a standard of 1.413 within 0.01: the
// standard's u at the standard, half of it halfway, none at zero; with a reading spread of 0.002
// at gain 1, √(0.0001 + 0.000004) = 0.0101980 at the standard.
void TestEtalonnageChaine::incertitude_generale_data() {
    QTest::addColumn<std::vector<LectureEtalon>>("etalons");
    QTest::addColumn<std::vector<double>>("u_valeurs");
    QTest::addColumn<double>("u_lecture");
    QTest::addColumn<double>("lue");
    QTest::addColumn<double>("attendue");
    const std::vector<LectureEtalon> trois{{4, 4}, {7, 7}, {10, 10}};
    const std::vector<double> u_trois{0.01, 0.01, 0.01};
    const std::vector<LectureEtalon> zero_et_kcl{{0, 0}, {1.413, 1.413}};
    const std::vector<double> u_zero_et_kcl{0, 0.01};
    QTest::newRow("trois tampons, pH 7") << trois << u_trois << 0.0 << 7.0 << 0.0057735;
    QTest::newRow("trois tampons, pH 10") << trois << u_trois << 0.0 << 10.0 << 0.0091287;
    QTest::newRow("zéro et KCl, au KCl") << zero_et_kcl << u_zero_et_kcl << 0.0 << 1.413 << 0.01;
    QTest::newRow("zéro et KCl, à mi-chemin")
        << zero_et_kcl << u_zero_et_kcl << 0.0 << 0.7065 << 0.005;
    QTest::newRow("zéro et KCl, à zéro") << zero_et_kcl << u_zero_et_kcl << 0.0 << 0.0 << 0.0;
    QTest::newRow("zéro et KCl, lecture dispersée")
        << zero_et_kcl << u_zero_et_kcl << 0.002 << 1.413 << 0.0101980;
}

void TestEtalonnageChaine::incertitude_generale() {
    QFETCH(std::vector<LectureEtalon>, etalons);
    QFETCH(std::vector<double>, u_valeurs);
    QFETCH(double, u_lecture);
    QFETCH(double, lue);
    QFETCH(double, attendue);
    const double u = u_correction(etalons, u_valeurs, u_lecture, lue);
    QVERIFY2(std::abs(u - attendue) < 2e-7, qPrintable(QString::number(u, 'g', 8)));
}

QTEST_APPLESS_MAIN(TestEtalonnageChaine)
#include "tst_etalonnage_chaine.moc"
