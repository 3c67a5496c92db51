// The quantities a reaction can be followed by: each one's experiment and labels, the voltage
// turned into its value by the scales, and each reading's uncertainty, worked out by hand.
#include "experience/grandeur_suivie.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

class TestGrandeurSuivie : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void experiences_et_echelles_data();
    void experiences_et_echelles();
    void un_seul_arrondi_data();
    void un_seul_arrondi();
};

void TestGrandeurSuivie::experiences_et_echelles_data() {
    QTest::addColumn<int>("grandeur");
    QTest::addColumn<QString>("ylabel");
    QTest::addColumn<double>("valeur_a_2_5_v");
    QTest::addColumn<double>("haut_echelle");
    QTest::addColumn<double>("u_a_mi_echelle");
    // 1 % of 1 mS/cm over √3, with 2/1023 over √12: √(0.0057735² + 0.00056437²) = 0.0058010.
    QTest::newRow("calibre 2") << 0 << "Conductivité (mS/cm)" << 1.0 << 2.0 << 0.0058010;
    // 1 % of 10 over √3, with 20/1023 over √12: √(0.057735² + 0.0056437²) = 0.058010.
    QTest::newRow("calibre 20") << 1 << "Conductivité (mS/cm)" << 10.0 << 20.0 << 0.058010;
    // 0.05 pH over √3, with 14/1023 over √12: √(0.028868² + 0.0039506²) = 0.029137.
    QTest::newRow("pH") << 2 << "pH" << 7.0 << 14.0 << 0.029137;
    // The step alone: 5/1023 over √12 = 0.0014109.
    QTest::newRow("tension") << 3 << "Tension (V)" << 2.5 << 5.0 << 0.0014109;
}

void TestGrandeurSuivie::experiences_et_echelles() {
    QFETCH(int, grandeur);
    QFETCH(QString, ylabel);
    QFETCH(double, valeur_a_2_5_v);
    QFETCH(double, haut_echelle);
    QFETCH(double, u_a_mi_echelle);
    const auto choix = grandeurs_suivies[std::size_t(grandeur)];
    const Experience& experience = experience_de(choix);
    QCOMPARE(QString::fromUtf8(experience.ylabel.data(), qsizetype(experience.ylabel.size())),
             ylabel);
    QCOMPARE(experience.xlabel, std::string_view("Temps (s)"));
    QCOMPARE(experience.source_abscisse, SourceAbscisse::horloge);
    QVERIFY(experience.analyses.lois_cinetiques);
    const Echelle echelle = echelle_de(choix);
    QCOMPARE(echelle.valeur_lue(2.5), valeur_a_2_5_v);
    QCOMPARE(echelle.limites().second, haut_echelle);
    const double u = u_lecture_suivie(choix, valeur_a_2_5_v);
    QVERIFY2(std::abs(u - u_a_mi_echelle) <= 1e-4 * u_a_mi_echelle,
             qPrintable(QString::number(u, 'g', 8)));
    // Read back from a file: the top of the scale is a bound, mid-scale a value; the bottom is a
    // bound on the pH scale only (half a step of 5/1023 V is 0.0034 pH).
    QVERIFY(echelle.valeur_hors_echelle(haut_echelle));
    QVERIFY(!echelle.valeur_hors_echelle(valeur_a_2_5_v));
    QCOMPARE(echelle.valeur_hors_echelle(0.0), choix == GrandeurSuivie::ph);
    QVERIFY(!echelle.valeur_hors_echelle(haut_echelle * 0.01));
}

// A reply of "1.740" V as each quantity's value, rounded once to the digits a millivolt carries:
// the decimal the reading means, never 1.7399999999999998 (the ×5/5 of the scale). By hand:
// 1.740 × 2/5 = 0.6960, × 20/5 = 6.960, × 14/5 = 4.8720.
void TestGrandeurSuivie::un_seul_arrondi_data() {
    QTest::addColumn<int>("grandeur");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<double>("valeur");
    QTest::newRow("calibre 2") << 0 << 4 << 0.696;
    QTest::newRow("calibre 20") << 1 << 3 << 6.96;
    QTest::newRow("pH") << 2 << 4 << 4.872;
    QTest::newRow("tension") << 3 << 3 << 1.74;
}

void TestGrandeurSuivie::un_seul_arrondi() {
    QFETCH(int, grandeur);
    QFETCH(int, decimales);
    QFETCH(double, valeur);
    const auto choix = grandeurs_suivies[std::size_t(grandeur)];
    QCOMPARE(echelle_de(choix).decimales(), decimales);
    // Bit for bit: the double nearest to the decimal.
    QVERIFY(echelle_de(choix).valeur_lue(1.740) == valeur);
}

QTEST_APPLESS_MAIN(TestGrandeurSuivie)
#include "tst_grandeur_suivie.moc"
