// The rate laws fitted to curves computed from the chemistry: the hydrolysis of
// 2-chloro-2-methylpropane (first order, the conductivity rising as H3O+ and Cl− form) and the
// saponification of ethyl ethanoate with equal initial concentrations (second order, the
// conductivity falling as HO− is replaced by CH3COO−). Without noise the rate comes back to 10⁻⁶;
// with the sensor's noise and the converter's step, k ± 2 u(k) holds the true k in at least 90 %
// of 200 practicals, and u(k) matches the spread of k over them.
#include "analyse/ajustement_cinetique.h"
#include "analyse/chimie.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <random>

using namespace melvorin;

Q_DECLARE_METATYPE(melvorin::RefusAjustement)

namespace {

// Molar ionic conductivities at 25 °C (S·cm²/mol); σ in mS/cm is Σ λ·c with c in mol/L.
using test::lambda_cl;
using test::lambda_ethanoate;
using test::lambda_h;
using test::lambda_na;
using test::lambda_oh;

// A rate law and the conductivity it gives at time t.
struct Courbe {
    LoiCinetique loi;
    double y0;       // mS/cm
    double y_infini; // mS/cm
    double k;        // s⁻¹ (k′ = k·C₀ for the second order)
    double valeur(double t) const {
        return loi == LoiCinetique::premier_ordre ? y_infini + (y0 - y_infini) * std::exp(-k * t)
                                                  : y_infini + (y0 - y_infini) / (1 + k * t);
    }
};

// 1.8 mmol of 2-chloro-2-methylpropane in 205 mL of water and acetone: C₀ = 8.78 mmol/L, so
// σ∞ = (349.8 + 76.3) × 0.00878 = 3.74 mS/cm above the water's 0.002; k = 1.0 × 10⁻³ s⁻¹
// (t½ = 693 s), as in a lycée practical at room temperature.
Courbe hydrolyse() {
    const double c0 = 1.8e-3 / 0.205;
    return {LoiCinetique::premier_ordre, 0.002, 0.002 + (lambda_h + lambda_cl) * c0, 1.0e-3};
}

// Ethyl ethanoate and sodium hydroxide, both 0.010 mol/L: σ₀ = (50.1 + 198.6) × 0.01 = 2.487 and
// σ∞ = (50.1 + 40.9) × 0.01 = 0.910 mS/cm; k = 0.11 L·mol⁻¹·s⁻¹ at 25 °C, so k′ = k·C₀ =
// 1.1 × 10⁻³ s⁻¹.
Courbe saponification() {
    const double c0 = 0.010;
    return {LoiCinetique::second_ordre, (lambda_na + lambda_oh) * c0,
            (lambda_na + lambda_ethanoate) * c0, 0.11 * c0};
}

// A reading every 30 s for 30 min.
std::vector<double> instants() {
    std::vector<double> t;
    for (int i = 0; i <= 60; ++i) {
        t.push_back(30.0 * i);
    }
    return t;
}

// The conductimeter: ± 1 % of the reading, on the 20 mS/cm calibre, read by a 10-bit converter.
constexpr double precision_pourcent = 1.0;
constexpr double pas_calibre_20 = 20.0 / 1023;

struct Releve {
    std::vector<PointMesure> points;
    std::vector<double> u;
};

// The readings, each with its uncertainty; with `bruit`, the reading scattered by the meter's
// accuracy taken as a normal law and rounded to the converter's step.
Releve relever(const Courbe& courbe, std::mt19937_64* bruit) {
    Releve releve;
    std::normal_distribution<double> normale(0.0, 1.0);
    for (double t : instants()) {
        double y = courbe.valeur(t);
        if (bruit) {
            y *= 1 + normale(*bruit) * precision_pourcent / 100 / std::sqrt(3.0);
            y = std::round(y / pas_calibre_20) * pas_calibre_20;
        }
        releve.points.push_back({t, y});
        releve.u.push_back(u_lecture(y, precision_pourcent, 0, pas_calibre_20));
    }
    return releve;
}

bool proche(double a, double b, double relative) {
    return std::abs(a - b) <= relative * std::abs(b);
}

} // namespace

