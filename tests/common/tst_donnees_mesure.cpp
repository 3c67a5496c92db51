// The data set's order: ascending abscissas, equal abscissas in order of entry, not-a-number
// abscissas kept (after every number), whatever the order of entry.
#include "common/donnees_mesure.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace melvorin;

namespace {
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

std::vector<PointMesure> inserer_tous(const std::vector<PointMesure>& entree) {
    std::vector<PointMesure> donnees;
    for (const PointMesure& point : entree) {
        // The place given is where the point now is, also when the vector has just grown.
        const std::size_t rang = inserer_point(donnees, point);
        if (rang >= donnees.size() || std::memcmp(&donnees[rang], &point, sizeof point) != 0) {
            QTest::qFail("inserer_point gave a wrong place", __FILE__, __LINE__);
            return {};
        }
    }
    return donnees;
}
} // namespace

class TestDonneesMesure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void egalites_dans_l_ordre_d_entree();
    void nan_garde_apres_les_nombres();
    void comme_un_tri_stable_sur_des_entrees_au_hasard();
};

void TestDonneesMesure::egalites_dans_l_ordre_d_entree() {
    // (10, a), (5, b), (10, c) are listed (5, b), (10, a), (10, c).
    const auto donnees = inserer_tous({{10, 1}, {5, 2}, {10, 3}});
    QCOMPARE(donnees.size(), std::size_t(3));
    QCOMPARE(donnees[0].ordonnee, 2.0);
    QCOMPARE(donnees[1].ordonnee, 1.0);
    QCOMPARE(donnees[2].ordonnee, 3.0);
}

void TestDonneesMesure::nan_garde_apres_les_nombres() {
    const auto donnees =
        inserer_tous({{nan_, 1}, {3, 2}, {-inf, 3}, {nan_, 4}, {inf, 5}, {-1, 6}, {3, 7}});
    QCOMPARE(donnees.size(), std::size_t(7));
    std::vector<double> ordonnees;
    for (const PointMesure& point : donnees) {
        ordonnees.push_back(point.ordonnee);
    }
    // -inf, -1, 3 (first), 3 (second), inf, then the two nan in order of entry.
    QCOMPARE(ordonnees, (std::vector<double>{3, 6, 2, 7, 5, 1, 4}));
    QVERIFY(!abscisse_avant(nan_, nan_));
    QVERIFY(abscisse_avant(inf, nan_));
    QVERIFY(!abscisse_avant(nan_, -inf));
}

void TestDonneesMesure::comme_un_tri_stable_sur_des_entrees_au_hasard() {
    std::mt19937 generateur(7);
    std::uniform_int_distribution<int> abscisse(0, 20);
    for (int essai = 0; essai < 50; ++essai) {
        std::vector<PointMesure> entree;
        for (int i = 0; i < 200; ++i) {
            const int tirage = abscisse(generateur);
            entree.push_back({tirage == 20 ? nan_ : double(tirage), double(i)});
        }
        std::vector<PointMesure> attendu = entree;
        std::stable_sort(attendu.begin(), attendu.end(), [](const auto& a, const auto& b) {
            return abscisse_avant(a.abscisse, b.abscisse);
        });
        const auto donnees = inserer_tous(entree);
        QCOMPARE(donnees.size(), attendu.size());
        for (std::size_t i = 0; i < donnees.size(); ++i) {
            QCOMPARE(donnees[i].ordonnee, attendu[i].ordonnee);
        }
    }
}

QTEST_APPLESS_MAIN(TestDonneesMesure)
#include "tst_donnees_mesure.moc"
