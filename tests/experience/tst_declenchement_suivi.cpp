// A run started by itself: the reference is the first reading, the start is the first reading
// that departs from it by more than the threshold (either way), and the readings of the 10 s
// before come back at negative times.
#include "experience/declenchement_suivi.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace melvorin;

class TestDeclenchementSuivi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void depart_et_lectures_d_avant_data();
    void depart_et_lectures_d_avant();
    void lecture_non_finie_ignoree();
};

void TestDeclenchementSuivi::depart_et_lectures_d_avant_data() {
    QTest::addColumn<double>("saut");
    QTest::addColumn<bool>("part");
    // Readings of 1.00 every 2 s from t = 0 to 20 s with a little noise, then `saut` added at
    // 22 s; threshold 0.10.
    QTest::newRow("hausse") << 0.25 << true;
    QTest::newRow("baisse") << -0.25 << true;
    QTest::newRow("sous le seuil") << 0.09 << false;
    QTest::newRow("bruit seul") << 0.02 << false;
}

void TestDeclenchementSuivi::depart_et_lectures_d_avant() {
    QFETCH(double, saut);
    QFETCH(bool, part);
    DeclenchementSuivi declenchement(0.10);
    const double bruit[] = {0, 0.01, -0.01, 0.02, -0.02, 0.01, 0, -0.01, 0.02, 0, 0.01};
    for (int i = 0; i <= 10; ++i) {
        QVERIFY(!declenchement.recevoir({2.0 * i, 1.00 + bruit[i], 2.0}));
    }
    QCOMPARE(*declenchement.reference(), 1.00);
    const auto gardees = declenchement.recevoir({22, 1.00 + saut, 2.5});
    QCOMPARE(gardees.has_value(), part);
    if (!part) {
        return;
    }
    // From 12 s to 22 s: six readings at −10, −8, …, 0 s, the last the trigger itself.
    QCOMPARE(declenchement.instant_du_depart(), 22.0);
    QCOMPARE(gardees->size(), std::size_t(6));
    for (std::size_t i = 0; i < 6; ++i) {
        QCOMPARE((*gardees)[i].t, -10.0 + 2.0 * double(i));
    }
    QCOMPARE(gardees->front().valeur, 1.00 + bruit[6]);
    QCOMPARE(gardees->back().valeur, 1.00 + saut);
    QCOMPARE(gardees->back().tension, 2.5);
}

// A garbled value neither becomes the reference nor starts the run.
void TestDeclenchementSuivi::lecture_non_finie_ignoree() {
    DeclenchementSuivi declenchement(0.5);
    QVERIFY(!declenchement.recevoir({0, std::numeric_limits<double>::quiet_NaN(), 0}));
    QVERIFY(!declenchement.reference());
    QVERIFY(!declenchement.recevoir({1, 7.0, 2.5}));
    QVERIFY(!declenchement.recevoir({2, std::numeric_limits<double>::infinity(), 5}));
    const auto gardees = declenchement.recevoir({3, 6.4, 2.3});
    QVERIFY(gardees && gardees->size() == 2);
    QCOMPARE(gardees->front().t, -2.0);
}

QTEST_APPLESS_MAIN(TestDeclenchementSuivi)
#include "tst_declenchement_suivi.moc"
