// The scales: (voltage × full scale) / 5 in that order, digit for digit.
#include "analyse/bords_echelle.h"
#include "common/echelle.h"
#include "common/echelles.h"
#include "common/texte_nombre.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace melvorin;

Q_DECLARE_METATYPE(PointMesure)

class TestEchelles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conversion_data();
    void conversion();
    void calibre_choisi();
    void saturation_data();
    void saturation();
    void bas_de_l_echelle_data();
    void bas_de_l_echelle();
    void echelle_corrigee_data();
    void echelle_corrigee();
    void textes_des_bords_data();
    void textes_des_bords();
};

void TestEchelles::conversion_data() {
    QTest::addColumn<double>("tension");
    QTest::addColumn<int>("pleine_echelle");
    QTest::addColumn<QString>("attendu"); // the plain number text, so every digit counts

    QTest::newRow("1.21 V calibre 2") << 1.21 << 2 << "0.484";
    QTest::newRow("1.21 V calibre 20") << 1.21 << 20 << "4.84";
    QTest::newRow("1.21 V pH") << 1.21 << 14 << "3.3879999999999995";
    QTest::newRow("0.1 V calibre 2") << 0.1 << 2 << "0.04";
    QTest::newRow("0.11 V calibre 20") << 0.11 << 20 << "0.44000000000000006";
    QTest::newRow("0.01 V pH") << 0.01 << 14 << "0.028000000000000004";
    QTest::newRow("5 V calibre 2") << 5.0 << 2 << "2.0";
    QTest::newRow("5 V calibre 20") << 5.0 << 20 << "20.0";
    QTest::newRow("5 V pH") << 5.0 << 14 << "14.0";
    QTest::newRow("0 V") << 0.0 << 14 << "0.0";
    QTest::newRow("2.5 V calibre 2") << 2.5 << 2 << "1.0";
    QTest::newRow("2.5 V calibre 20") << 2.5 << 20 << "10.0";
    QTest::newRow("2.5 V pH") << 2.5 << 14 << "7.0";
    QTest::newRow("-0.004 V calibre 2") << -0.004 << 2 << "-0.0016";
    QTest::newRow("-0.004 V calibre 20") << -0.004 << 20 << "-0.016";
    QTest::newRow("-0.004 V pH") << -0.004 << 14 << "-0.0112";
    QTest::newRow("zero negatif") << -0.0 << 20 << "-0.0";
    QTest::newRow("6 V calibre 2") << 6.0 << 2 << "2.4";
    QTest::newRow("6 V calibre 20") << 6.0 << 20 << "24.0";
    QTest::newRow("6 V pH") << 6.0 << 14 << "16.8";
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 2 << "inf";
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 14 << "-inf";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 20 << "nan";
}

void TestEchelles::conversion() {
    QFETCH(double, tension);
    QFETCH(int, pleine_echelle);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(texte_nombre(convertir_tension(tension, pleine_echelle))),
             attendu);
}

void TestEchelles::calibre_choisi() {
    QCOMPARE(calibre_du_texte("2 mS/cm"), Calibre::calibre_2);
    QCOMPARE(calibre_du_texte("20 mS/cm"), Calibre::calibre_20);
    // Only the exact label means calibre 2.
    QCOMPARE(calibre_du_texte("2 mS/cm "), Calibre::calibre_20);
    QCOMPARE(Echelle::du_calibre(Calibre::calibre_2).valeur_pleine_echelle(), 2.0);
    QCOMPARE(Echelle::du_calibre(Calibre::calibre_20).valeur_pleine_echelle(), 20.0);
}

