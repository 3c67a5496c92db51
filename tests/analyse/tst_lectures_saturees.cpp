// Saturated readings: known bit for bit, left out of the equivalence with their count, and the
// two-line method on a titration whose first readings are clipped at the calibre's top.
#include "analyse/equivalence_deux_droites.h"
#include "analyse/lectures_saturees.h"
#include "chimie.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace melvorin;

namespace {

// Hydrochloric acid, 10 mL at 0.1 mol/L in 150 mL of water, titrated by 0.1 mol/L sodium
// hydroxide: the beaker starts at 2.66 mS/cm, above the 2 mS/cm calibre, and falls below it
// near 3.4 mL; the equivalence is at 10 mL.
constexpr double calibre_mS_cm = 2.0;
const test::Titrage acide_fort{0.1, 10, 150, 0.1, -1};

struct Releve {
    std::vector<PointMesure> points;
    LecturesSaturees saturees;
};

// What the instrument shows on that calibre: a conductivity above its top is read as the top.
Releve releve_sur_le_calibre() {
    Releve releve;
    for (double v = 0; v <= 18; v += 1) {
        const double vraie = test::conductivite(acide_fort, v);
        const PointMesure point{v, std::min(vraie, calibre_mS_cm)};
        if (vraie >= calibre_mS_cm) {
            releve.saturees.noter(point);
        }
        releve.points.push_back(point);
    }
    return releve;
}

double v_e(const std::vector<PointMesure>& points) {
    const auto resultat = equivalence_deux_droites(points);
    const auto* equivalence = std::get_if<EquivalenceDeuxDroites>(&resultat);
    return equivalence ? equivalence->v_e : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

class TestLecturesSaturees : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reconnues_bit_pour_bit();
    void equivalence_sans_les_lectures_saturees();
    void texte_du_nombre_ecarte();
};

void TestLecturesSaturees::reconnues_bit_pour_bit() {
    LecturesSaturees saturees;
    QVERIFY(saturees.vide());
    QVERIFY(!saturees.contient({0, 2}));
    saturees.noter({12.5, 2.0});
    saturees.noter({0.0, 14.0});
    QVERIFY(!saturees.vide());
    QVERIFY(saturees.contient({12.5, 2.0}));
    QVERIFY(!saturees.contient({12.5, 1.9992}));         // another reading at the same volume
    QVERIFY(!saturees.contient({12.500000000001, 2.0})); // another volume
    QVERIFY(!saturees.contient({-0.0, 14.0}));           // -0 typed is not the 0 noted
    const auto reste =
        saturees.retirer_de({{0.0, 14.0}, {5, 3}, {12.5, 2.0}, {12.5, 2.0}, {20, 1}});
    QCOMPARE(reste.ecartees, std::size_t(3));
    QCOMPARE(reste.points.size(), std::size_t(2));
    QCOMPARE(reste.points[0].abscisse, 5.0);
    QCOMPARE(reste.points[1].abscisse, 20.0);
}

void TestLecturesSaturees::equivalence_sans_les_lectures_saturees() {
    const Releve releve = releve_sur_le_calibre();
    const auto reste = releve.saturees.retirer_de(releve.points);
    // 0, 1, 2 and 3 mL are above the calibre.
    QCOMPARE(reste.ecartees, std::size_t(4));
    QCOMPARE(reste.points.front().abscisse, 4.0);
    // Without them, the two lines cross within half the 1 mL step of the chemistry's 10 mL; the
    // flat run of clipped readings drags the first line, and V_E with it.
    const double juste = acide_fort.v_equivalence();
    QVERIFY2(std::abs(v_e(reste.points) - juste) <= 0.5,
             qPrintable(QString::number(v_e(reste.points))));
    QVERIFY2(std::abs(v_e(releve.points) - juste) > 0.5,
             qPrintable(QString::number(v_e(releve.points))));
}

void TestLecturesSaturees::texte_du_nombre_ecarte() {
    QCOMPARE(QString::fromStdString(texte_mesures_ecartees(0)), QString());
    QCOMPARE(QString::fromStdString(texte_mesures_ecartees(1)),
             QStringLiteral("1 mesure saturée (hors de l'échelle de l'appareil) a été laissée de "
                            "côté."));
    QCOMPARE(QString::fromStdString(texte_mesures_ecartees(3)),
             QStringLiteral("3 mesures saturées (hors de l'échelle de l'appareil) ont été "
                            "laissées de côté."));
}

QTEST_APPLESS_MAIN(TestLecturesSaturees)
#include "tst_lectures_saturees.moc"
