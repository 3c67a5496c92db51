// V_E before the jump by Gran's function, on pH curves computed from the chemistry (the charge
// balance solved for [H3O+], water included), for a strong acid and weak ones, with and without
// water added; and Student's factor, against published quantiles and the Cauchy law by hand.
#include "analyse/estimation_gran.h"
#include "analyse/loi_student.h"
#include "chimie.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace melvorin;

class TestEstimationGran : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quantiles_de_student_data();
    void quantiles_de_student();
    void avant_le_saut_data();
    void avant_le_saut();
    void u_de_la_forme();
    void avec_bruit_data();
    void avec_bruit();
    void facteur_de_couverture();
    void refus();
};

// Published two-sided 95 % quantiles t(0.975; ν); for ν = 1 the law is Cauchy's, whose quantile
// is tan(π(p − ½)): 1.837 at the one-sigma coverage 0.841345.
void TestEstimationGran::quantiles_de_student_data() {
    QTest::addColumn<double>("p");
    QTest::addColumn<int>("nu");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("ν = 1, 97,5 %") << 0.975 << 1 << 12.706 << 1e-3;
    QTest::newRow("ν = 10, 97,5 %") << 0.975 << 10 << 2.228 << 1e-3;
    QTest::newRow("ν = 30, 97,5 %") << 0.975 << 30 << 2.042 << 1e-3;
    QTest::newRow("ν = 1, un sigma")
        << 0.841344746068543 << 1 << std::tan(std::numbers::pi * 0.341344746068543) << 1e-9;
    QTest::newRow("médiane") << 0.5 << 4 << 0.0 << 1e-9;
}

void TestEstimationGran::quantiles_de_student() {
    QFETCH(double, p);
    QFETCH(int, nu);
    QFETCH(double, t);
    QFETCH(double, tolerance);
    QVERIFY2(std::abs(quantile_student(p, nu) - t) < tolerance,
             qPrintable(QString::number(quantile_student(p, nu), 'g', 12)));
}

// 20 mL of acid, 0.1 mol/L NaOH, the points every mL up to 0.9 V_E. For a strong acid the form is
// exact while [HO−] is negligible. For a weak one it leaves out the terms in [H3O+] beside [A−],
// which bias V_E low where the acid is strong enough for [H3O+] to count: 0.71 % at pKa 3, 0.09 %
// at pKa 4.76, 0.006 % at pKa 6 (on these exact curves; what the noise adds is judged apart).
void TestEstimationGran::avant_le_saut_data() {
    QTest::addColumn<double>("c_acide");
    QTest::addColumn<double>("v_eau");
    QTest::addColumn<double>("pka");
    QTest::addColumn<double>("tolerance_ml");
    QTest::newRow("HCl 0,05 mol/L") << 0.05 << 0.0 << -1.0 << 1e-6;
    QTest::newRow("HCl 0,05 mol/L, 30 mL d'eau") << 0.05 << 30.0 << -1.0 << 1e-6;
    QTest::newRow("pKa 3, 0,05 mol/L") << 0.05 << 0.0 << 3.0 << 0.08;
    QTest::newRow("pKa 4,76, 0,1 mol/L") << 0.1 << 0.0 << 4.76 << 0.025;
    QTest::newRow("pKa 6, 0,1 mol/L") << 0.1 << 0.0 << 6.0 << 0.002;
}

void TestEstimationGran::avant_le_saut() {
    QFETCH(double, c_acide);
    QFETCH(double, v_eau);
    QFETCH(double, pka);
    QFETCH(double, tolerance_ml);
    const test::Titrage titrage{c_acide, 20, v_eau, 0.1, pka};
    const double v_e = titrage.v_equivalence();
    std::vector<PointMesure> points;
    for (double v = 1; v <= 0.9 * v_e; v += 1) {
        points.push_back({v, test::ph(titrage, v)});
    }
    const auto estimation = estimer_gran(points);
    const auto* trouvee = std::get_if<EstimationGran>(&estimation);
    QVERIFY(trouvee);
    QVERIFY2(std::abs(trouvee->v_e - v_e) < tolerance_ml,
             qPrintable(QString::number(trouvee->v_e, 'g', 10)));
    QCOMPARE(trouvee->points, points.size());
    // The form's misfit shows in its u: the bias stays within 3u (and the rounding of an exact
    // fit within a µL).
    QVERIFY(std::abs(trouvee->v_e - v_e) <= 3 * trouvee->u_v_e + 1e-6);
}

