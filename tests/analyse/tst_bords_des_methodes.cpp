// The analysis functions at their edges, as a direct caller may use them: the volume step around
// an equivalence that falls on a measured volume, volumes in any order, volumes a few units of the
// last place apart or near the largest double. Each case worked out by hand or from a property
// that the methods must have (a volume scale changes nothing but the unit).
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/equivalence_tangentes.h"
#include "analyse/incertitude_equivalence.h"
#include "analyse/methode_equivalence.h"
#include "analyse/textes_analyse.h"
#include "chimie.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

using namespace melvorin;

namespace {

// A jump symmetric about 1.5 mL: the slopes are 0.25, 0.25, 7.5, 7.5, 0.25, 0.25 pH/mL, so the
// parabola through the peak and its neighbours has its vertex at 1.5 mL exactly, a measured
// volume; 0.5 mL between readings.
const std::vector<PointMesure> saut_sur_un_volume{{0, 3},     {0.5, 3.125},  {1, 3.25}, {1.5, 7},
                                                  {2, 10.75}, {2.5, 10.875}, {3, 11}};

std::vector<PointMesure> melanges(std::vector<PointMesure> points, unsigned graine) {
    std::mt19937 generateur(graine);
    std::shuffle(points.begin(), points.end(), generateur);
    return points;
}

std::vector<PointMesure> courbe_ph(double pka, double bruit, unsigned graine) {
    const test::Titrage titrage{0.1, 10, 10, 0.1, pka};
    return test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.5), [&](double v) { return test::ph(titrage, v); }, bruit,
        0, graine);
}

} // namespace
Q_DECLARE_METATYPE(std::vector<PointMesure>)

class TestBordsDesMethodes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pas_autour_d_un_volume_data();
    void pas_autour_d_un_volume();
    void incertitude_continue_sur_un_volume_mesure();
    void volumes_dans_le_desordre();
    void volumes_trop_proches();
    void volumes_immenses();
};

void TestBordsDesMethodes::pas_autour_d_un_volume_data() {
    QTest::addColumn<std::vector<PointMesure>>("points");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("pas");
    const std::vector<PointMesure> inegaux{{0, 1}, {1, 1}, {3, 1}, {3.5, 1}};
    QTest::newRow("sur un volume mesuré") << saut_sur_un_volume << 1.5 << 0.5;
    QTest::newRow("un cheveu après") << saut_sur_un_volume << 1.5000138 << 0.5;
    QTest::newRow("un cheveu avant") << saut_sur_un_volume << 1.4999862 << 0.5;
    QTest::newRow("premier volume") << saut_sur_un_volume << 0.0 << 0.5;
    QTest::newRow("dernier volume") << saut_sur_un_volume << 3.0 << 0.5;
    QTest::newRow("pas inégaux, sur le volume : le plus grand") << inegaux << 1.0 << 2.0;
    QTest::newRow("pas inégaux, entre deux") << inegaux << 3.2 << 0.5;
    QTest::newRow("hors des mesures") << inegaux << 4.0 << 0.0;
    QTest::newRow("dans le désordre") << melanges(inegaux, 3) << 1.0 << 2.0;
}

void TestBordsDesMethodes::pas_autour_d_un_volume() {
    QFETCH(std::vector<PointMesure>, points);
    QFETCH(double, volume);
    QFETCH(double, pas);
    QCOMPARE(pas_autour(points, volume), pas);
}

// V_E on a measured volume (1.5 mL) and a hair off it (3.25 read 3.2501) are the same practical:
// u(V_E) keeps its grid term, 0.5 / (2√3) = 0.1443 mL, in both.
void TestBordsDesMethodes::incertitude_continue_sur_un_volume_mesure() {
    std::vector<PointMesure> voisins = saut_sur_un_volume;
    voisins[2].ordonnee = 3.2501;
    const IncertitudesPoints incertitudes{0.01, 0, 0};
    const auto sur = incertitude_equivalence(MethodeEquivalence::derivee, saut_sur_un_volume,
                                             incertitudes, 500, 7);
    const auto a_cote =
        incertitude_equivalence(MethodeEquivalence::derivee, voisins, incertitudes, 500, 7);
    QVERIFY(sur && a_cote);
    QCOMPARE(sur->v_e, 1.5);
    const double grille = 0.5 / (2 * std::sqrt(3.0));
    QVERIFY(std::abs(sur->u_grille - grille) < 1e-12);
    QVERIFY(std::abs(a_cote->u_grille - grille) < 1e-12);
    QVERIFY2(std::abs(sur->u - a_cote->u) < 0.1 * a_cote->u,
             qPrintable(QStringLiteral("%1 et %2").arg(sur->u).arg(a_cote->u)));
}

