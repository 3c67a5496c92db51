// The next volume advised, on curves whose slopes are counted by hand.
#include "analyse/prochain_ajout.h"

#include <QTest>

using namespace melvorin;

Q_DECLARE_METATYPE(std::vector<PointMesure>)
Q_DECLARE_METATYPE(std::optional<double>)

class TestProchainAjout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titrage_ph_data();
    void titrage_ph();
    void titrage_conductimetrique_data();
    void titrage_conductimetrique();
};

// ΔpH aimed 0.15, the fine step 0.3 mL. A flat start (slope 0.05) with V_E far: 3 mL, kept to 2;
// without an estimate, to the first step's 1 mL. Growing slopes 0.2 then 0.6: predicted 1.8,
// 0.083 mL, down to the 0.1 mL graduation. V_E estimated 1 mL ahead: 3/5 of it. With 0.05 mL
// graduations, slopes 0.3 then 0.45: predicted 0.675, 0.222 mL, so 0.2. Past the jump the falling
// slope (0.5) is not extrapolated: 0.3 mL. V_E 0.2 mL ahead: 3/5 of it would never cross it, so
// the fine step. A flat last interval after a slope of 2 (two equal readings): the slope over
// the last two, 1, gives 0.15, so 0.1 — the flat one alone would have leapt 1 mL.
void TestProchainAjout::titrage_ph_data() {
    QTest::addColumn<std::vector<PointMesure>>("points");
    QTest::addColumn<std::optional<double>>("v_e");
    QTest::addColumn<double>("graduation");
    QTest::addColumn<double>("pas");
    QTest::newRow("premier point")
        << std::vector<PointMesure>{{0, 3}} << std::optional<double>() << 0.1 << 1.0;
    QTest::newRow("début plat") << std::vector<PointMesure>{{0, 3}, {1, 3.05}, {2, 3.1}}
                                << std::optional<double>(20.0) << 0.1 << 2.0;
    QTest::newRow("début plat, V_E inconnu")
        << std::vector<PointMesure>{{0, 3}, {1, 3.05}, {2, 3.1}} << std::optional<double>() << 0.1
        << 1.0;
    QTest::newRow("le saut approche") << std::vector<PointMesure>{{6, 4}, {7, 4.2}, {7.5, 4.5}}
                                      << std::optional<double>() << 0.1 << 0.1;
    QTest::newRow("V_E proche") << std::vector<PointMesure>{{0, 3}, {2, 3.1}, {4, 3.2}}
                                << std::optional<double>(5.0) << 0.1 << 0.6;
    QTest::newRow("graduation 0,05") << std::vector<PointMesure>{{5, 4}, {6, 4.3}, {7, 4.75}}
                                     << std::optional<double>() << 0.05 << 0.2;
    QTest::newRow("V_E tout près") << std::vector<PointMesure>{{0, 3}, {2, 3.1}, {4, 3.2}}
                                   << std::optional<double>(4.2) << 0.1 << 0.3;
    QTest::newRow("après le saut") << std::vector<PointMesure>{{9.8, 5}, {10, 6}, {10.2, 6.1}}
                                   << std::optional<double>(10.0) << 0.1 << 0.3;
    QTest::newRow("deux lectures égales")
        << std::vector<PointMesure>{{7.8, 2.5}, {8, 2.9}, {8.2, 2.9}} << std::optional<double>()
        << 0.1 << 0.1;
}

void TestProchainAjout::titrage_ph() {
    QFETCH(std::vector<PointMesure>, points);
    QFETCH(std::optional<double>, v_e);
    QFETCH(double, graduation);
    QFETCH(double, pas);
    ReglagesAjout reglages;
    reglages.graduation_ml = graduation;
    reglages.delta_ph_vise = 0.15;
    reglages.pas_fin_ml = 0.3;
    QVERIFY2(std::abs(prochain_ajout_ph(points, v_e, reglages) - pas) < 1e-12,
             qPrintable(QString::number(prochain_ajout_ph(points, v_e, reglages))));
}

// 1 mL until V_E is estimated; then at most V_E / 5, down to the graduation.
void TestProchainAjout::titrage_conductimetrique_data() {
    QTest::addColumn<std::optional<double>>("v_e");
    QTest::addColumn<double>("pas");
    QTest::newRow("sans estimation") << std::optional<double>() << 1.0;
    QTest::newRow("V_E 8 mL") << std::optional<double>(8.0) << 1.0;
    QTest::newRow("V_E 3 mL") << std::optional<double>(3.0) << 0.6;
    QTest::newRow("V_E 0,33 mL") << std::optional<double>(0.33) << 0.1;
}

void TestProchainAjout::titrage_conductimetrique() {
    QFETCH(std::optional<double>, v_e);
    QFETCH(double, pas);
    QVERIFY(std::abs(prochain_ajout_conductimetrie(v_e) - pas) < 1e-12);
}

QTEST_APPLESS_MAIN(TestProchainAjout)
#include "tst_prochain_ajout.moc"
