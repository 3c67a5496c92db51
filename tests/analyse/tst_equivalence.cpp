// The equivalence found on titration curves computed from the chemistry (a strong and weak
// acids titrated by sodium hydroxide, a weak base titrated by an acid), with the volume steps and
// the reading noise of a practical: V_E within the larger of 1 % and half the step around it.
// Then the refusals, equal volumes and non-finite readings.
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/textes_analyse.h"
#include "chimie.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace melvorin;
using test::Titrage;

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct CourbeEssai {
    Titrage titrage;
    double pas_loin;
    double pas_pres;
    double bruit; // pH units, or relative for a conductivity
    unsigned graine;
};

double tolerance(double v_e, double pas_pres) {
    return std::max(0.01 * v_e, pas_pres / 2);
}

// A beaker of 10 mL of acid at 0.1 mol/L (and water), NaOH at 0.1 mol/L: V_E = 10 mL.
Titrage acide(double pka, double v_eau_ml = 10) {
    return {0.1, 10, v_eau_ml, 0.1, pka};
}

std::vector<PointMesure> courbe_ph(const CourbeEssai& essai, bool descendante = false) {
    const Titrage& t = essai.titrage;
    const auto v = test::volumes(t.v_equivalence(), 2 * t.v_equivalence(), essai.pas_loin,
                                 essai.pas_pres, 1.5);
    // A weak base titrated by a strong acid mirrors a weak acid titrated by a strong base.
    return test::releves(
        v,
        [&](double volume) { return descendante ? 14 - test::ph(t, volume) : test::ph(t, volume); },
        essai.bruit, 0, essai.graine);
}

std::vector<PointMesure> courbe_conductivite(const CourbeEssai& essai) {
    const Titrage& t = essai.titrage;
    const auto v = test::volumes(t.v_equivalence(), 2 * t.v_equivalence(), essai.pas_loin,
                                 essai.pas_pres, 1.0);
    return test::releves(
        v, [&](double volume) { return test::conductivite(t, volume); }, 0, essai.bruit,
        essai.graine);
}

} // namespace
Q_DECLARE_METATYPE(CourbeEssai)

class TestEquivalence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void courbe_calculee_plausible();
    void derivee_sur_des_courbes_de_ph_data();
    void derivee_sur_des_courbes_de_ph();
    void courbe_descendante();
    void deux_droites_sur_des_courbes_de_conductivite_data();
    void deux_droites_sur_des_courbes_de_conductivite();
    void acide_faible_croisement_un_peu_tot();
    void refus_de_la_derivee();
    void refus_des_deux_droites();
    void volumes_egaux_et_valeurs_non_finies();
    void textes_des_boites();
};

// The computed chemistry itself, on values a chemist knows.
void TestEquivalence::courbe_calculee_plausible() {
    const Titrage fort = acide(-1, 0);
    QVERIFY(std::abs(test::ph(fort, 0) - 1.0) < 0.01);  // 0.1 mol/L HCl
    QVERIFY(std::abs(test::ph(fort, 10) - 7.0) < 0.01); // equivalence of strong/strong
    const Titrage faible = acide(4.76, 0);
    QVERIFY(std::abs(test::ph(faible, 5) - 4.76) < 0.02); // half-equivalence: pKa
    QVERIFY(test::ph(faible, 10) > 8.5);                  // basic equivalence
    // Conductivity falls to the equivalence (H3O+ replaced by Na+), then rises (HO− added).
    const Titrage beaker = acide(-1, 190);
    QVERIFY(test::conductivite(beaker, 0) > test::conductivite(beaker, 10));
    QVERIFY(test::conductivite(beaker, 20) > test::conductivite(beaker, 10));
}

void TestEquivalence::derivee_sur_des_courbes_de_ph_data() {
    QTest::addColumn<CourbeEssai>("essai");
    QTest::newRow("acide fort, pas fins") << CourbeEssai{acide(-1), 1.0, 0.2, 0.02, 1};
    QTest::newRow("acide fort, bruit fort") << CourbeEssai{acide(-1), 1.0, 0.2, 0.03, 2};
    QTest::newRow("acide fort, pas de 0,5") << CourbeEssai{acide(-1), 0.5, 0.5, 0.01, 3};
    QTest::newRow("acide faible pKa 3") << CourbeEssai{acide(3.0), 1.0, 0.2, 0.02, 4};
    QTest::newRow("acide ethanoique") << CourbeEssai{acide(4.76), 1.0, 0.2, 0.02, 5};
    QTest::newRow("acide faible pKa 6") << CourbeEssai{acide(6.0), 1.0, 0.2, 0.03, 6};
    QTest::newRow("acide faible, pas de 1") << CourbeEssai{acide(4.76), 1.0, 1.0, 0.01, 7};
    QTest::newRow("dilue") << CourbeEssai{{0.01, 20, 80, 0.02, 4.2}, 1.0, 0.25, 0.02, 8};
}