// A direct caller's list in any order gives what the sorted list gives, to the bit.
void TestBordsDesMethodes::volumes_dans_le_desordre() {
    const auto ph = courbe_ph(4.76, 0.02, 5);
    const auto ph_melanges = melanges(ph, 11);
    QCOMPARE(std::get<EquivalenceDerivee>(equivalence_derivee(ph_melanges)).v_e,
             std::get<EquivalenceDerivee>(equivalence_derivee(ph)).v_e);
    QCOMPARE(std::get<EquivalenceTangentes>(equivalence_tangentes(ph_melanges)).v_e,
             std::get<EquivalenceTangentes>(equivalence_tangentes(ph)).v_e);
    QCOMPARE(std::get<EquivalenceTangentes>(equivalence_tangentes(ph_melanges, 12.0)).v_e,
             std::get<EquivalenceTangentes>(equivalence_tangentes(ph, 12.0)).v_e);
    const IncertitudesPoints incertitudes{0.02, 0, 0.03};
    const auto u_melanges =
        incertitude_equivalence(MethodeEquivalence::derivee, ph_melanges, incertitudes, 300, 3);
    const auto u_tries =
        incertitude_equivalence(MethodeEquivalence::derivee, ph, incertitudes, 300, 3);
    QVERIFY(u_melanges && u_tries);
    QCOMPARE(u_melanges->u, u_tries->u);

    const test::Titrage acide_fort{0.1, 10, 190, 0.1, -1};
    const auto sigma = test::releves(
        test::volumes(10, 20, 1.0, 1.0, 1.0),
        [&](double v) { return test::conductivite(acide_fort, v); }, 0, 0.005, 8);
    QCOMPARE(std::get<EquivalenceDeuxDroites>(equivalence_deux_droites(melanges(sigma, 2))).v_e,
             std::get<EquivalenceDeuxDroites>(equivalence_deux_droites(sigma)).v_e);
}

// 0 and 5e-324 mL side by side: the slope between them is infinite. Refused with a reason,
// never an empty value read.
void TestBordsDesMethodes::volumes_trop_proches() {
    const std::vector<PointMesure> points{{0, 3}, {5e-324, 3.1}, {1, 3.3},
                                          {2, 9}, {3, 11},       {4, 11.2}};
    QCOMPARE(std::get<RefusDerivee>(equivalence_derivee(points)),
             RefusDerivee::volumes_incalculables);
    QVERIFY(texte_refus(RefusDerivee::volumes_incalculables).find("trop proches") !=
            std::string::npos);
    QVERIFY(std::holds_alternative<RefusTangentes>(equivalence_tangentes(points)));
    QVERIFY(!volume_equivalence(MethodeEquivalence::derivee, points));
    QVERIFY(!incertitude_equivalence(MethodeEquivalence::derivee, points, {0.02, 0, 0.03}, 100, 1));
}

// Volumes in units 10³⁰⁰ times smaller: V_E and u(V_E) are the same numbers times 10³⁰⁰, finite.
void TestBordsDesMethodes::volumes_immenses() {
    const auto ph = courbe_ph(4.76, 0.02, 9);
    constexpr double echelle = 1e300;
    std::vector<PointMesure> immenses;
    for (const PointMesure& point : ph) {
        immenses.push_back({point.abscisse * echelle, point.ordonnee});
    }
    const auto normal =
        incertitude_equivalence(MethodeEquivalence::derivee, ph, {0.02, 0, 0.03}, 300, 4);
    const auto grand = incertitude_equivalence(MethodeEquivalence::derivee, immenses,
                                               {0.02, 0, 0.03 * echelle}, 300, 4);
    QVERIFY(normal && grand);
    QVERIFY(std::isfinite(grand->u));
    QVERIFY2(std::abs(grand->v_e / echelle - normal->v_e) < 1e-9 * normal->v_e,
             qPrintable(QString::number(grand->v_e)));
    QVERIFY2(std::abs(grand->u / echelle - normal->u) < 1e-9 * normal->u,
             qPrintable(QStringLiteral("%1 et %2").arg(grand->u).arg(normal->u)));
}

QTEST_APPLESS_MAIN(TestBordsDesMethodes)
#include "tst_bords_des_methodes.moc"