class TestAjustementCinetique : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lois_retrouvees_sans_bruit_data();
    void lois_retrouvees_sans_bruit();
    void incertitude_sur_200_realisations_data();
    void incertitude_sur_200_realisations();
    void incertitude_par_monte_carlo();
    void incertitude_d_une_lecture();
    void refus();
    void independant_de_l_origine_et_de_l_unite_data();
    void independant_de_l_origine_et_de_l_unite();
    void refus_nommes_data();
    void refus_nommes();
    void conductivite_finale_mesuree_a_part();
    void table_publiee_avec_c_infini_connu();
};

void TestAjustementCinetique::lois_retrouvees_sans_bruit_data() {
    QTest::addColumn<int>("cas");
    QTest::newRow("hydrolyse, ordre 1") << 0;
    QTest::newRow("saponification, ordre 2") << 1;
}

void TestAjustementCinetique::lois_retrouvees_sans_bruit() {
    QFETCH(int, cas);
    const Courbe courbe = cas == 0 ? hydrolyse() : saponification();
    const Releve releve = relever(courbe, nullptr);
    const auto resultat = ajuster_loi(courbe.loi, releve.points, releve.u);
    QVERIFY(std::holds_alternative<AjustementCinetique>(resultat));
    const AjustementCinetique& a = std::get<AjustementCinetique>(resultat);
    QVERIFY2(proche(a.k, courbe.k, 1e-6), qPrintable(QString::number(a.k, 'g', 17)));
    QVERIFY(proche(a.y0, courbe.y0, 1e-6));
    QVERIFY(proche(a.y_infini, courbe.y_infini, 1e-6));
    const double t_demi = cas == 0 ? std::numbers::ln2 / courbe.k : 1 / courbe.k;
    QVERIFY(proche(a.t_demi, t_demi, 1e-6));
    QCOMPARE(a.n, std::size_t(61));
    QCOMPARE(a.residus.size(), std::size_t(61));
    for (const PointMesure& r : a.residus) {
        QVERIFY(std::abs(r.ordonnee) < 1e-9);
    }
}

void TestAjustementCinetique::incertitude_sur_200_realisations_data() {
    lois_retrouvees_sans_bruit_data();
}

// 200 practicals with the meter's scatter: the share of them whose k ± 2 u(k) holds the true k,
// and the mean u(k) beside the standard deviation of the 200 values of k.
void TestAjustementCinetique::incertitude_sur_200_realisations() {
    QFETCH(int, cas);
    const Courbe courbe = cas == 0 ? hydrolyse() : saponification();
    std::mt19937_64 bruit(20261216 + cas);
    constexpr int realisations = 200;
    int couverts = 0;
    double somme_u = 0;
    std::vector<double> valeurs;
    for (int i = 0; i < realisations; ++i) {
        const Releve releve = relever(courbe, &bruit);
        const auto resultat = ajuster_loi(courbe.loi, releve.points, releve.u);
        QVERIFY(std::holds_alternative<AjustementCinetique>(resultat));
        const AjustementCinetique& a = std::get<AjustementCinetique>(resultat);
        couverts += std::abs(a.k - courbe.k) <= 2 * a.u_k ? 1 : 0;
        somme_u += a.u_k;
        valeurs.push_back(a.k);
    }
    double moyenne = 0;
    for (double k : valeurs) {
        moyenne += k / realisations;
    }
    double variance = 0;
    for (double k : valeurs) {
        variance += (k - moyenne) * (k - moyenne) / (realisations - 1);
    }
    const double dispersion = std::sqrt(variance);
    const double u_moyenne = somme_u / realisations;
    const QString mesure = QStringLiteral("couverts %1/200, u moyenne %2, dispersion %3")
                               .arg(couverts)
                               .arg(u_moyenne, 0, 'g', 4)
                               .arg(dispersion, 0, 'g', 4);
    qInfo("%s", qPrintable(mesure));
    QVERIFY2(couverts >= 180, qPrintable(mesure));
    QVERIFY2(std::abs(u_moyenne - dispersion) <= 0.3 * dispersion, qPrintable(mesure));
}

