// What is read on a kinetics curve beside the fits: the half-reaction time on the curve, the
// linearised first-order law, the runs of the residuals' signs (by hand), and which law the
// residuals retain on curves computed from the chemistry: the first order for the hydrolysis of
// 2-chloro-2-methylpropane, the second for the saponification of ethyl ethanoate, never the wrong
// one, and no verdict when the run is too short to tell them apart.
#include "analyse/lecture_cinetique.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace melvorin;

namespace {

// The hydrolysis (first order, σ rising from 0.002 to 3.742 mS/cm, k = 1.0 × 10⁻³ s⁻¹) and the
// saponification (second order, σ falling from 2.487 to 0.910 mS/cm, k′ = 1.1 × 10⁻³ s⁻¹), as
// computed in tst_ajustement_cinetique from the molar ionic conductivities.
double hydrolyse(double t) {
    return 3.742 + (0.002 - 3.742) * std::exp(-1.0e-3 * t);
}
double saponification(double t) {
    return 0.910 + (2.487 - 0.910) / (1 + 1.1e-3 * t);
}

constexpr double pas_calibre_20 = 20.0 / 1023;

struct Releve {
    std::vector<PointMesure> points;
    std::vector<double> u;
};

// `n` + 1 readings every `periode` seconds, scattered by the meter's ± 1 % as a normal law and
// rounded to the converter's step.
Releve relever(double (*courbe)(double), double periode, int n, std::mt19937_64& bruit) {
    std::normal_distribution<double> normale(0.0, 1.0);
    Releve releve;
    for (int i = 0; i <= n; ++i) {
        const double t = periode * i;
        double y = courbe(t) * (1 + normale(bruit) * 0.01 / std::sqrt(3.0));
        y = std::round(y / pas_calibre_20) * pas_calibre_20;
        releve.points.push_back({t, y});
        releve.u.push_back(u_lecture(y, 1.0, 0, pas_calibre_20));
    }
    return releve;
}

std::optional<LoiCinetique> verdict(const Releve& releve) {
    const auto ordre_1 = ajuster_loi(LoiCinetique::premier_ordre, releve.points, releve.u);
    const auto ordre_2 = ajuster_loi(LoiCinetique::second_ordre, releve.points, releve.u);
    return comparer_lois(std::get<AjustementCinetique>(ordre_1),
                         std::get<AjustementCinetique>(ordre_2))
        .meilleure;
}

} // namespace

class TestLectureCinetique : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demi_reaction_sur_la_courbe();
    void loi_linearisee();
    void suites_des_residus();
    void loi_retenue_par_les_residus_data();
    void loi_retenue_par_les_residus();
    void phrase_de_la_comparaison();
    void verdict_sur_trente_tp();
    void table_publiee();
};

// Readings every 30 s of the hydrolysis: y½ is crossed between 690 s, where the remaining share
// is e^(−0.69) = 0.5015761, and 720 s, where it is e^(−0.72) = 0.4867523. Linearly between them:
// 690 + 30 × 0.0015761 / 0.0148238 = 693.1897 s, beside the law's ln 2 / k = 693.147 s.
void TestLectureCinetique::demi_reaction_sur_la_courbe() {
    std::vector<PointMesure> points;
    for (int i = 0; i <= 60; ++i) {
        points.push_back({30.0 * i, hydrolyse(30.0 * i)});
    }
    const auto lue = lire_demi_reaction(points, 0.002, 3.742);
    QVERIFY(lue);
    QCOMPARE(lue->y_demi, 1.872);
    QVERIFY2(std::abs(lue->t_demi - 693.1897) < 1e-3, qPrintable(QString::number(lue->t_demi)));
    // A falling curve is read the same way; a run that stops before y½ gives nothing.
    std::vector<PointMesure> descente{{0, 2.0}, {60, 1.5}, {120, 1.0}, {180, 0.8}};
    QCOMPARE(lire_demi_reaction(descente, 2.0, 0.6)->t_demi, 84.0); // y½ = 1.3: 60 + 60 × 0.4
    QVERIFY(!lire_demi_reaction({points.begin(), points.begin() + 10}, 0.002, 3.742));
}

// On the exact curve, ln((y∞ − y)/(y∞ − y₀)) = −k·t: slope −1.0 × 10⁻³ s⁻¹, through 0. A reading
// past y∞ has no logarithm and is left out.
void TestLectureCinetique::loi_linearisee() {
    std::vector<PointMesure> points;
    for (int i = 0; i <= 20; ++i) {
        points.push_back({60.0 * i, hydrolyse(60.0 * i)});
    }
    points.push_back({2000, 3.75});
    const Linearisation l = lineariser_premier_ordre(points, 0.002, 3.742);
    QCOMPARE(l.points.size(), std::size_t(21));
    QVERIFY(l.droite);
    QVERIFY(std::abs(l.droite->pente + 1.0e-3) < 1e-12);
    QVERIFY(std::abs(l.droite->ordonnee_origine) < 1e-9);
    QVERIFY(std::abs(l.points[10].ordonnee + 0.6) < 1e-12); // −k × 600 s
}