void TestEquivalence::derivee_sur_des_courbes_de_ph() {
    QFETCH(CourbeEssai, essai);
    const auto resultat = equivalence_derivee(courbe_ph(essai));
    QVERIFY(std::holds_alternative<EquivalenceDerivee>(resultat));
    const auto& equivalence = std::get<EquivalenceDerivee>(resultat);
    const double v_e = essai.titrage.v_equivalence();
    QVERIFY2(std::abs(equivalence.v_e - v_e) <= tolerance(v_e, essai.pas_pres),
             qPrintable(QString::number(equivalence.v_e)));
    // The pH read on the curve at V_E lies inside the jump.
    QVERIFY(std::abs(equivalence.ph_equivalence - test::ph(essai.titrage, v_e)) < 2.0);
    // At half-equivalence, a weak acid's pH is its pKa (within the step and the noise).
    QVERIFY(equivalence.ph_demi_equivalence);
    if (essai.titrage.pka > 3.5) {
        QVERIFY2(std::abs(*equivalence.ph_demi_equivalence - essai.titrage.pka) < 0.15,
                 qPrintable(QString::number(*equivalence.ph_demi_equivalence)));
    }
}

// A base titrated by an acid: the pH falls, the derivative's peak is negative.
void TestEquivalence::courbe_descendante() {
    const CourbeEssai essai{acide(14 - 9.25), 1.0, 0.2, 0.02, 9}; // ammonia, pKa 9.25
    const auto resultat = equivalence_derivee(courbe_ph(essai, true));
    QVERIFY(std::holds_alternative<EquivalenceDerivee>(resultat));
    const auto& equivalence = std::get<EquivalenceDerivee>(resultat);
    QVERIFY(std::abs(equivalence.v_e - 10) <= tolerance(10, 0.2));
    QVERIFY(std::abs(*equivalence.ph_demi_equivalence - 9.25) < 0.15);
    const auto pentes = derivee(courbe_ph(essai, true));
    QVERIFY(std::all_of(pentes.begin(), pentes.end(),
                        [](const PointDerivee& p) { return p.derivee < 0.5; }));
}

void TestEquivalence::deux_droites_sur_des_courbes_de_conductivite_data() {
    QTest::addColumn<CourbeEssai>("essai");
    // 10 mL of acid and 190 mL of water: the dilution stays under 10 %.
    QTest::newRow("acide fort, pas de 1") << CourbeEssai{acide(-1, 190), 1.0, 1.0, 0.005, 11};
    QTest::newRow("acide fort, bruit 1 %") << CourbeEssai{acide(-1, 190), 1.0, 1.0, 0.01, 12};
    QTest::newRow("acide fort, pas de 0,5") << CourbeEssai{acide(-1, 190), 0.5, 0.5, 0.01, 13};
    QTest::newRow("acide fort, pas fins") << CourbeEssai{acide(-1, 190), 1.0, 0.5, 0.007, 14};
    QTest::newRow("acide fort, bruit 1 %, pas fins")
        << CourbeEssai{acide(-1, 190), 0.5, 0.25, 0.01, 15};
    QTest::newRow("acide fort concentre")
        << CourbeEssai{{0.5, 10, 190, 0.5, -1}, 1.0, 1.0, 0.01, 16};
}

// A weak acid's curve is bent at the start (its own H3O+ vanishes with the first drops) and
// rounded at the equivalence: the two lines, fitted to all the points as the method says, cross
// a little early. Pinned here so that a change of the method shows.
void TestEquivalence::acide_faible_croisement_un_peu_tot() {
    for (unsigned graine = 1; graine <= 20; ++graine) {
        const CourbeEssai essai{acide(4.76, 190), 1.0, 1.0, 0.005, graine};
        const auto resultat = equivalence_deux_droites(courbe_conductivite(essai));
        QVERIFY(std::holds_alternative<EquivalenceDeuxDroites>(resultat));
        const double v_e = std::get<EquivalenceDeuxDroites>(resultat).v_e;
        QVERIFY2(v_e > 9.4 && v_e < 10.0, qPrintable(QString::number(v_e)));
    }
}