// The top of the board's scale, with what the board's program can print around it (three
// decimals of a mean of 16 conversions): 4.998 V is the top step, 4.995 V the one below.
void TestEchelles::saturation_data() {
    QTest::addColumn<double>("tension");
    QTest::addColumn<bool>("saturee");
    QTest::newRow("5 V") << 5.0 << true;
    QTest::newRow("4.998 V") << 4.998 << true;
    QTest::newRow("4.995 V") << 4.995 << false;
    QTest::newRow("2.5 V") << 2.5 << false;
    QTest::newRow("au-delà") << 5.2 << true;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << true;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestEchelles::saturation() {
    QFETCH(double, tension);
    QFETCH(bool, saturee);
    QCOMPARE(tension_saturee(tension), saturee);
    // The same reading on each scale, as read and as a value read back from a file.
    for (const Echelle& echelle :
         {Echelle::du_calibre(Calibre::calibre_2), Echelle::du_calibre(Calibre::calibre_20),
          Echelle::du_ph(), Echelle::de_la_tension()}) {
        QCOMPARE(echelle.valeur_hors_echelle(echelle.convertir(tension)), saturee);
        QCOMPARE(echelle.hors_echelle(tension), saturee);
    }
}
// The bottom of the scale: half a step is 5 × 0.5 / 1023 = 0.00244 V; the board prints three
// decimals, so 0.002 V is the bottom step and 0.005 V the one above it.
void TestEchelles::bas_de_l_echelle_data() {
    QTest::addColumn<double>("tension");
    QTest::addColumn<bool>("au_plancher");
    QTest::newRow("0 V") << 0.0 << true;
    QTest::newRow("0.002 V") << 0.002 << true;
    QTest::newRow("0.005 V") << 0.005 << false;
    QTest::newRow("en dessous") << -0.1 << true;
    QTest::newRow("2.5 V") << 2.5 << false;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestEchelles::bas_de_l_echelle() {
    QFETCH(double, tension);
    QFETCH(bool, au_plancher);
    QCOMPARE(tension_au_plancher(tension), au_plancher);
    const Echelle ph = Echelle::du_ph();
    QCOMPARE(ph.valeur_au_plancher(ph.convertir(tension)), au_plancher);
    // On the pH scale the bottom is no value; a conductivity there is one.
    QCOMPARE(ph.hors_echelle(tension), au_plancher);
    QVERIFY(!Echelle::du_calibre(Calibre::calibre_2).hors_echelle(tension) ||
            tension_saturee(tension));
    // On the pH scale both ends are out of it; 5 V is at the top, not the bottom.
    QCOMPARE(tension_hors_echelle_ph(tension), au_plancher);
    QVERIFY(tension_hors_echelle_ph(5.0) && !tension_au_plancher(5.0));
}

// A chain calibrated against buffers: gain × value + offset, the saturation still judged on the
// board's voltage, and a value read back turned into the voltage it came from. By hand, on the pH
// scale with a gain of 0.96 and +0.1: 2.5 V is 7 × 0.96 + 0.1 = 6.82; 5 V is 13.54.
void TestEchelles::echelle_corrigee_data() {
    QTest::addColumn<double>("tension");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<bool>("hors_echelle");
    QTest::newRow("mi-échelle") << 2.5 << 6.82 << false;
    QTest::newRow("haut") << 5.0 << 13.54 << true;
    QTest::newRow("bas") << 0.0 << 0.1 << true;
}

void TestEchelles::echelle_corrigee() {
    QFETCH(double, tension);
    QFETCH(double, valeur);
    QFETCH(bool, hors_echelle);
    const Echelle ph = Echelle::du_ph().corrigee(CorrectionAffine{0.96, 0.1});
    QVERIFY(std::abs(ph.convertir(tension) - valeur) < 1e-12);
    QCOMPARE(ph.hors_echelle(tension), hors_echelle);
    QCOMPARE(ph.valeur_hors_echelle(ph.convertir(tension)), hors_echelle);
    // Without a correction, the specified conversion to the last bit.
    QCOMPARE(Echelle::du_ph().corrigee(std::nullopt).convertir(tension),
             convertir_tension(tension, pleine_echelle_ph));
}

// What the pointing label says, with the advice that can be followed where the reading is.
void TestEchelles::textes_des_bords_data() {
    QTest::addColumn<PointMesure>("point");
    QTest::addColumn<bool>("hors_echelle");
    QTest::addColumn<bool>("conductivite");
    QTest::addColumn<QString>("texte");
    QTest::newRow("haut du calibre 2")
        << PointMesure{2, 2.0} << true << true
        << QStringLiteral("mesure saturée : refaites-la sur le calibre 20 mS/cm");
    QTest::newRow("haut du calibre 20")
        << PointMesure{2, 20.0} << true << true
        << QStringLiteral("mesure saturée : au-delà de 20 mS/cm, hors de l'échelle de l'appareil");
    QTest::newRow("conductivité nulle")
        << PointMesure{0, 0.0} << false << true
        << QStringLiteral("mesure sous la résolution du calibre (moins d'un pas du "
                          "convertisseur)");
    QTest::newRow("conductivité lue") << PointMesure{1, 0.484} << false << true << QString();
    QTest::newRow("pH 14")
        << PointMesure{20, 14.0} << true << false
        << QStringLiteral("mesure saturée : pH 14 ou plus, hors de l'échelle de l'appareil");
    QTest::newRow("pH 0") << PointMesure{21, 0.0} << true << false
                          << QStringLiteral("mesure hors de l'échelle de l'appareil : pH 0 ou "
                                            "moins");
    QTest::newRow("pH lu") << PointMesure{5, 4.7} << false << false << QString();
}

void TestEchelles::textes_des_bords() {
    QFETCH(PointMesure, point);
    QFETCH(bool, hors_echelle);
    QFETCH(bool, conductivite);
    QFETCH(QString, texte);
    QCOMPARE(QString::fromStdString(
                 texte_bord_echelle(point, hors_echelle, conductivite).value_or(std::string())),
             texte);
}

QTEST_APPLESS_MAIN(TestEchelles)
#include "tst_echelles.moc"
