// Whether the jump is passed, on pH readings of titrations computed from the chemistry (rounded
// to 0.01 pH) and on the noise's pairs of equal readings.
#include "analyse/saut_titrage.h"

#include <QTest>

using namespace melvorin;

Q_DECLARE_METATYPE(std::vector<PointMesure>)

class TestSautTitrage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saut_franchi_data();
    void saut_franchi();
};

void TestSautTitrage::saut_franchi_data() {
    QTest::addColumn<std::vector<PointMesure>>("points");
    QTest::addColumn<bool>("franchi");
    // 20 mL of HCl 0.05 mol/L, NaOH 0.1 mol/L: V_E = 10 mL.
    QTest::newRow("acide fort, avant")
        << std::vector<PointMesure>{{8, 2.15}, {9, 2.46}, {9.6, 2.87}, {9.9, 3.48}} << false;
    QTest::newRow("acide fort, après") << std::vector<PointMesure>{{9, 2.46},
                                                                   {9.6, 2.87},
                                                                   {9.9, 3.48},
                                                                   {10.2, 10.82},
                                                                   {10.5, 11.21}}
                                       << true;
    // The jump's first interval only: it may go on rising, or be a reading gone wrong.
    QTest::newRow("acide fort, dans le saut")
        << std::vector<PointMesure>{{9, 2.46}, {9.6, 2.87}, {9.9, 3.48}, {10, 7.00}} << false;
    // pKa 6, 0.01 mol/L, NaOH 0.04 mol/L (V_E = 5 mL): the first 0.2 mL rise 3.2 pH/mL, and the
    // buffer takes the pH 2.6 pH on; but nothing was read before them.
    QTest::newRow("acide faible, premières gouttes")
        << std::vector<PointMesure>{{0, 4.00}, {0.2, 4.64}, {1, 5.40},
                                    {2, 5.82}, {3, 6.18},   {4, 6.60}}
        << false;
    // pKa 6, 0.01 mol/L, NaOH 0.01 mol/L (V_E = 20 mL): the jump spread over 0.1 mL steps, none
    // of 1 pH: at 20 mL the steepest is still the last; at 20.1 mL the pH is 1.16 pH past its
    // start.
    QTest::newRow("saut étalé, pas encore")
        << std::vector<PointMesure>{{19.7, 7.81}, {19.8, 7.99}, {19.9, 8.27}, {20, 8.85}} << false;
    QTest::newRow("saut étalé, franchi") << std::vector<PointMesure>{{19.7, 7.81},
                                                                     {19.8, 7.99},
                                                                     {19.9, 8.27},
                                                                     {20, 8.85},
                                                                     {20.1, 9.43}}
                                         << true;
    // The strong acid's jump read downwards (a base titrated by an acid).
    QTest::newRow("courbe descendante") << std::vector<PointMesure>{{9, 11.54},
                                                                    {9.6, 11.13},
                                                                    {9.9, 10.52},
                                                                    {10.2, 3.18},
                                                                    {10.5, 2.79}}
                                        << true;
    // A reading the noise leaves equal to the previous one, on the approach.
    QTest::newRow("lectures égales")
        << std::vector<PointMesure>{{7.7, 2.44}, {7.9, 2.64}, {8, 2.91}, {8.1, 2.91}} << false;
    QTest::newRow("un point") << std::vector<PointMesure>{{0, 3}} << false;
}

void TestSautTitrage::saut_franchi() {
    QFETCH(std::vector<PointMesure>, points);
    QFETCH(bool, franchi);
    QCOMPARE(melvorin::saut_franchi(points), franchi);
}

QTEST_APPLESS_MAIN(TestSautTitrage)
#include "tst_saut_titrage.moc"