// + + − − + −: 4 runs; with 3 of each sign, 2·3·3/6 + 1 = 4 expected, so z = 0.
// + + + + + − − − − −: 2 runs against 6 expected, variance 50 × 40 / (100 × 9) = 2.2222:
// z = −4 / 1.490712 = −2.683282.
void TestLectureCinetique::suites_des_residus() {
    const auto residus = [](std::initializer_list<double> signes) {
        std::vector<PointMesure> r;
        double t = 0;
        for (double s : signes) {
            r.push_back({t++, s});
        }
        return r;
    };
    const SuitesResidus alternees = suites_residus(residus({1, 1, -1, -1, 1, -1}));
    QCOMPARE(alternees.suites, std::size_t(4));
    QCOMPARE(alternees.changements, std::size_t(3));
    QVERIFY(std::abs(alternees.z) < 1e-12);
    const SuitesResidus groupees = suites_residus(residus({1, 1, 1, 1, 1, -1, -1, -1, -1, -1}));
    QCOMPARE(groupees.suites, std::size_t(2));
    QVERIFY(std::abs(groupees.z + 2.683282) < 1e-6);
}

void TestLectureCinetique::loi_retenue_par_les_residus_data() {
    QTest::addColumn<int>("cas");
    QTest::addColumn<double>("periode");
    QTest::addColumn<int>("lectures");
    QTest::addColumn<int>("retenues_min"); // of 50
    // 45 min of hydrolysis every 30 s, 90 min of saponification every minute: the laws part in
    // at least 45 practicals of 50.
    QTest::newRow("hydrolyse, 45 min") << 0 << 30.0 << 90 << 45;
    QTest::newRow("saponification, 90 min") << 1 << 60.0 << 90 << 45;
    // 30 min of saponification, under two half-reaction times: too short to tell.
    QTest::newRow("saponification, 30 min") << 1 << 30.0 << 60 << 0;
}

// 50 practicals each: the right law retained at least so often, and the wrong one never (the
// others get no verdict and the advice to follow the reaction longer).
void TestLectureCinetique::loi_retenue_par_les_residus() {
    QFETCH(int, cas);
    QFETCH(double, periode);
    QFETCH(int, lectures);
    QFETCH(int, retenues_min);
    const LoiCinetique vraie = cas == 0 ? LoiCinetique::premier_ordre : LoiCinetique::second_ordre;
    std::mt19937_64 bruit(1216 + cas);
    int retenues = 0;
    for (int i = 0; i < 50; ++i) {
        const auto loi =
            verdict(relever(cas == 0 ? hydrolyse : saponification, periode, lectures, bruit));
        QVERIFY(!loi || *loi == vraie);
        retenues += loi ? 1 : 0;
    }
    QVERIFY2(retenues >= retenues_min, qPrintable(QString::number(retenues)));
}

namespace {

// One practical of a table of thirty: either order, either calibre, a noise of 0 to 1 % of the
// reading, a period of 2 to 60 s; the half-reaction time twelve periods, the run four of them.
// The conductivity rises from 15 % to 80 % of the calibre (first order, as a hydrolysis) or falls
// from 90 % to 35 % (second order, as a saponification); read by the board as a voltage on its
// 10-bit converter, as its program sends it, with three decimals.
struct TpGenere {
    LoiCinetique loi;
    Releve releve;
};
TpGenere tp_genere(int i, std::mt19937_64& bruit) {
    constexpr double bruits_pourcent[] = {0, 0.2, 0.5, 1.0};
    constexpr double periodes_s[] = {2, 5, 10, 30, 60};
    const LoiCinetique loi = i % 2 == 0 ? LoiCinetique::premier_ordre : LoiCinetique::second_ordre;
    const double calibre = (i / 2) % 2 == 0 ? 2.0 : 20.0;
    const double bruit_pourcent = bruits_pourcent[(i / 4) % 4];
    const double periode = periodes_s[i % 5];
    const double t_demi = 12 * periode;
    std::normal_distribution<double> normale(0.0, 1.0);
    TpGenere tp{loi, {}};
    for (int n = 1; n <= 48; ++n) {
        const double t = periode * n;
        const double vraie =
            loi == LoiCinetique::premier_ordre
                ? calibre * (0.80 + (0.15 - 0.80) * std::exp(-std::log(2.0) / t_demi * t))
                : calibre * (0.35 + (0.90 - 0.35) / (1 + t / t_demi));
        const double lue = vraie * (1 + normale(bruit) * bruit_pourcent / 100);
        const double pas_v = 5.0 / 1023;
        const double tension =
            std::round(std::round(lue / calibre * 5 / pas_v) * pas_v * 1000) / 1000;
        const double y = tension * calibre / 5;
        tp.releve.points.push_back({t, y});
        tp.releve.u.push_back(u_lecture(y, 1.0, 0, calibre / 1023));
    }
    return tp;
}

} // namespace

