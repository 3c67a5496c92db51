// Uncertainties: results written as taught, the calibration line's u(K) and the unknown's u(c) on
// a worked example computed by hand, Monte-Carlo against propagation, and the coverage of u(V_E)
// on titrations computed from the chemistry, realised again and again as a class would.
#include "analyse/ecriture_resultat.h"
#include "analyse/incertitude_equivalence.h"
#include "analyse/incertitude_etalonnage.h"
#include "analyse/incertitudes_type_b.h"
#include "chimie.h"
#include "common/echelle.h"

#include <QTest>

#include <cmath>

using namespace melvorin;
using test::Titrage;

namespace {

// The worked example of the calibration window: four standards.
const std::vector<PointMesure> etalons{{0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}};

bool proche(double a, double b, double relatif) {
    return std::abs(a - b) <= relatif * std::abs(b);
}

// A class's practical, realised: the true curve at the volumes a student means to add, each typed
// volume off by a normal error, each reading with its noise.
struct Realisation {
    Titrage titrage;
    bool conductimetrie;
    double pas_loin, pas_pres;
    double bruit_ph;           // pH, absolute
    double bruit_conductivite; // relative
    double erreur_volume;      // mL
};

std::vector<PointMesure> realiser(const Realisation& r, std::mt19937& generateur) {
    std::normal_distribution<double> normale(0.0, 1.0);
    const double v_e = r.titrage.v_equivalence();
    std::vector<PointMesure> points;
    for (double v : test::volumes(v_e, 2 * v_e, r.pas_loin, r.pas_pres, 1.5)) {
        const double lecture = r.conductimetrie
                                   ? test::conductivite(r.titrage, v) *
                                         (1 + r.bruit_conductivite * normale(generateur))
                                   : test::ph(r.titrage, v) + r.bruit_ph * normale(generateur);
        points.push_back({v + r.erreur_volume * normale(generateur), lecture});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](PointMesure a, PointMesure b) { return a.abscisse < b.abscisse; });
    return points;
}

} // namespace
Q_DECLARE_METATYPE(Realisation)

class TestIncertitudes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrondi_a_deux_chiffres_data();
    void arrondi_a_deux_chiffres();
    void textes_des_resultats();
    void incertitudes_de_type_b();
    void droite_origine_exemple_calcule_a_la_main();
    void droite_origine_refus();
    void concentration_exemple_calcule_a_la_main();
    void monte_carlo_contre_propagation();
    void monte_carlo_reproductible_et_interruptible();
    void couverture_de_v_e_data();
    void couverture_de_v_e();
    void pka_d_un_acide_faible();
};

void TestIncertitudes::arrondi_a_deux_chiffres_data() {
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("arrondie");
    QTest::addColumn<int>("decimales");
    QTest::newRow("0,0123") << 0.0123 << 0.013 << 3;
    QTest::newRow("0,95 exact") << 0.95 << 0.95 << 2;
    QTest::newRow("0,996 passe a 1,0") << 0.996 << 1.0 << 1;
    QTest::newRow("0,12 exact") << 0.12 << 0.12 << 2;
    QTest::newRow("0,1201") << 0.1201 << 0.13 << 2;
    QTest::newRow("0,01") << 0.01 << 0.010 << 3;
    QTest::newRow("9,99") << 9.99 << 10.0 << 0;
    QTest::newRow("123") << 123.0 << 130.0 << -1;
    QTest::newRow("3,1e-5") << 3.11e-5 << 3.2e-5 << 6;
}

void TestIncertitudes::arrondi_a_deux_chiffres() {
    QFETCH(double, u);
    QFETCH(double, arrondie);
    QFETCH(int, decimales);
    const IncertitudeArrondie resultat = arrondir_incertitude(u);
    QVERIFY2(proche(resultat.valeur, arrondie, 1e-12),
             qPrintable(QString::number(resultat.valeur)));
    QCOMPARE(resultat.decimales, decimales);
}

void TestIncertitudes::textes_des_resultats() {
    QCOMPARE(texte_resultat("V_E", 10.0312, 0.1153, "mL"), "V_E = 10.03 mL ; u(V_E) = 0.12 mL");
    QCOMPARE(texte_resultat("V_E", 10.0312, 0.1153, "mL", true),
             "V_E = 10,03 mL ; u(V_E) = 0,12 mL");
    // The value follows the uncertainty's last digit, also to the tens.
    QCOMPARE(texte_resultat("K", 1234.5, 123, ""), "K = 1230 ; u(K) = 130");
    QCOMPARE(texte_resultat("c", 0.0050786, 5.213e-5, "mol/L"),
             "c = 0.005079 mol/L ; u(c) = 0.000053 mol/L");
    // 0.996 became 1.0: one decimal for the value too.
    QCOMPARE(texte_resultat("pKa", 4.7349, 0.996, ""), "pKa = 4.7 ; u(pKa) = 1.0");
    // z = |m − m_ref| / u.
    QCOMPARE(ecart_normalise(10.3, 10.0, 0.12), 0.3 / 0.12);
    QVERIFY(ecart_normalise(10.2, 10.0, 0.12) <= ecart_normalise_max);
    QVERIFY(ecart_normalise(10.3, 10.0, 0.12) > ecart_normalise_max);
}

