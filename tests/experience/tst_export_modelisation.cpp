// The text handed to the lycée modelling program, byte for byte in Windows-1252 against files
// written by hand for each window: the title as comment, the names and units lines, the points
// with a decimal comma, and the "&N INCERT VAR" block whose uncertainties are worked out in the
// comments from the windows' default inputs. The numbers are the export's (a whole number keeps
// its ",0").
#include "experience/export_modelisation.h"
#include "fichiers/encodage_texte.h"

#include <QTest>

#include <limits>

using namespace melvorin;

Q_DECLARE_METATYPE(std::vector<PointMesure>)

class TestExportModelisation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void octets_de_chaque_fenetre_data();
    void octets_de_chaque_fenetre();
    void dernier_chiffre_tape();
    void lectures_d_un_suivi_data();
    void lectures_d_un_suivi();
};

void TestExportModelisation::octets_de_chaque_fenetre_data() {
    QTest::addColumn<int>("fenetre");
    QTest::addColumn<std::vector<PointMesure>>("points");
    QTest::addColumn<QByteArray>("attendu");
    // Calibre 2, ± 1 % of the reading: u(σ) = √((0.01/√3 · σ)² + (2/1023/√12)²), 0.00092757 at
    // 0.1275 and 0.0029981 at 0.51, rounded up to 0.00093 and 0.0030. The concentrations were
    // typed to the thousandth: u(c) = 0.001/√12 = 0.00028868, so 0.00029.
    QTest::newRow("étalonnage") << 0 << std::vector<PointMesure>{{0.001, 0.1275}, {0.004, 0.51}}
                                << QByteArray("Dosage conductim\xe9trique par \xe9talonnage\r\n"
                                              "C\tsigma\r\n"
                                              "mol/L\tmS/cm\r\n"
                                              "0,001\t0,1275\r\n"
                                              "0,004\t0,51\r\n"
                                              "&2 INCERT VAR\r\n"
                                              "0,00029\t0,00093\r\n"
                                              "0,00029\t0,0030\r\n");
    // A burette of 0.1 mL graduations, ± 0.03 mL: u(V) = √((0.05/√3)² + (0.03/√3)²) = 0.033665,
    // so 0.034. u(σ) 0.0023774 at 0.4 and 0.0015498 at 0.25 mS/cm.
    QTest::newRow("dosage conductimétrique")
        << 1 << std::vector<PointMesure>{{0, 0.4}, {10.5, 0.25}}
        << QByteArray("Dosage conductim\xe9trique\r\n"
                      "V\tsigma\r\n"
                      "mL\tmS/cm\r\n"
                      "0,0\t0,4\r\n"
                      "10,5\t0,25\r\n"
                      "&2 INCERT VAR\r\n"
                      "0,034\t0,0024\r\n"
                      "0,034\t0,0016\r\n");
    // ± 0.05 pH and the converter's step on 14: u(pH) = √((0.05/√3)² + (14/1023/√12)²) =
    // 0.029137, so 0.030 at every reading. The pH has no unit; a reading that is not a number is
    // left out, and the count says so.
    QTest::newRow("dosage pH")
        << 2
        << std::vector<PointMesure>{{0, 2.87},
                                    {5, std::numeric_limits<double>::quiet_NaN()},
                                    {10.2, 8.72}}
        << QByteArray("Dosage pHm\xe9trique\r\n"
                      "V\tpH\r\n"
                      "mL\t\r\n"
                      "0,0\t2,87\r\n"
                      "10,2\t8,72\r\n"
                      "&2 INCERT VAR\r\n"
                      "0,034\t0,030\r\n"
                      "0,034\t0,030\r\n");
}

