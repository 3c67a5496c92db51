// The class's results: the statistics by hand, and each file analysed by the window's method and
// settings on titrations computed from the chemistry, refusals kept with their reason.
#include "analyse/chimie.h"
#include "analyse/textes_analyse.h"
#include "experience/comparaison_classe.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

namespace {

std::vector<PointMesure> courbe_ph(unsigned graine) {
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    return test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.5), [&](double v) { return test::ph(titrage, v); }, 0.02,
        0, graine);
}

// 10 mL of acid in 10 mL of water (V₀ = 20 mL): the dilution bends the lines.
std::vector<PointMesure> courbe_conductivite(unsigned graine) {
    const test::Titrage titrage{0.1, 10, 10, 0.1, -1};
    return test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.0),
        [&](double v) { return test::conductivite(titrage, v); }, 0, 0.005, graine);
}

} // namespace

class TestComparaisonClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statistiques_a_la_main();
    void dosage_ph_de_la_classe();
    void correction_de_dilution_pour_tous();
    void etalonnages_de_la_classe();
    void lectures_saturees_de_la_fenetre();
    void incertitude_de_chaque_resultat();
    void tableau_pour_le_tableur();
};

// 10.0, 10.2, 9.9, 10.1: mean 10.05; s² = (0.0025 + 0.0225 + 0.0225 + 0.0025) / 3 = 0.05/3,
// s = 0.1290994; u_A = s/2 = 0.0645497.
void TestComparaisonClasse::statistiques_a_la_main() {
    const auto stats = statistiques_classe({10.0, 10.2, 9.9, 10.1});
    QVERIFY(stats);
    QCOMPARE(stats->n, std::size_t(4));
    QVERIFY(std::abs(stats->moyenne - 10.05) < 1e-12);
    QVERIFY(std::abs(stats->ecart_type - 0.1290994) < 1e-7);
    QVERIFY(std::abs(stats->u_a - 0.0645497) < 1e-7);
    QVERIFY(!statistiques_classe({10.0}));
}

void TestComparaisonClasse::dosage_ph_de_la_classe() {
    const std::vector<SerieNommee> autres{
        {"binome-1.csv", courbe_ph(11)},
        {"binome-2.csv", courbe_ph(12)},
        {"binome-3.csv", {{0, 3}, {1, 3.2}, {2, 3.5}}},
        {"binome-4.csv", courbe_ph(14)},
    };
    const TableauClasse tableau =
        tableau_classe(experience_dosage_ph, {"Cette fenêtre", courbe_ph(10)}, autres, {});
    QCOMPARE(tableau.grandeur, std::string("V_E"));
    QCOMPARE(tableau.lignes.size(), std::size_t(5));
    QCOMPARE(tableau.lignes[0].nom, std::string("Cette fenêtre"));
    QCOMPARE(std::get<std::string>(tableau.lignes[3].resultat),
             texte_refus(RefusDerivee::trop_peu_de_points));
    QVERIFY(tableau.statistiques);
    QCOMPARE(tableau.statistiques->n, std::size_t(4));
    QVERIFY(std::abs(tableau.statistiques->moyenne - 10) <= 0.2);
    const std::string texte = tableau.texte_statistiques();
    QVERIFY2(texte.rfind("N = 4 ; moyenne : V_E = ", 0) == 0, texte.c_str());
    QVERIFY(texte.find("(u_A = s/√N)") != std::string::npos);

    // The window left out: N counts the three readable pairs' files alone, and the mean is theirs.
    TableauClasse sans_fenetre =
        tableau_classe(experience_dosage_ph, {"Cette fenêtre", courbe_ph(10)}, autres, {}, false);
    QCOMPARE(sans_fenetre.lignes.size(), std::size_t(5));
    QCOMPARE(sans_fenetre.statistiques->n, std::size_t(3));
    const std::vector<double> fichiers{std::get<double>(tableau.lignes[1].resultat),
                                       std::get<double>(tableau.lignes[2].resultat),
                                       std::get<double>(tableau.lignes[4].resultat)};
    QCOMPARE(sans_fenetre.statistiques->moyenne, statistiques_classe(fichiers)->moyenne);
    sans_fenetre.compter_fenetre(true);
    QCOMPARE(sans_fenetre.statistiques->n, std::size_t(4));
}