// Each default as the programme gives it, computed by hand.
void TestIncertitudes::incertitudes_de_type_b() {
    // Calibre 2 mS/cm: a step of 2/1023 mS/cm, over √12.
    QVERIFY(proche(u_resolution(Echelle::du_calibre(Calibre::calibre_2).pas()), 0.000564370, 1e-5));
    // A burette graduated in 0.1 mL, tolerance ±0.03 mL: √((0.05/√3)² + (0.03/√3)²).
    QVERIFY(proche(u_lecture_burette(0.1, 0.03), 0.0336650, 1e-5));
    // A 20 mL class A pipette, ±0.03 mL.
    QVERIFY(proche(u_tolerance(0.03), 0.0173205, 1e-5));
    QVERIFY(proche(combiner({0.3, 0.4}), 0.5, 1e-15));
}

// K = Σxy/Σx² = 0.01654 / 1.2e-4 = 827/6. The residuals are 13, −4, 9 and −8 thousandths of a
// thousandth... (13, −4, 9, −8) / 3000 mS/cm; s² = 330 / 9e6 / 3, so s = √110 / 3000, and
// u(K) = s / √Σx² = 0.3191424. The affine fit: a = 0.00274 / 2e-5 = 137, b = 0.69 − 137 × 0.005
// = 0.005; residuals (1, −3, 3, −1) / 1000, s = √(20e-6 / 2) = √1e-5, u(a) = √1e-5 / √2e-5 = 1/√2,
// u(b) = √1e-5 × √(1.2e-4 / (4 × 2e-5)) = 0.00387298.
void TestIncertitudes::droite_origine_exemple_calcule_a_la_main() {
    const auto resultat = incertitude_droite_origine(etalons);
    QVERIFY(std::holds_alternative<IncertitudeDroiteOrigine>(resultat));
    const auto& droite = std::get<IncertitudeDroiteOrigine>(resultat);
    QVERIFY(proche(droite.K, 827.0 / 6, 1e-12));
    QVERIFY(proche(droite.s, std::sqrt(110.0) / 3000, 1e-9));
    QVERIFY(proche(droite.u_K, 0.3191424, 1e-6));
    QCOMPARE(droite.n, std::size_t(4));
    QCOMPARE(droite.residus.size(), std::size_t(4));
    QVERIFY(proche(droite.residus[0].ordonnee, 13.0 / 3000, 1e-9));
    QVERIFY(droite.affine);
    QVERIFY(proche(droite.affine->a, 137, 1e-9));
    QVERIFY(proche(droite.affine->b, 0.005, 1e-6));
    QVERIFY(proche(droite.affine->u_a, 1 / std::sqrt(2.0), 1e-6));
    QVERIFY(proche(droite.affine->u_b, 0.00387298, 1e-5));
    QVERIFY(droite.affine->passe_par_origine()); // 0.005 ≤ 2 × 0.00387
    // A line that plainly misses the origin.
    const auto decalee = std::get<IncertitudeDroiteOrigine>(
        incertitude_droite_origine({{1, 1.5}, {2, 2.49}, {3, 3.51}, {4, 4.5}}));
    QVERIFY(!decalee.affine->passe_par_origine());
}

void TestIncertitudes::droite_origine_refus() {
    QCOMPARE(
        std::get<RefusIncertitudeK>(incertitude_droite_origine({{0.002, 0.28}, {0.004, 0.55}})),
        RefusIncertitudeK::trop_peu_de_points);
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(std::get<RefusIncertitudeK>(
                 incertitude_droite_origine({{0.002, 0.28}, {0.004, 0.55}, {nan_, 0.7}})),
             RefusIncertitudeK::trop_peu_de_points);
    QCOMPARE(
        std::get<RefusIncertitudeK>(incertitude_droite_origine({{0, 0.1}, {0, 0.2}, {0, 0.3}})),
        RefusIncertitudeK::abscisses_nulles);
}