// One practical's u(k) by 1,000 draws around its fit: within 30 % of the spread of k over 200
// practicals of the same reaction, and stopped when asked.
void TestAjustementCinetique::incertitude_par_monte_carlo() {
    const Courbe courbe = hydrolyse();
    std::mt19937_64 bruit(1);
    std::vector<double> valeurs;
    Releve premier;
    for (int i = 0; i < 200; ++i) {
        const Releve releve = relever(courbe, &bruit);
        valeurs.push_back(
            std::get<AjustementCinetique>(ajuster_loi(courbe.loi, releve.points, releve.u)).k);
        if (i == 0) {
            premier = releve;
        }
    }
    double moyenne = 0;
    for (double k : valeurs) {
        moyenne += k / 200;
    }
    double variance = 0;
    for (double k : valeurs) {
        variance += (k - moyenne) * (k - moyenne) / 199;
    }
    const double dispersion = std::sqrt(variance);
    const auto ajustement =
        std::get<AjustementCinetique>(ajuster_loi(courbe.loi, premier.points, premier.u));
    const auto tirages = monte_carlo_k(ajustement, premier.points, premier.u, 1000, 42);
    QVERIFY(tirages);
    QCOMPARE(tirages->acceptes, std::size_t(1000));
    const QString mesure = QStringLiteral("Monte-Carlo %1, covariance %2, dispersion %3")
                               .arg(tirages->ecart_type, 0, 'g', 4)
                               .arg(ajustement.u_k, 0, 'g', 4)
                               .arg(dispersion, 0, 'g', 4);
    qInfo("%s", qPrintable(mesure));
    QVERIFY2(std::abs(tirages->ecart_type - dispersion) <= 0.3 * dispersion, qPrintable(mesure));
    QVERIFY(std::abs(tirages->moyenne - ajustement.k) <=
            3 * tirages->ecart_type / std::sqrt(1000.0));
    const auto arrete = monte_carlo_k(ajustement, premier.points, premier.u, 1000, 42,
                                      [](std::size_t faits, std::size_t) { return faits < 100; });
    QVERIFY(!arrete);
}

// ± 1 % of 2.000 mS/cm and a step of 20/1023: √((0.02/√3)² + (0.019550/√12)²) = 0.012852 mS/cm.
void TestAjustementCinetique::incertitude_d_une_lecture() {
    QVERIFY(std::abs(u_lecture(2.0, 1.0, 0, 20.0 / 1023) - 0.0128521) < 1e-6);
    // pH: ± 0.05 and a step of 14/1023: √((0.05/√3)² + (0.013685/√12)²) = √(8.33333 × 10⁻⁴ +
    // 1.56072 × 10⁻⁵) = 0.0291366.
    QVERIFY(std::abs(u_lecture(7.0, 0, 0.05, 14.0 / 1023) - 0.0291366) < 1e-6);
}

void TestAjustementCinetique::refus() {
    const Releve releve = relever(hydrolyse(), nullptr);
    const auto premiers = [&](std::size_t n) {
        return ajuster_loi(
            LoiCinetique::premier_ordre,
            std::vector<PointMesure>(releve.points.begin(), releve.points.begin() + long(n)),
            std::vector<double>(releve.u.begin(), releve.u.begin() + long(n)));
    };
    QCOMPARE(std::get<RefusAjustement>(premiers(4)), RefusAjustement::trop_peu_de_points);
    QVERIFY(std::holds_alternative<AjustementCinetique>(premiers(5)));
    // An uncertainty missing or not positive.
    std::vector<double> u = releve.u;
    u[3] = 0;
    QCOMPARE(std::get<RefusAjustement>(ajuster_loi(LoiCinetique::premier_ordre, releve.points, u)),
             RefusAjustement::trop_peu_de_points);
    u.pop_back();
    QCOMPARE(std::get<RefusAjustement>(ajuster_loi(LoiCinetique::premier_ordre, releve.points, u)),
             RefusAjustement::trop_peu_de_points);
    // A flat recording.
    std::vector<PointMesure> plat;
    for (const PointMesure& p : releve.points) {
        plat.push_back({p.abscisse, 1.5});
    }
    QCOMPARE(std::get<RefusAjustement>(ajuster_loi(LoiCinetique::second_ordre, plat, releve.u)),
             RefusAjustement::pas_d_evolution);
}

// The same curves with their times offset or their values in another unit: the first order's
// rate does not depend on the origin, neither law's on the unit. The second order, whose law
// counts from the mixing, says why it cannot be fitted with a clock far from it.
void TestAjustementCinetique::independant_de_l_origine_et_de_l_unite_data() {
    QTest::addColumn<int>("courbe");
    QTest::addColumn<double>("decalage_s");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<bool>("ajustee");
    QTest::newRow("ordre 1, temps à partir de 10⁹ s") << 0 << 1e9 << 1.0 << true;
    QTest::newRow("ordre 1, valeurs × 10⁻³⁰⁰") << 0 << 0.0 << 1e-300 << true;
    QTest::newRow("ordre 1, en µS/cm") << 0 << 0.0 << 1e3 << true;
    QTest::newRow("ordre 2, valeurs × 10⁻³⁰⁰") << 1 << 0.0 << 1e-300 << true;
    QTest::newRow("ordre 2, temps à partir de 10⁹ s") << 1 << 1e9 << 1.0 << false;
}