// With V₀ given, every file is corrected as the window is: V_E within 0.1 mL of 10 for all.
void TestComparaisonClasse::correction_de_dilution_pour_tous() {
    const std::vector<SerieNommee> autres{{"a.csv", courbe_conductivite(21)},
                                          {"b.csv", courbe_conductivite(22)}};
    const TableauClasse brut = tableau_classe(experience_dosage_conductimetrique,
                                              {"fenêtre", courbe_conductivite(20)}, autres, {});
    const TableauClasse corrige = tableau_classe(
        experience_dosage_conductimetrique, {"fenêtre", courbe_conductivite(20)}, autres, 20.0);
    for (std::size_t i = 0; i < 3; ++i) {
        QVERIFY(std::abs(std::get<double>(brut.lignes[i].resultat) - 10) > 0.1);
        QVERIFY(std::abs(std::get<double>(corrige.lignes[i].resultat) - 10) <= 0.1);
    }
}

// K of each pair's standards: σ = 126.4 × c with a little noise.
void TestComparaisonClasse::etalonnages_de_la_classe() {
    const auto etalons = [](double bruit) {
        std::vector<PointMesure> points;
        for (double c : {0.001, 0.002, 0.004, 0.006, 0.008}) {
            points.push_back({c, 126.4 * c * (1 + bruit)});
        }
        return points;
    };
    const TableauClasse tableau = tableau_classe(experience_etalonnage, {"fenêtre", etalons(0)},
                                                 {{"a.csv", etalons(0.01)}}, {});
    QCOMPARE(tableau.grandeur, std::string("K"));
    QVERIFY(std::abs(std::get<double>(tableau.lignes[0].resultat) - 126.4) < 1e-9);
    QVERIFY(std::abs(std::get<double>(tableau.lignes[1].resultat) - 126.4 * 1.01) < 1e-9);
    QVERIFY(std::abs(tableau.statistiques->moyenne - 126.4 * 1.005) < 1e-9);
}

// The window's saturated readings are seen as its own analysis sees them. Its calibration line
// keeps a saturated standard: K = Σxy/Σx² = (0.001 × 0.1264 + 0.002 × 0.2528 + 0.016 × 2) /
// (0.001² + 0.002² + 0.016²) = 0.032632 / 0.000261 = 125.026819…, the window's K, not the 126.4
// of the two others. A titration leaves out a saturated pH 14 read at 2.05 mL, which would
// otherwise be the steepest jump of the curve.
void TestComparaisonClasse::lectures_saturees_de_la_fenetre() {
    LecturesSaturees etalon_sature;
    etalon_sature.noter({0.016, 2.0});
    const TableauClasse etalonnage = tableau_classe(
        experience_etalonnage,
        {"fenêtre", {{0.001, 0.1264}, {0.002, 0.2528}, {0.016, 2.0}}, etalon_sature}, {}, {});
    QVERIFY(std::abs(std::get<double>(etalonnage.lignes[0].resultat) - 125.026819923) < 1e-8);

    std::vector<PointMesure> points = courbe_ph(10);
    points.insert(points.begin() + 3, {2.05, 14.0});
    LecturesSaturees ph_sature;
    ph_sature.noter({2.05, 14.0});
    const TableauClasse dosage =
        tableau_classe(experience_dosage_ph, {"fenêtre", points, ph_sature}, {}, {});
    QVERIFY(std::abs(std::get<double>(dosage.lignes[0].resultat) - 10) <= 0.2);
    // Unmarked (an exported file's), the same reading is taken as a value.
    const TableauClasse non_marque = tableau_classe(experience_dosage_ph, {"f", points}, {}, {});
    QVERIFY(std::abs(std::get<double>(non_marque.lignes[0].resultat) - 10) > 5);
}