// σ = 0.7 mS/cm ± 1 %: c = 0.7 / (827/6) = 4.2/827 = 0.005078597 mol/L;
// u(c)/c = √(0.01² + (0.3191424 / 137.83333)²) = 0.01026460, u(c) = 5.212956e-5 mol/L.
void TestIncertitudes::concentration_exemple_calcule_a_la_main() {
    const auto droite = std::get<IncertitudeDroiteOrigine>(incertitude_droite_origine(etalons));
    const ConcentrationInconnue c = concentration_inconnue(0.7, 0.007, droite, 0, 1);
    QVERIFY(proche(c.c, 4.2 / 827, 1e-12));
    QVERIFY(proche(c.u_propagation, 5.212956e-5, 1e-6));
    QVERIFY(!c.hors_domaine);
    QVERIFY(!c.monte_carlo);
    // Beyond the standards (K × 0.008 = 1.1027 mS/cm): an extrapolation.
    QVERIFY(concentration_inconnue(1.5, 0.015, droite, 0, 1).hors_domaine);
    QVERIFY(concentration_inconnue(0.2, 0.002, droite, 0, 1).hors_domaine);
}

// Small relative uncertainties keep c = σ/K and C_A nearly linear in their inputs: the draws'
// spread then agrees with the propagation formula.
void TestIncertitudes::monte_carlo_contre_propagation() {
    const auto droite = std::get<IncertitudeDroiteOrigine>(incertitude_droite_origine(etalons));
    const ConcentrationInconnue c = concentration_inconnue(0.7, 0.007, droite, 10'000, 42);
    QVERIFY(c.monte_carlo);
    QVERIFY2(proche(c.monte_carlo->ecart_type, c.u_propagation, 0.03),
             qPrintable(QString::number(c.monte_carlo->ecart_type / c.u_propagation)));
    QVERIFY(proche(c.monte_carlo->moyenne, c.c, 0.001));
    // About ±1.96 u for a normal law.
    QVERIFY(proche(c.monte_carlo->quantile_97_5 - c.monte_carlo->quantile_2_5,
                   2 * 1.96 * c.u_propagation, 0.05));

    // C_A = 0.1 × 10.05 / 10 = 0.1005 mol/L; u/C_A = √((0.0173/10)² + (0.001/0.1)² + (0.05/10.05)²)
    const EntreesTitre titre{10, 0.0173205, 0.1, 0.001, 1, 1};
    const ConcentrationTitree ca = concentration_titree(titre, 10.05, 0.05, 10'000, 7);
    QVERIFY(proche(ca.c_a, 0.1005, 1e-12));
    const double relative = std::sqrt(std::pow(0.0173205 / 10, 2) + std::pow(0.001 / 0.1, 2) +
                                      std::pow(0.05 / 10.05, 2));
    QVERIFY(proche(ca.u_propagation, 0.1005 * relative, 1e-5));
    QVERIFY(ca.monte_carlo);
    QVERIFY(proche(ca.monte_carlo->ecart_type, ca.u_propagation, 0.03));
    // Stoichiometry: 2 H+ per titrant → half the concentration (a = 1, b = 2).
    QVERIFY(proche(concentration_titree({10, 0, 0.1, 0, 1, 2}, 10, 0, 0, 1).c_a, 0.05, 1e-12));
}

void TestIncertitudes::monte_carlo_reproductible_et_interruptible() {
    const auto tirage = [](Generateur& g) { return std::optional(tirer_normale(g, 5, 1)); };
    const auto a = monte_carlo(1000, 3, tirage);
    const auto b = monte_carlo(1000, 3, tirage);
    QVERIFY(a && b);
    QCOMPARE(a->moyenne, b->moyenne);
    QCOMPARE(a->ecart_type, b->ecart_type);
    std::size_t total = 0;
    for (std::size_t effectif : a->histogramme.effectifs) {
        total += effectif;
    }
    QCOMPARE(total, std::size_t(1000));
    // Stopped after the first news: nothing.
    std::size_t nouvelles = 0;
    QVERIFY(!monte_carlo(100'000, 3, tirage,
                         [&](std::size_t, std::size_t) { return ++nouvelles < 2; }));
    QCOMPARE(nouvelles, std::size_t(2));
    // Refused draws are counted apart.
    const auto moitie = monte_carlo(1000, 3, [](Generateur& g) -> std::optional<double> {
        const double x = tirer_normale(g, 0, 1);
        return x > 0 ? std::optional(x) : std::nullopt;
    });
    QVERIFY(moitie);
    QCOMPARE(moitie->acceptes + moitie->refuses, std::size_t(1000));
    QVERIFY(moitie->refuses > 400 && moitie->refuses < 600);
}

void TestIncertitudes::couverture_de_v_e_data() {
    QTest::addColumn<Realisation>("realisation");
    QTest::addColumn<int>("methode");
    // 10 mL of acid at 0.1 mol/L, NaOH at 0.1 mol/L: V_E = 10 mL.
    QTest::newRow("deux droites, acide fort dans 190 mL d'eau, 1 %")
        << Realisation{{0.1, 10, 190, 0.1, -1}, true, 1.0, 0.2, 0, 0.01, 0.03}
        << int(MethodeEquivalence::deux_droites);
    // The dilution bends the lines: by 0.05 mL here, 0.09 mL with 1 mL steps throughout, which is
    // the method's bias, not a spread, and which the dilution correction removes.
    QTest::newRow("deux droites, acide fort dans 390 mL d'eau, 0,5 %")
        << Realisation{{0.1, 10, 390, 0.1, -1}, true, 1.0, 0.2, 0, 0.005, 0.03}
        << int(MethodeEquivalence::deux_droites);
    QTest::newRow("derivee, acide fort, 0,02 pH")
        << Realisation{{0.1, 10, 10, 0.1, -1}, false, 1.0, 0.2, 0.02, 0, 0.03}
        << int(MethodeEquivalence::derivee);
    QTest::newRow("derivee, acide ethanoique, 0,03 pH, pas de 0,1 mL")
        << Realisation{{0.1, 10, 10, 0.1, 4.76}, false, 1.0, 0.1, 0.03, 0, 0.03}
        << int(MethodeEquivalence::derivee);
    QTest::newRow("derivee, acide ethanoique, 0,01 pH")
        << Realisation{{0.1, 10, 10, 0.1, 4.76}, false, 1.0, 0.2, 0.01, 0, 0.03}
        << int(MethodeEquivalence::derivee);
}

// 200 realisations of one true curve, each analysed with its inputs set to the noise it really
// has (250 draws each: enough for a spread within a few percent, and quick under the
// sanitizers): the true V_E must lie within 2 u(V_E) of the one found in at least 90 % of them
// (an uncertainty too small is a fault), and u(V_E) must stay below max(2 % of V_E, the volume
// step around V_E) in at least 90 % (one far too large is of no use).
void TestIncertitudes::couverture_de_v_e() {
    QFETCH(Realisation, realisation);
    QFETCH(int, methode);
    const double v_vrai = realisation.titrage.v_equivalence();
    const IncertitudesPoints incertitudes{realisation.bruit_ph, realisation.bruit_conductivite,
                                          realisation.erreur_volume};
    std::mt19937 generateur(2026);
    constexpr int realisations = 200;
    int couverts = 0;
    int utiles = 0;
    double u_max = 0;
    for (int i = 0; i < realisations; ++i) {
        const auto points = realiser(realisation, generateur);
        const auto resultat = incertitude_equivalence(MethodeEquivalence(methode), points,
                                                      incertitudes, 250, std::uint64_t(i));
        QVERIFY(resultat);
        couverts += std::abs(resultat->v_e - v_vrai) <= 2 * resultat->u;
        utiles += resultat->u <= std::max(0.02 * v_vrai, resultat->pas_local);
        u_max = std::max(u_max, resultat->u);
    }
    const QString bilan = QStringLiteral("couverts %1/200, utiles %2/200, u max %3 mL")
                              .arg(couverts)
                              .arg(utiles)
                              .arg(u_max);
    qInfo("%s", qPrintable(bilan));
    QVERIFY2(couverts >= 0.9 * realisations, qPrintable(bilan));
    QVERIFY2(utiles >= 0.9 * realisations, qPrintable(bilan));
}

// Ethanoic acid, pKa 4.76: the pH at half-equivalence, with its spread from the readings.
void TestIncertitudes::pka_d_un_acide_faible() {
    std::mt19937 generateur(5);
    const Realisation r{{0.1, 10, 10, 0.1, 4.76}, false, 1.0, 0.2, 0.02, 0, 0.0};
    const auto points = realiser(r, generateur);
    const auto pka = incertitude_pka(points, {0.02, 0, 0.03}, 2000, 1);
    QVERIFY(pka);
    QVERIFY2(std::abs(pka->pka - 4.76) < 0.1, qPrintable(QString::number(pka->pka)));
    QVERIFY(pka->tirages);
    // The reading's 0.02 interpolated between two readings 1 mL apart: between 0.01 and 0.03.
    QVERIFY2(pka->tirages->ecart_type > 0.01 && pka->tirages->ecart_type < 0.03,
             qPrintable(QString::number(pka->tirages->ecart_type)));
}

QTEST_APPLESS_MAIN(TestIncertitudes)
#include "tst_incertitudes.moc"
