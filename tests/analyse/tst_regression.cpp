// The calibration line through the origin and its texts, on the worked example and the edge
// cases: exact fits, flat ordinates, fits worse than the mean, zero slopes and abscissas.
#include "analyse/regression.h"
#include "common/texte_nombre.h"

#include <QTest>

#include <limits>

using namespace melvorin;

namespace {
QString f6(double valeur) {
    return QString::fromStdString(formater_6f(valeur));
}
} // namespace

class TestRegression : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ajustement_data();
    void ajustement();
    void textes_de_l_exemple();
    void interpolation_data();
    void interpolation();
};

void TestRegression::ajustement_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("r2");
    QTest::newRow("exemple")
        << QList<QPointF>{{0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}} << "137.833333"
        << "0.999902";
    QTest::newRow("deux points") << QList<QPointF>{{0.001, 0.1}, {0.003, 0.31}} << "103.000000"
                                 << "0.999546";
    QTest::newRow("droite exacte") << QList<QPointF>{{0.001, 0.1}, {0.002, 0.2}} << "100.000000"
                                   << "1.000000";
    QTest::newRow("ordonnees egales, SS_tot nul")
        << QList<QPointF>{{0.002, 0.5}, {0.004, 0.5}} << "150.000000"
        << "0.000000";
    QTest::newRow("pire que la moyenne, non borne")
        << QList<QPointF>{{1.0, 10.0}, {2.0, 10.1}} << "6.040000"
        << "-3919.400000";
    QTest::newRow("ordonnees nulles") << QList<QPointF>{{0.001, 0}, {0.002, 0}} << "0.000000"
                                      << "0.000000";
    QTest::newRow("abscisses nulles") << QList<QPointF>{{0, 0.1}, {0, 0.2}} << "nan"
                                      << "nan";
    QTest::newRow("abscisses nulles, ordonnees egales")
        << QList<QPointF>{{0, 0.3}, {0, 0.3}} << "nan"
        << "0.000000";
    QTest::newRow("infini") << QList<QPointF>{{1, std::numeric_limits<double>::infinity()}, {2, 1}}
                            << "inf"
                            << "nan";
}

void TestRegression::ajustement() {
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, K);
    QFETCH(QString, r2);
    std::vector<PointMesure> donnees;
    for (const QPointF& point : points) {
        donnees.push_back({point.x(), point.y()});
    }
    const ModeleRegression modele = regression_origine(donnees);
    QCOMPARE(f6(modele.K), K);
    QCOMPARE(f6(modele.r2), r2);
}

void TestRegression::textes_de_l_exemple() {
    const ModeleRegression modele =
        regression_origine({{0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}});
    QCOMPARE(QString::fromStdString(texte_regression(modele)),
             QStringLiteral("Modèle : Conductivité = K × Concentration\n\n"
                            "K = 137.833333 mS⋅cm⁻¹⋅L⋅mol⁻¹\nR² = 0.999902"));
    QCOMPARE(
        QString::fromStdString(texte_interpolation(0.70, concentration_interpolee(0.70, modele))),
        QStringLiteral("Pour une conductivité de 0.7 mS/cm :\n\n"
                       "Concentration = 0.005079 mol/L"));
}

void TestRegression::interpolation_data() {
    QTest::addColumn<double>("conductivite");
    QTest::addColumn<double>("K");
    QTest::addColumn<QString>("texte");
    QTest::newRow("entier affiche 2.0") << 2.0 << 100.0
                                        << "Pour une conductivité de 2.0 mS/cm :\n\n"
                                           "Concentration = 0.020000 mol/L";
    QTest::newRow("1e-3 affiche 0.001") << 1e-3 << 100.0
                                        << "Pour une conductivité de 0.001 mS/cm :\n\n"
                                           "Concentration = 0.000010 mol/L";
    QTest::newRow("negatif") << -0.5 << 100.0
                             << "Pour une conductivité de -0.5 mS/cm :\n\n"
                                "Concentration = -0.005000 mol/L";
    QTest::newRow("pente nulle, positif") << 0.5 << 0.0
                                          << "Pour une conductivité de 0.5 mS/cm :\n\n"
                                             "Concentration = inf mol/L";
    QTest::newRow("pente nulle, negatif") << -0.5 << 0.0
                                          << "Pour une conductivité de -0.5 mS/cm :\n\n"
                                             "Concentration = -inf mol/L";
    QTest::newRow("pente nulle, zero") << 0.0 << 0.0
                                       << "Pour une conductivité de 0.0 mS/cm :\n\n"
                                          "Concentration = nan mol/L";
    QTest::newRow("pente nan") << 1.0 << std::numeric_limits<double>::quiet_NaN()
                               << "Pour une conductivité de 1.0 mS/cm :\n\n"
                                  "Concentration = nan mol/L";
}

void TestRegression::interpolation() {
    QFETCH(double, conductivite);
    QFETCH(double, K);
    QFETCH(QString, texte);
    const double concentration = concentration_interpolee(conductivite, {K, 1.0});
    QCOMPARE(QString::fromStdString(texte_interpolation(conductivite, concentration)), texte);
}

QTEST_APPLESS_MAIN(TestRegression)
#include "tst_regression.moc"