void TestAjustementCinetique::independant_de_l_origine_et_de_l_unite() {
    QFETCH(int, courbe);
    QFETCH(double, decalage_s);
    QFETCH(double, facteur);
    QFETCH(bool, ajustee);
    const Courbe loi = courbe == 0 ? hydrolyse() : saponification();
    const Releve releve = relever(loi, nullptr);
    Releve change;
    for (std::size_t i = 0; i < releve.points.size(); ++i) {
        change.points.push_back(
            {releve.points[i].abscisse + decalage_s, releve.points[i].ordonnee * facteur});
        change.u.push_back(releve.u[i] * facteur);
    }
    const auto resultat = ajuster_loi(loi.loi, change.points, change.u);
    if (!ajustee) {
        QCOMPARE(std::get<RefusAjustement>(resultat), RefusAjustement::origine_incompatible);
        return;
    }
    QVERIFY(std::holds_alternative<AjustementCinetique>(resultat));
    const auto& ajustement = std::get<AjustementCinetique>(resultat);
    QVERIFY2(proche(ajustement.k, loi.k, 1e-6), qPrintable(QString::number(ajustement.k, 'g', 10)));
    QVERIFY(proche(ajustement.y_infini, loi.y_infini * facteur, 1e-6));
    // The curve at the readings, computed without overflow.
    QVERIFY(
        proche(ajustement.valeur(change.points[10].abscisse), change.points[10].ordonnee, 1e-6));
}

// Each refusal names its true reason.
void TestAjustementCinetique::refus_nommes_data() {
    QTest::addColumn<int>("cas");
    QTest::addColumn<RefusAjustement>("refus");
    QTest::newRow("toutes au même temps") << 0 << RefusAjustement::temps_identiques;
    QTest::newRow("deux au même temps") << 1 << RefusAjustement::temps_repetes;
    QTest::newRow("sans évolution") << 2 << RefusAjustement::pas_d_evolution;
}

void TestAjustementCinetique::refus_nommes() {
    QFETCH(int, cas);
    QFETCH(RefusAjustement, refus);
    Releve releve = relever(hydrolyse(), nullptr);
    for (std::size_t i = 0; i < releve.points.size(); ++i) {
        PointMesure& point = releve.points[i];
        point.abscisse = cas == 0             ? 60.0
                         : cas == 1 && i == 7 ? releve.points[6].abscisse
                                              : point.abscisse;
        point.ordonnee = cas == 2 ? 1.5 : point.ordonnee;
    }
    QCOMPARE(std::get<RefusAjustement>(
                 ajuster_loi(LoiCinetique::premier_ordre, releve.points, releve.u)),
             refus);
    QVERIFY(!texte_refus(refus).empty());
}

