// The standards' values at the solution's temperature, between the rows of their tables read by
// hand, and nothing outside them.
#include "analyse/tables_etalons.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

class TestTablesEtalons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valeurs_data();
    void valeurs();
    void hors_de_la_table();
};

// KCl at 22.5 °C: halfway between 1.278 (20 °C) and 1.413 (25 °C), 1.3455. The pH 7.00 buffer at
// 22 °C: 7.02 − 0.02 × 2/5 = 7.012; at its 25 °C, 7.00. The pH 10.01 buffer at 12 °C:
// 10.18 − 0.06 × 2/5 = 10.156. The pH 4.00 buffer at 50 °C, the table's last row: 4.06.
void TestTablesEtalons::valeurs_data() {
    QTest::addColumn<int>("tampon"); // −1 for KCl
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("attendue");
    QTest::newRow("KCl, 22,5 °C") << -1 << 22.5 << 1.3455;
    QTest::newRow("pH 7, 22 °C") << 1 << 22.0 << 7.012;
    QTest::newRow("pH 7, 25 °C") << 1 << 25.0 << 7.00;
    QTest::newRow("pH 10, 12 °C") << 2 << 12.0 << 10.156;
    QTest::newRow("pH 4, 50 °C") << 0 << 50.0 << 4.06;
}

void TestTablesEtalons::valeurs() {
    QFETCH(int, tampon);
    QFETCH(double, temperature);
    QFETCH(double, attendue);
    const TableEtalon& table =
        tampon < 0 ? kcl_0_01() : tampons_techniques().at(std::size_t(tampon));
    const std::optional<double> valeur = valeur_a(table, temperature);
    QVERIFY(valeur);
    QVERIFY2(std::abs(*valeur - attendue) < 1e-12, qPrintable(QString::number(*valeur, 'g', 15)));
}

// Colder or warmer than the table, or no temperature at all: nothing.
void TestTablesEtalons::hors_de_la_table() {
    QVERIFY(!valeur_a(kcl_0_01(), 4.9));
    QVERIFY(!valeur_a(kcl_0_01(), 36));
    QVERIFY(!valeur_a(tampons_techniques()[1], -1));
    QVERIFY(!valeur_a(tampons_techniques()[1], std::nan("")));
    QCOMPARE(tampons_techniques().size(), std::size_t(3));
}

QTEST_APPLESS_MAIN(TestTablesEtalons)
#include "tst_tables_etalons.moc"