// Each file's u: K's from its fit, s/√Σx², worked out by hand for (0.001, 0.13), (0.002, 0.25),
// (0.004, 0.51): K = 0.00267/2.1e-5 = 127.142857, s = 0.00377964, u(K) = 0.824786. V_E's by the
// draws of the window's method, the same for the same file each time (seeded by its points);
// none where the method refuses.
void TestComparaisonClasse::incertitude_de_chaque_resultat() {
    const SerieNommee etalons{"etalons.csv", {{0.001, 0.13}, {0.002, 0.25}, {0.004, 0.51}}};
    const IncertitudesClasse incertitudes{{0, 0.01 / std::sqrt(3.0), 0.034}, 200};
    const TableauClasse etalonnage =
        tableau_classe(experience_etalonnage, etalons, {}, std::nullopt, true, incertitudes);
    QVERIFY(std::abs(*etalonnage.lignes[0].u - 0.824786) < 1e-6);
    QCOMPARE(etalonnage.methode, std::string("droite passant par l'origine"));

    const SerieNommee fenetre{"Cette fenêtre", courbe_ph(1)};
    const std::vector<SerieNommee> autres{
        {"b.csv", courbe_ph(2)}, {"b.csv", courbe_ph(2)}, {"vide.csv", {{1, 3}}}};
    const IncertitudesClasse ph{{0.029, 0, 0.034}, 200};
    const TableauClasse titrages =
        tableau_classe(experience_dosage_ph, fenetre, autres, std::nullopt, true, ph);
    QCOMPARE(titrages.methode, std::string("maximum de la dérivée dpH/dV"));
    // Between the burette's own 0.034 (times √2, a difference of readings) and a step of 0.2 mL.
    QVERIFY(titrages.lignes[1].u && *titrages.lignes[1].u > 0.04 && *titrages.lignes[1].u < 0.2);
    QCOMPARE(*titrages.lignes[1].u, *titrages.lignes[2].u);
    QVERIFY(!titrages.lignes[3].u);
    // Without inputs, none is computed.
    QVERIFY(!tableau_classe(experience_dosage_ph, fenetre, autres, std::nullopt).lignes[1].u);
}

// The spreadsheet's table, written by hand: a field with a semicolon quoted, a refusal in place
// of the value, a result without u, then N, the mean, s and u_A; K's unit in 8-bit characters.
void TestComparaisonClasse::tableau_pour_le_tableur() {
    TableauClasse tableau;
    tableau.grandeur = "V_E";
    tableau.unite = "mL";
    tableau.methode = "intersection des deux droites";
    tableau.lignes = {{"Cette fenêtre", 10.05, 0.021},
                      {"binome;2.csv", std::string("Il faut des points des deux côtés."), {}},
                      {"binome-3.csv", 9.98, {}}};
    tableau.statistiques = StatistiquesClasse{2, 10.015, 0.05, 0.035};
    QCOMPARE(csv_tableau_classe(tableau),
             std::string("Fichier;V_E (mL);u(V_E) (mL);Méthode\r\n"
                         "Cette fenêtre;10,05;0,021;intersection des deux droites\r\n"
                         "\"binome;2.csv\";Il faut des points des deux côtés.;;intersection des "
                         "deux droites\r\n"
                         "binome-3.csv;9,98;;intersection des deux droites\r\n"
                         "N;2\r\n"
                         "Moyenne;10,015\r\n"
                         "s;0,05\r\n"
                         "u_A;0,035\r\n"));
    tableau.grandeur = "K";
    tableau.unite = "mS⋅cm⁻¹⋅L⋅mol⁻¹";
    QVERIFY(csv_tableau_classe(tableau).starts_with(
        "Fichier;K (mS.cm-1.L.mol-1);u(K) (mS.cm-1.L.mol-1);Méthode\r\n"));
}

QTEST_APPLESS_MAIN(TestComparaisonClasse)
#include "tst_comparaison_classe.moc"
