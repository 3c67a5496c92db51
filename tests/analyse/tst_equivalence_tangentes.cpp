// The parallel tangents on titrations computed from the chemistry: a strong acid's symmetric
// jump, weak acids of pKa 3 to 6, a falling curve, a tangent point chosen by the student, and the
// refusals.
#include "analyse/equivalence_tangentes.h"
#include "chimie.h"

#include <QTest>

#include <cmath>

using namespace melvorin;
using test::Titrage;

namespace {

struct Essai {
    Titrage titrage;
    double pas_loin, pas_pres;
    double bruit; // pH
    unsigned graine;
    double tolerance; // mL
};

// 10 mL of acid at 0.1 mol/L with 10 mL of water, NaOH at 0.1 mol/L: V_E = 10 mL.
Titrage acide(double pka) {
    return {0.1, 10, 10, 0.1, pka};
}

std::vector<PointMesure> courbe(const Essai& essai, bool descendante = false) {
    const Titrage& t = essai.titrage;
    return test::releves(
        test::volumes(t.v_equivalence(), 2 * t.v_equivalence(), essai.pas_loin, essai.pas_pres,
                      1.5),
        [&](double v) { return descendante ? 14 - test::ph(t, v) : test::ph(t, v); }, essai.bruit,
        0, essai.graine);
}

double sur_la_droite(const Droite& droite, PointMesure point) {
    return std::abs(droite.valeur(point.abscisse) - point.ordonnee);
}

} // namespace
Q_DECLARE_METATYPE(Essai)

class TestEquivalenceTangentes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sur_des_courbes_calculees_data();
    void sur_des_courbes_calculees();
    void construction_coherente();
    void courbe_descendante();
    void point_de_contact_choisi();
    void contacts_aux_coudes();
    void contact_suit_le_pointeur_au_loin_data();
    void contact_suit_le_pointeur_au_loin();
    void refus();
};

void TestEquivalenceTangentes::sur_des_courbes_calculees_data() {
    QTest::addColumn<Essai>("essai");
    // A strong acid: within max(1 %, half the step) = 0.1 mL.
    QTest::newRow("acide fort, sans bruit") << Essai{acide(-1), 1.0, 0.2, 0.0, 1, 0.1};
    QTest::newRow("acide fort, 0,02 pH") << Essai{acide(-1), 1.0, 0.2, 0.02, 2, 0.1};
    QTest::newRow("acide fort, 0,03 pH") << Essai{acide(-1), 1.0, 0.2, 0.03, 3, 0.1};
    QTest::newRow("acide fort, pas de 0,1") << Essai{acide(-1), 1.0, 0.1, 0.02, 4, 0.1};
    // Weak acids: within max(2 %, the step) = 0.2 mL.
    QTest::newRow("pKa 3") << Essai{acide(3.0), 1.0, 0.2, 0.02, 5, 0.2};
    QTest::newRow("pKa 4,76, sans bruit") << Essai{acide(4.76), 1.0, 0.2, 0.0, 6, 0.2};
    QTest::newRow("pKa 4,76") << Essai{acide(4.76), 1.0, 0.2, 0.02, 7, 0.2};
    QTest::newRow("pKa 6") << Essai{acide(6.0), 1.0, 0.2, 0.02, 8, 0.2};
}

void TestEquivalenceTangentes::sur_des_courbes_calculees() {
    QFETCH(Essai, essai);
    const auto resultat = equivalence_tangentes(courbe(essai));
    QVERIFY(std::holds_alternative<EquivalenceTangentes>(resultat));
    const auto& tangentes = std::get<EquivalenceTangentes>(resultat);
    const double ecart = tangentes.v_e - essai.titrage.v_equivalence();
    qInfo("V_E = %.3f mL, écart %+.3f mL", tangentes.v_e, ecart);
    QVERIFY2(std::abs(ecart) <= essai.tolerance, qPrintable(QString::number(tangentes.v_e)));
}