// On a strong acid's exact curve the fit leaves nothing: u is the form's own term alone, the
// weak acids' largest bias (1.4 % of V_E) taken as a rectangular law, 0.014 × 10 / √3 mL.
void TestEstimationGran::u_de_la_forme() {
    const test::Titrage titrage{0.05, 20, 0, 0.1, -1};
    std::vector<PointMesure> points;
    for (double v = 1; v <= 9; v += 1) {
        points.push_back({v, test::ph(titrage, v)});
    }
    const auto estimation = std::get<EstimationGran>(estimer_gran(points));
    QVERIFY(std::abs(estimation.u_v_e - 0.014 * 10 / std::sqrt(3.0)) < 1e-6);
}

// The exact curves with ±0.02 pH laid on the points in turn, as a pH-meter's noise: V_E within
// 3u, and u under 3 % of V_E. The point at V = 0 is left out (before any titrant).
void TestEstimationGran::avec_bruit_data() {
    QTest::addColumn<double>("pka");
    QTest::newRow("HCl 0,05 mol/L") << -1.0;
    QTest::newRow("pKa 4,76, 0,05 mol/L") << 4.76;
}

void TestEstimationGran::avec_bruit() {
    QFETCH(double, pka);
    const test::Titrage titrage{0.05, 20, 0, 0.1, pka};
    std::vector<PointMesure> points;
    for (int v = 0; v <= 9; ++v) {
        points.push_back({double(v), test::ph(titrage, v) + (v % 2 ? 0.02 : -0.02)});
    }
    const auto estimation = std::get<EstimationGran>(estimer_gran(points));
    QCOMPARE(estimation.points, std::size_t(9));
    QVERIFY2(std::abs(estimation.v_e - 10) <= 3 * estimation.u_v_e,
             qPrintable(QString("%1 ± %2").arg(estimation.v_e).arg(estimation.u_v_e)));
    QVERIFY(estimation.u_v_e < 0.3);
}

// u is widened so that 2u covers what the normal law's 2σ does (95.45 %): for ν = 2, Student's
// law inverts by hand, t = q·√(2 / (1 − q²)) with q = 0.954500, so 4.5264 / 2.
void TestEstimationGran::facteur_de_couverture() {
    const double q = 0.954499736103642;
    QVERIFY(std::abs(facteur_student(2) - q * std::sqrt(2 / (1 - q * q)) / 2) < 1e-6);
    QVERIFY(std::abs(facteur_student(200) - 1) < 0.01);
}

void TestEstimationGran::refus() {
    QCOMPARE(std::get<RefusGran>(estimer_gran({{1, 2.0}, {2, 2.1}, {3, 2.2}})),
             RefusGran::trop_peu_de_points);
    // A steady pH: nothing falls towards an equivalence.
    QCOMPARE(std::get<RefusGran>(estimer_gran({{1, 3.0}, {2, 3.0}, {3, 3.0}, {4, 3.0}})),
             RefusGran::pas_de_descente);
    // Past the equivalence, the points rise with V.
    const test::Titrage titrage{0.05, 20, 0, 0.1, -1};
    std::vector<PointMesure> apres;
    for (double v = 12; v <= 20; v += 1) {
        apres.push_back({v, test::ph(titrage, v)});
    }
    QVERIFY(std::holds_alternative<RefusGran>(estimer_gran(apres)));
}

QTEST_APPLESS_MAIN(TestEstimationGran)
#include "tst_estimation_gran.moc"