// The saponification of ethyl ethanoate at equal concentrations, c₀ = 0.010 mol/L, k = 6.5
// L·mol⁻¹·min⁻¹ (k′ = k·c₀ = 0.065 min⁻¹ = 1.0833 × 10⁻³ s⁻¹, t½ = 15.4 min), followed for only
// 20 min every 30 s on the 20 mS/cm calibre, with σ∞ = (λ(Na⁺) + λ(CH₃COO⁻))·c₀ = 0.910 mS/cm
// measured apart in a beaker of sodium ethanoate at c₀ by the same conductimeter (± 1 %). Over 200
// practicals, the fit with σ∞ held keeps the true k′ within 2 u(k′) at least 90 % of the time,
// since the measured σ∞'s own u is carried into u(k′); its u(k′) is smaller than the free fit's.
void TestAjustementCinetique::conductivite_finale_mesuree_a_part() {
    const double c0 = 0.010;
    const Courbe courbe{LoiCinetique::second_ordre, (lambda_na + lambda_oh) * c0,
                        (lambda_na + lambda_ethanoate) * c0, 6.5 * c0 / 60};
    std::mt19937_64 bruit(19);
    std::normal_distribution<double> normale(0.0, 1.0);
    int couverts = 0;
    int couverts_sans_porter = 0;
    double u_tenue = 0;
    double u_libre = 0;
    constexpr int tp = 200;
    for (int i = 0; i < tp; ++i) {
        Releve releve;
        for (int n = 0; n <= 40; ++n) {
            const double t = 30.0 * n;
            double y =
                courbe.valeur(t) * (1 + normale(bruit) * precision_pourcent / 100 / std::sqrt(3.0));
            y = std::round(y / pas_calibre_20) * pas_calibre_20;
            releve.points.push_back({t, y});
            releve.u.push_back(u_lecture(y, precision_pourcent, 0, pas_calibre_20));
        }
        double sigma_infini =
            courbe.y_infini * (1 + normale(bruit) * precision_pourcent / 100 / std::sqrt(3.0));
        sigma_infini = std::round(sigma_infini / pas_calibre_20) * pas_calibre_20;
        const ValeurMesuree mesuree{sigma_infini,
                                    u_lecture(sigma_infini, precision_pourcent, 0, pas_calibre_20)};
        const auto tenue = std::get<AjustementCinetique>(
            ajuster_loi(courbe.loi, releve.points, releve.u, {std::nullopt, mesuree}));
        QCOMPARE(tenue.y_infini, sigma_infini);
        QCOMPARE(tenue.u_y_infini, mesuree.u);
        const auto sans_porter = std::get<AjustementCinetique>(ajuster_loi(
            courbe.loi, releve.points, releve.u, {std::nullopt, ValeurMesuree{sigma_infini, 0}}));
        const auto libre =
            std::get<AjustementCinetique>(ajuster_loi(courbe.loi, releve.points, releve.u));
        couverts += std::abs(tenue.k - courbe.k) <= 2 * tenue.u_k ? 1 : 0;
        couverts_sans_porter += std::abs(sans_porter.k - courbe.k) <= 2 * sans_porter.u_k ? 1 : 0;
        u_tenue += tenue.u_k / tp;
        u_libre += libre.u_k / tp;
    }
    qInfo("σ∞ tenue : %d/200 couverts (%d sans porter son u), u(k′) moyenne %.4g s⁻¹ contre %.4g "
          "libre",
          couverts, couverts_sans_porter, u_tenue, u_libre);
    QVERIFY2(couverts >= 180, qPrintable(QString::number(couverts)));
    QVERIFY(u_tenue < u_libre);
}

// Published measurements: the saponification of ethyl ethanoate by sodium hydroxide at equal
// concentrations (0.0500 mol/L), the remaining concentration every 2 min (UEL Unisciel, « Hydrolyse
// de l'acétate d'éthyle par une solution de soude »). The source draws 1/C against t and finds
// k = 5.20 L·mol⁻¹·min⁻¹. With C∞ = 0 held (both reagents are used up), the second-order law
// fitted on C itself gives k = k′/C₀ within 3 % of the source's.
void TestAjustementCinetique::table_publiee_avec_c_infini_connu() {
    const std::vector<PointMesure> points{{0, 0.0500}, {2, 0.0320},  {4, 0.0250}, {6, 0.0195},
                                          {8, 0.0165}, {10, 0.0140}, {12, 0.0120}};
    // Four decimals: the last one's resolution, 0.0001 mol/L over √12.
    const std::vector<double> u(points.size(), 0.0001 / std::sqrt(12.0));
    const auto ajustement = std::get<AjustementCinetique>(
        ajuster_loi(LoiCinetique::second_ordre, points, u, {std::nullopt, ValeurMesuree{0, 0}}));
    const double k = ajustement.k / ajustement.y0; // L·mol⁻¹·min⁻¹
    const double u_k =
        k * std::hypot(ajustement.u_k / ajustement.k, ajustement.u_y0 / ajustement.y0);
    qInfo("k = %.4g ± %.2g L·mol⁻¹·min⁻¹ (la source : 5,20), C₀ = %.5g mol/L", k, u_k,
          ajustement.y0);
    QVERIFY2(std::abs(k - 5.20) <= 0.03 * 5.20, qPrintable(QString::number(k)));
    QCOMPARE(ajustement.y_infini, 0.0);
}

QTEST_APPLESS_MAIN(TestAjustementCinetique)
#include "tst_ajustement_cinetique.moc"