void TestExportModelisation::octets_de_chaque_fenetre() {
    QFETCH(int, fenetre);
    QFETCH(std::vector<PointMesure>, points);
    QFETCH(QByteArray, attendu);
    const Experience& experience =
        *std::array{&experience_etalonnage, &experience_dosage_conductimetrique,
                    &experience_dosage_ph}[std::size_t(fenetre)];
    const auto u = incertitudes_des_points(experience, points, reglages_par_defaut(experience),
                                           experience.echelle(Calibre::calibre_2));
    const std::string texte = texte_modelisation(experience.titre_fenetre, experience, points, u);
    const auto octets = encoder_texte(texte, "WINDOWS-1252");
    QVERIFY(std::holds_alternative<std::string>(octets));
    QCOMPARE(QByteArray::fromStdString(std::get<std::string>(octets)), attendu);
}

// The last digit typed sets a concentration's resolution: 0.0125 to 1e-4, 2.5e-05 to 1e-06, 3 to
// the unit; u = step/√12.
void TestExportModelisation::dernier_chiffre_tape() {
    const std::vector<PointMesure> points{{0.0125, 1}, {2.5e-05, 1}, {3, 1}};
    const auto u = incertitudes_des_points(experience_etalonnage, points,
                                           reglages_par_defaut(experience_etalonnage),
                                           Echelle::du_calibre(Calibre::calibre_2));
    QCOMPARE(u.size(), std::size_t(3));
    const double racine_12 = std::sqrt(12.0);
    QVERIFY(std::abs(u[0].u_x - 1e-4 / racine_12) < 1e-15);
    QVERIFY(std::abs(u[1].u_x - 1e-6 / racine_12) < 1e-18);
    QVERIFY(std::abs(u[2].u_x - 1 / racine_12) < 1e-12);
}

void TestExportModelisation::lectures_d_un_suivi_data() {
    QTest::addColumn<int>("grandeur");
    QTest::addColumn<std::vector<PointMesure>>("points");
    QTest::addColumn<QByteArray>("attendu");
    // The voltage itself: the converter's step alone, u = 5/1023/√12 = 0.0014109, so 0.0015; no
    // uncertainty is stated on the time, written 0.
    QTest::newRow("tension") << int(GrandeurSuivie::tension)
                             << std::vector<PointMesure>{{0, 0.5}, {30, 3.25}}
                             << QByteArray("Hydrolyse\r\n"
                                           "t\tU\r\n"
                                           "s\tV\r\n"
                                           "0,0\t0,5\r\n"
                                           "30,0\t3,25\r\n"
                                           "&2 INCERT VAR\r\n"
                                           "0\t0,0015\r\n"
                                           "0\t0,0015\r\n");
    // Calibre 20, ± 1 % of the reading: √((0.01·0.3/√3)² + (20/1023/√12)²) = 0.0059034 at
    // 0.3 mS/cm, so 0.0060; √((0.01·8.5/√3)² + 0.0056437²) = 0.049398 at 8.5, so 0.050.
    QTest::newRow("conductivité, calibre 20")
        << int(GrandeurSuivie::conductivite_20) << std::vector<PointMesure>{{0, 0.3}, {2.5, 8.5}}
        << QByteArray("Hydrolyse\r\n"
                      "t\tsigma\r\n"
                      "s\tmS/cm\r\n"
                      "0,0\t0,3\r\n"
                      "2,5\t8,5\r\n"
                      "&2 INCERT VAR\r\n"
                      "0\t0,0060\r\n"
                      "0\t0,050\r\n");
}

// A run's readings, each with the u that weights it in the rate laws' fits.
void TestExportModelisation::lectures_d_un_suivi() {
    QFETCH(int, grandeur);
    QFETCH(std::vector<PointMesure>, points);
    QFETCH(QByteArray, attendu);
    const auto suivie = GrandeurSuivie(grandeur);
    const std::string texte = texte_modelisation("Hydrolyse", experience_de(suivie), points,
                                                 incertitudes_des_lectures(suivie, points));
    const auto octets = encoder_texte(texte, "WINDOWS-1252");
    QVERIFY(std::holds_alternative<std::string>(octets));
    QCOMPARE(QByteArray::fromStdString(std::get<std::string>(octets)), attendu);
}

QTEST_APPLESS_MAIN(TestExportModelisation)
#include "tst_export_modelisation.moc"