// The construction as drawn: two parallel tangents touching the curve on either side of V_E,
// the halfway parallel between them, V_E on it and on the curve.
void TestEquivalenceTangentes::construction_coherente() {
    const auto points = courbe({acide(4.76), 1.0, 0.2, 0.01, 9, 0});
    const auto t = std::get<EquivalenceTangentes>(equivalence_tangentes(points));
    QVERIFY(t.contact_avant.abscisse < t.v_e && t.v_e < t.contact_apres.abscisse);
    QVERIFY(t.pente > 0);
    QCOMPARE(t.tangente_avant.pente, t.pente);
    QCOMPARE(t.tangente_apres.pente, t.pente);
    QCOMPARE(t.parallele_milieu.pente, t.pente);
    QVERIFY(sur_la_droite(t.tangente_avant, t.contact_avant) < 1e-9);
    QVERIFY(sur_la_droite(t.tangente_apres, t.contact_apres) < 1e-9);
    QVERIFY(std::abs(t.parallele_milieu.ordonnee_origine -
                     (t.tangente_avant.ordonnee_origine + t.tangente_apres.ordonnee_origine) / 2) <
            1e-9);
    QVERIFY(sur_la_droite(t.parallele_milieu, {t.v_e, t.ph_equivalence}) < 1e-6);
    // The tangent points are on the curve, at its bends (past the half-equivalence, short of
    // twice V_E).
    QVERIFY(t.contact_avant.abscisse > 5 && t.contact_apres.abscisse < 15);
}

// A weak base titrated by a strong acid mirrors a weak acid: the same V_E, a falling slope.
void TestEquivalenceTangentes::courbe_descendante() {
    const auto t = std::get<EquivalenceTangentes>(
        equivalence_tangentes(courbe({acide(14 - 9.25), 1.0, 0.2, 0.02, 10, 0}, true)));
    QVERIFY(t.pente < 0);
    QVERIFY2(std::abs(t.v_e - 10) <= 0.2, qPrintable(QString::number(t.v_e)));
}

// The student moves the tangent point before the jump: that tangent touches there, the other
// follows at the same slope, and on a symmetric jump V_E stays.
void TestEquivalenceTangentes::point_de_contact_choisi() {
    const auto points = courbe({acide(-1), 1.0, 0.2, 0.0, 11, 0});
    const auto automatique = std::get<EquivalenceTangentes>(equivalence_tangentes(points));
    const double choisi = automatique.contact_avant.abscisse - 0.3;
    const auto deplacee = std::get<EquivalenceTangentes>(equivalence_tangentes(points, choisi));
    QCOMPARE(deplacee.contact_avant.abscisse, choisi);
    QVERIFY(deplacee.pente != automatique.pente);
    QVERIFY(std::abs(deplacee.v_e - 10) <= 0.1);
    // The point after the jump moved instead: the one before follows.
    const auto apres = std::get<EquivalenceTangentes>(equivalence_tangentes(points, 12.0));
    QCOMPARE(apres.contact_apres.abscisse, 12.0);
    QVERIFY(apres.contact_avant.abscisse < 9);
    QVERIFY(std::abs(apres.v_e - 10) <= 0.1);
    // Beyond the volumes measured there is no curve to touch.
    QCOMPARE(std::get<RefusTangentes>(equivalence_tangentes(points, 25.0)),
             RefusTangentes::pas_de_coude);
}

// Where a teacher draws them: each tangent touches where the curve leaves its plateau, at the
// slope of the plot's diagonal, not at the foot of the jump where it merges with it. Strong acid,
// 0.2 mL steps: the pH runs from 1.30 at 0 mL to 12.52 at 19.6 mL, a diagonal of
// 11.22 / 19.6 = 0.57 pH/mL, which the curve has about 0.8 mL from V_E on each side
// (dpH/dV ≈ 0.434 / |V − V_E| by the charge balance).
void TestEquivalenceTangentes::contacts_aux_coudes() {
    const auto points = courbe({acide(-1), 1.0, 0.2, 0.0, 13, 0});
    const auto t = std::get<EquivalenceTangentes>(equivalence_tangentes(points));
    const double diagonale = (points.back().ordonnee - points.front().ordonnee) /
                             (points.back().abscisse - points.front().abscisse);
    QVERIFY(std::abs(diagonale - 0.57) < 0.01);
    QVERIFY(std::abs(t.pente - diagonale) < 1e-12);
    QVERIFY2(t.contact_avant.abscisse > 8.8 && t.contact_avant.abscisse < 9.4,
             qPrintable(QString::number(t.contact_avant.abscisse)));
    QVERIFY2(t.contact_apres.abscisse > 10.6 && t.contact_apres.abscisse < 11.2,
             qPrintable(QString::number(t.contact_apres.abscisse)));
    // On the plateaus' side of the bends: below pH 3 and above pH 11.
    QVERIFY(t.contact_avant.ordonnee < 3 && t.contact_apres.ordonnee > 11);
}

