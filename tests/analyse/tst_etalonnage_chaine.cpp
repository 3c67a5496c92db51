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

QTEST_APPLESS_MAIN(TestEtalonnageChaine)
#include "tst_etalonnage_chaine.moc"