// Thirty generated practicals: the right law at least 29 times, the wrong one never, including
// the curves that fit within their uncertainties (χ²/ν under 1), where the converter's step
// leaves runs of residuals of one sign that are no evidence against the law.
void TestLectureCinetique::verdict_sur_trente_tp() {
    std::mt19937_64 bruit(37);
    int justes = 0;
    QStringList manques;
    for (int i = 0; i < 30; ++i) {
        const TpGenere tp = tp_genere(i, bruit);
        const auto loi = verdict(tp.releve);
        QVERIFY2(!loi || *loi == tp.loi,
                 qPrintable(QStringLiteral("TP %1 : la mauvaise loi").arg(i)));
        if (loi) {
            ++justes;
        } else {
            manques.append(QString::number(i));
        }
    }
    qInfo("%d verdicts justes sur 30 ; sans verdict : %s", justes, qPrintable(manques.join(u' ')));
    QVERIFY2(justes >= 29, qPrintable(manques.join(u' ')));
}

void TestLectureCinetique::phrase_de_la_comparaison() {
    std::mt19937_64 bruit(7);
    const Releve releve = relever(hydrolyse, 30, 90, bruit);
    const auto ordre_1 = std::get<AjustementCinetique>(
        ajuster_loi(LoiCinetique::premier_ordre, releve.points, releve.u));
    const auto ordre_2 = std::get<AjustementCinetique>(
        ajuster_loi(LoiCinetique::second_ordre, releve.points, releve.u));
    const ComparaisonLois comparaison = comparer_lois(ordre_1, ordre_2);
    const std::string debut = "La loi d'ordre 1 décrit mieux les mesures : ses résidus se "
                              "répartissent au hasard autour de zéro (";
    QVERIFY2(comparaison.phrase.rfind(debut, 0) == 0, comparaison.phrase.c_str());
    QVERIFY(comparaison.phrase.find("sur 91 mesures), quand ceux de la loi d'ordre 2 dessinent une "
                                    "courbe (") != std::string::npos);
    QVERIFY(comparaison.phrase.find("; χ² réduit : ") != std::string::npos);
    QVERIFY(comparaison.phrase.find(" pour l'ordre 2.") != std::string::npos);
    QCOMPARE(comparaison.meilleure, std::optional(LoiCinetique::premier_ordre));
}

// Published measurements: the fading of phenolphthalein in 0.075 mol/L sodium hydroxide at room
// temperature, read by a small open spectrophotometer (Hackuarium, simple-spectro,
// experiments/kinetic/phenolphthalein/20190419, exp4-RT.txt): the clock in ms and the green
// channel's counts, the first row the blank. A = log10(blank / counts). The source reports, for an
// exponential fitted to the 20 first readings (10 min), k = 0.05185 min⁻¹ with an rmsd of
// 0.000847. Its exponential has no offset (A → 0): the law linearised with y∞ = 0 finds its k,
// within 1 %. The first order with y∞ free fits the same readings closer than the source's curve.
void TestLectureCinetique::table_publiee() {
    constexpr double blanc = 407693;
    constexpr double horloge_ms[] = {2075580, 2103506, 2131433, 2159360, 2187286, 2215213, 2243139,
                                     2271066, 2298992, 2326919, 2354845, 2382772, 2410698, 2438625,
                                     2466551, 2494478, 2522404, 2550331, 2578257, 2606184};
    constexpr double vert[] = {100589, 104111, 107755, 111298, 114950, 118507, 122116,
                               125748, 129473, 132628, 136227, 140191, 143778, 147368,
                               150937, 154499, 157881, 161598, 165071, 168396};
    std::vector<PointMesure> points;
    for (std::size_t i = 0; i < std::size(vert); ++i) {
        points.push_back({(horloge_ms[i] - horloge_ms[0]) / 60000, std::log10(blanc / vert[i])});
    }
    const Linearisation sans_decalage =
        lineariser_premier_ordre(points, points.front().ordonnee, 0);
    QVERIFY(sans_decalage.droite);
    const double k_source = -sans_decalage.droite->pente;
    QVERIFY2(std::abs(k_source - 0.05185) <= 0.01 * 0.05185, qPrintable(QString::number(k_source)));

    const std::vector<double> u(points.size(), 0.001); // the same weight for every reading
    const auto ajustement =
        std::get<AjustementCinetique>(ajuster_loi(LoiCinetique::premier_ordre, points, u));
    double somme = 0;
    for (const PointMesure& r : ajustement.residus) {
        somme += r.ordonnee * r.ordonnee;
    }
    const double rmsd = std::sqrt(somme / double(ajustement.residus.size()));
    qInfo("k = %g ± %g min⁻¹, A∞ = %g, rmsd %g", ajustement.k, ajustement.u_k, ajustement.y_infini,
          rmsd);
    QVERIFY2(rmsd < 0.000847, qPrintable(QString::number(rmsd)));
}

QTEST_APPLESS_MAIN(TestLectureCinetique)
#include "tst_lecture_cinetique.moc"