void TestEquivalence::deux_droites_sur_des_courbes_de_conductivite() {
    QFETCH(CourbeEssai, essai);
    const auto resultat = equivalence_deux_droites(courbe_conductivite(essai));
    QVERIFY(std::holds_alternative<EquivalenceDeuxDroites>(resultat));
    const auto& equivalence = std::get<EquivalenceDeuxDroites>(resultat);
    const double v_e = essai.titrage.v_equivalence();
    QVERIFY2(std::abs(equivalence.v_e - v_e) <= tolerance(v_e, essai.pas_pres),
             qPrintable(QString::number(equivalence.v_e)));
    // The lines cross at V_E, each group on its own side of it.
    QVERIFY(std::abs(equivalence.avant.valeur(equivalence.v_e) -
                     equivalence.apres.valeur(equivalence.v_e)) < 1e-9);
    QVERIFY(equivalence.fin_avant < equivalence.debut_apres);
    QVERIFY(equivalence.apres.pente > 0);
}

void TestEquivalence::refus_de_la_derivee() {
    // Three volumes only.
    const std::vector<PointMesure> trois = {{0, 3}, {5, 4}, {10, 11}};
    QCOMPARE(std::get<RefusDerivee>(equivalence_derivee(trois)), RefusDerivee::trop_peu_de_points);
    // Only the start of a titration: the jump is not reached, the steepest slope is the last.
    const CourbeEssai essai{acide(4.76), 1.0, 1.0, 0.0, 21};
    std::vector<PointMesure> debut = courbe_ph(essai);
    debut.resize(7); // 0 to 6 mL
    QCOMPARE(std::get<RefusDerivee>(equivalence_derivee(debut)), RefusDerivee::pas_de_maximum);
    // A straight line with reading noise: no peak stands out.
    std::vector<PointMesure> droite;
    for (int i = 0; i <= 20; ++i) {
        droite.push_back({double(i), 3 + 0.2 * i + 0.02 * std::sin(i * 7.0)});
    }
    QCOMPARE(std::get<RefusDerivee>(equivalence_derivee(droite)), RefusDerivee::pas_de_maximum);
}

void TestEquivalence::refus_des_deux_droites() {
    const CourbeEssai essai{acide(-1, 190), 1.0, 1.0, 0.0, 31};
    std::vector<PointMesure> points = courbe_conductivite(essai);
    std::vector<PointMesure> cinq(points.begin(), points.begin() + 5);
    QCOMPARE(std::get<RefusDeuxDroites>(equivalence_deux_droites(cinq)),
             RefusDeuxDroites::trop_peu_de_points);
    // One straight line, cut anywhere: two parallel halves.
    std::vector<PointMesure> droite;
    for (int i = 0; i <= 12; ++i) {
        droite.push_back({double(i), 2.0 - 0.1 * i});
    }
    QCOMPARE(std::get<RefusDeuxDroites>(equivalence_deux_droites(droite)),
             RefusDeuxDroites::droites_paralleles);
    // Only the points before the equivalence, bent a little by the dilution: the best split
    // gives two nearly parallel lines, not an equivalence.
    for (int n : {7, 8, 10}) {
        const std::vector<PointMesure> avant(points.begin(), points.begin() + n);
        QCOMPARE(std::get<RefusDeuxDroites>(equivalence_deux_droites(avant)),
                 RefusDeuxDroites::droites_paralleles);
    }
    // Two lines, the second one step lower and half as steep: they would cross at 14 mL.
    const std::vector<PointMesure> au_dela = {{0, 2.0},  {1, 1.9}, {2, 1.8},
                                              {3, 1.15}, {4, 1.1}, {5, 1.05}};
    QCOMPARE(std::get<RefusDeuxDroites>(equivalence_deux_droites(au_dela)),
             RefusDeuxDroites::hors_des_mesures);
    // A flat conductivity read with 1 % noise, 21 readings: the best split always finds two
    // slopes that differ by more than 25 %, but never by more than their scatter allows.
    for (unsigned graine = 1; graine <= 100; ++graine) {
        const auto plat = test::releves(
            test::volumes(10, 20, 1.0, 1.0, 1.0), [](double) { return 1.5; }, 0, 0.01, graine);
        const auto resultat = equivalence_deux_droites(plat);
        const auto* trouvee = std::get_if<EquivalenceDeuxDroites>(&resultat);
        QVERIFY2(!trouvee, qPrintable(QStringLiteral("graine %1 : V_E = %2")
                                          .arg(graine)
                                          .arg(trouvee ? trouvee->v_e : 0)));
        QCOMPARE(std::get<RefusDeuxDroites>(resultat), RefusDeuxDroites::droites_paralleles);
    }
}