// Dragged far along either plateau, the point of contact stays under the pointer. The other
// tangent follows where the other side is as flat; where it is nowhere so flat, the dragged
// tangent alone, and no V_E. The chemistry says which: on the ethanoic acid's curve the lower
// branch is nowhere flatter than 0.173 pH/mL (at half-equivalence), while the curve rises by
// 0.096 pH/mL at 14 mL and 0.043 at 18 mL; the strong acid's lower branch is nowhere flatter than
// 0.065 pH/mL (at the start), and its upper branch at 14 mL rises 0.096, at 18 mL 0.043 (exact
// derivatives of the charge balance's pH).
void TestEquivalenceTangentes::contact_suit_le_pointeur_au_loin_data() {
    QTest::addColumn<double>("pka");
    QTest::addColumn<double>("choisi");
    QTest::addColumn<bool>("parallele");
    for (const double pka : {-1.0, 4.76}) {
        const char* nom = pka < 0 ? "acide fort" : "éthanoïque";
        for (const double choisi : {2.0, 8.0, 12.0}) {
            QTest::addRow("%s, %g mL", nom, choisi) << pka << choisi << true;
        }
        QTest::addRow("%s, 14 mL", nom) << pka << 14.0 << (pka < 0);
        QTest::addRow("%s, 18 mL", nom) << pka << 18.0 << false;
    }
}

void TestEquivalenceTangentes::contact_suit_le_pointeur_au_loin() {
    QFETCH(double, pka);
    QFETCH(double, choisi);
    QFETCH(bool, parallele);
    const auto points = courbe({acide(pka), 1.0, 0.2, 0.0, 14, 0});
    const auto resultat = equivalence_tangentes(points, choisi);
    if (!parallele) {
        QVERIFY(std::holds_alternative<TangenteSansParallele>(resultat));
        const auto& seule = std::get<TangenteSansParallele>(resultat);
        QCOMPARE(seule.contact.abscisse, choisi);
        QCOMPARE(seule.contact_choisi, choisi);
        QVERIFY(sur_la_droite(seule.tangente, seule.contact) < 1e-9);
        // The curve's own slope there, read on the points 1 mL apart: 0.096 or 0.043 pH/mL.
        const double exacte = choisi == 14.0 ? 0.096 : 0.043;
        QVERIFY2(std::abs(seule.tangente.pente - exacte) < 0.3 * exacte,
                 qPrintable(QString::number(seule.tangente.pente)));
        return;
    }
    QVERIFY(std::holds_alternative<EquivalenceTangentes>(resultat));
    const auto& t = std::get<EquivalenceTangentes>(resultat);
    const PointMesure contact = choisi < 10 ? t.contact_avant : t.contact_apres;
    QCOMPARE(contact.abscisse, choisi);
    QVERIFY(sur_la_droite(choisi < 10 ? t.tangente_avant : t.tangente_apres, contact) < 1e-9);
    QVERIFY(t.contact_avant.abscisse < t.v_e && t.v_e < t.contact_apres.abscisse);
    // The other tangent touches the curve inside its side, never at a measured end.
    const PointMesure autre = choisi < 10 ? t.contact_apres : t.contact_avant;
    QVERIFY(autre.abscisse > points.front().abscisse && autre.abscisse < points.back().abscisse);
}

void TestEquivalenceTangentes::refus() {
    QCOMPARE(std::get<RefusTangentes>(
                 equivalence_tangentes({{0, 3}, {1, 3.2}, {2, 3.5}, {3, 9}, {4, 11}})),
             RefusTangentes::trop_peu_de_points);
    std::vector<PointMesure> droite;
    for (int v = 0; v <= 20; ++v) {
        droite.push_back({double(v), 3 + 0.2 * v});
    }
    QCOMPARE(std::get<RefusTangentes>(equivalence_tangentes(droite)), RefusTangentes::pas_de_saut);
    // Stopped just after the jump: no bend after it.
    const auto points = courbe({acide(-1), 1.0, 0.2, 0.0, 12, 0});
    std::vector<PointMesure> coupee;
    for (const PointMesure& point : points) {
        if (point.abscisse <= 10.2) {
            coupee.push_back(point);
        }
    }
    QCOMPARE(std::get<RefusTangentes>(equivalence_tangentes(coupee)), RefusTangentes::pas_de_coude);
}

QTEST_APPLESS_MAIN(TestEquivalenceTangentes)
#include "tst_equivalence_tangentes.moc"
