// The dilution correction on conductimetric titrations computed from the chemistry: with little
// water in the beaker the two parts bend and the two-line V_E misses; corrected, it is found.
#include "analyse/correction_dilution.h"
#include "analyse/equivalence_deux_droites.h"
#include "chimie.h"

#include <QTest>

#include <cmath>

using namespace melvorin;
using test::Titrage;

namespace {

// 10 mL of hydrochloric acid at 0.1 mol/L and 10 mL of water (V₀ = 20 mL), NaOH at 0.1 mol/L:
// V_E = 10 mL; every millilitre, every 0.2 mL near V_E, to 20 mL.
const Titrage titrage{0.1, 10, 10, 0.1, -1};

std::vector<PointMesure> releves(double bruit, unsigned graine) {
    return test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.0),
        [](double v) { return test::conductivite(titrage, v); }, 0, bruit, graine);
}

double v_e(const std::vector<PointMesure>& points) {
    return std::get<EquivalenceDeuxDroites>(equivalence_deux_droites(points)).v_e;
}

} // namespace

class TestCorrectionDilution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formule();
    void equivalence_retrouvee_data();
    void equivalence_retrouvee();
};

// σ·(V₀ + V)/V₀ by hand: 2 mS/cm after 5 mL in 20 mL reads as 2.5; at V = 0 nothing changes.
void TestCorrectionDilution::formule() {
    const auto corriges = corriger_dilution({{0, 4.0}, {5, 2.0}, {20, 3.0}}, 20);
    QCOMPARE(corriges.size(), std::size_t(3));
    QCOMPARE(corriges[0].ordonnee, 4.0);
    QCOMPARE(corriges[1].ordonnee, 2.5);
    QCOMPARE(corriges[2].ordonnee, 6.0);
    QCOMPARE(corriges[2].abscisse, 20.0);
}

void TestCorrectionDilution::equivalence_retrouvee_data() {
    QTest::addColumn<double>("bruit");
    QTest::addColumn<unsigned>("graine");
    QTest::newRow("sans bruit") << 0.0 << 1u;
    QTest::newRow("0,5 %") << 0.005 << 2u;
    QTest::newRow("1 %") << 0.01 << 3u;
}

// Tolerance max(1 %, half the step near V_E) = 0.1 mL.
void TestCorrectionDilution::equivalence_retrouvee() {
    QFETCH(double, bruit);
    QFETCH(unsigned, graine);
    const auto mesures = releves(bruit, graine);
    const double brut = v_e(mesures);
    const double corrige = v_e(corriger_dilution(mesures, 20));
    qInfo("V_E sans correction %.3f mL, corrigé %.3f mL", brut, corrige);
    QVERIFY2(std::abs(brut - 10) > 0.1, qPrintable(QString::number(brut)));
    QVERIFY2(std::abs(corrige - 10) <= 0.1, qPrintable(QString::number(corrige)));
}

QTEST_APPLESS_MAIN(TestCorrectionDilution)
#include "tst_correction_dilution.moc"