// Two readings at the same volume count as their mean; a reading that is not finite (a typed nan
// volume, an infinite reading) is left out, never a crash.
void TestEquivalence::volumes_egaux_et_valeurs_non_finies() {
    const CourbeEssai essai{acide(4.76), 1.0, 0.2, 0.0, 41};
    std::vector<PointMesure> points = courbe_ph(essai);
    const auto reference = std::get<EquivalenceDerivee>(equivalence_derivee(points));
    std::vector<PointMesure> doubles;
    for (const PointMesure& point : points) {
        doubles.push_back({point.abscisse, point.ordonnee + 0.05});
        doubles.push_back({point.abscisse, point.ordonnee - 0.05});
    }
    doubles.push_back({nan_, 7});
    doubles.insert(doubles.begin() + 10, {5.5, inf});
    const auto avec_doubles = std::get<EquivalenceDerivee>(equivalence_derivee(doubles));
    QVERIFY(std::abs(avec_doubles.v_e - reference.v_e) < 1e-9);

    const CourbeEssai conduct{acide(-1, 190), 1.0, 1.0, 0.0, 42};
    std::vector<PointMesure> conductivites = courbe_conductivite(conduct);
    const double v_e =
        std::get<EquivalenceDeuxDroites>(equivalence_deux_droites(conductivites)).v_e;
    conductivites.insert(conductivites.begin() + 3, {3.0, conductivites[3].ordonnee});
    conductivites.push_back({nan_, 1});
    conductivites.insert(conductivites.begin() + 5, {4.5, nan_});
    const auto avec = equivalence_deux_droites(conductivites);
    QVERIFY(std::holds_alternative<EquivalenceDeuxDroites>(avec));
    QVERIFY(std::abs(std::get<EquivalenceDeuxDroites>(avec).v_e - v_e) < 0.05);
    // Nothing finite at all.
    QVERIFY(std::holds_alternative<RefusDerivee>(
        equivalence_derivee({{nan_, 1}, {inf, 2}, {1, nan_}, {2, -inf}, {nan_, nan_}})));
    QVERIFY(std::holds_alternative<RefusDeuxDroites>(equivalence_deux_droites(
        {{nan_, 1}, {inf, 2}, {1, nan_}, {2, -inf}, {nan_, nan_}, {3, 3}, {4, 4}})));
}

void TestEquivalence::textes_des_boites() {
    QCOMPARE(QString::fromStdString(texte_point({12.5, 1.21 * 2 / 5})),
             QStringLiteral("(12.5 ; 0.484)"));
    QCOMPARE(QString::fromStdString(texte_volume_equivalence(10.046)),
             QStringLiteral("V_E = 10.05 mL"));
    EquivalenceDeuxDroites deux{};
    deux.v_e = 10.0;
    deux.avant = {-0.12, 1.8};
    deux.apres = {0.07, -0.1};
    const QString texte = QString::fromStdString(texte_equivalence(deux));
    QVERIFY2(texte.contains(QStringLiteral("V_E = 10.00 mL")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("σ = −0.1200 × V + 1.8000")));
    QVERIFY(texte.contains(QStringLiteral("σ = 0.0700 × V − 0.1000")));
    const QString ph =
        QString::fromStdString(texte_equivalence(EquivalenceDerivee{10.02, 8.72, 4.76}));
    QVERIFY(ph.contains(QStringLiteral("pH à l'équivalence : 8.72")));
    QVERIFY(ph.contains(QStringLiteral("(V = 5.01 mL) : 4.76")));
    QVERIFY(ph.contains(QStringLiteral("pKa")));
    QVERIFY(!QString::fromStdString(texte_equivalence(EquivalenceDerivee{10, 8.7, std::nullopt}))
                 .contains(QStringLiteral("pKa")));
}

QTEST_APPLESS_MAIN(TestEquivalence)
#include "tst_equivalence.moc"
