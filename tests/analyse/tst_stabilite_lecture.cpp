// A reading judged settled as titrators judge it, on signals whose settling time is computed by
// hand: an electrode's exponential approach, a steady drift, readings that swing within or beyond
// the band, a signal that never settles, and a reading that is no value.
#include "analyse/stabilite_lecture.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace melvorin;

Q_DECLARE_METATYPE(std::function<double(double)>)

namespace {

constexpr double periode_s = 0.5;

// The first time the signal, read every half second from the prompt's close, is judged
// `attendu`; none within 90 s.
std::optional<double> premier(CritereStabilite critere, const std::function<double(double)>& signal,
                              EtatStabilite attendu) {
    AttenteStabilite attente(critere, 0);
    for (int i = 0; i <= 180; ++i) {
        const double t = i * periode_s;
        if (attente.recevoir(t, signal(t)).etat == attendu) {
            return t;
        }
    }
    return std::nullopt;
}

} // namespace

class TestStabiliteLecture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moment_de_la_stabilite_data();
    void moment_de_la_stabilite();
    void derive_par_10_s();
    void lecture_sans_valeur();
};

// pH = 7 + 2·e^(−t/4): over the window [t − 5, t] it moves by 2·e^(−(t−5)/4)·(1 − e^(−5/4)),
// 0.020355 at t = 22 s and 0.017963 at 22.5 s: stable at 22.5 s. A steady reading is stable once
// the window of 5 s is covered (the minimum wait, 3 s, is within it). ± 0.004 around 1 mS/cm
// stays within 1 % of the reading, ± 0.006 does not; neither does a pH swinging by ± 0.05, which
// reaches the maximum wait at 60 s.
void TestStabiliteLecture::moment_de_la_stabilite_data() {
    QTest::addColumn<bool>("ph");
    QTest::addColumn<std::function<double(double)>>("signal");
    QTest::addColumn<double>("stable_a");   // −1: never
    QTest::addColumn<double>("depassee_a"); // −1: never
    QTest::newRow("électrode") << true << std::function<double(double)>([](double t) {
        return 7 + 2 * std::exp(-t / 4);
    }) << 22.5 << -1.0;
    QTest::newRow("stable d'emblée")
        << true << std::function<double(double)>([](double) { return 4.01; }) << 5.0 << -1.0;
    QTest::newRow("conductivité dans la bande")
        << false << std::function<double(double)>([](double t) {
               return 1 + (std::fmod(t, 1.0) < 0.5 ? 0.004 : -0.004);
           })
        << 5.0 << -1.0;
    QTest::newRow("conductivité hors de la bande")
        << false << std::function<double(double)>([](double t) {
               return 1 + (std::fmod(t, 1.0) < 0.5 ? 0.006 : -0.006);
           })
        << -1.0 << 60.0;
    QTest::newRow("jamais stable")
        << true << std::function<double(double)>([](double t) { return 7 + 0.05 * std::sin(t); })
        << -1.0 << 60.0;
}

void TestStabiliteLecture::moment_de_la_stabilite() {
    QFETCH(bool, ph);
    QFETCH(std::function<double(double)>, signal);
    QFETCH(double, stable_a);
    QFETCH(double, depassee_a);
    const CritereStabilite critere = ph ? critere_ph : critere_conductivite;
    const auto stable = premier(critere, signal, EtatStabilite::stable);
    QCOMPARE(stable.value_or(-1), stable_a);
    const auto depassee = premier(critere, signal, EtatStabilite::attente_depassee);
    QCOMPARE(depassee.value_or(-1), depassee_a);
}

// A drift of 0.001 pH a second is 0.01 pH per 10 s, the least-squares slope over the window.
void TestStabiliteLecture::derive_par_10_s() {
    AttenteStabilite attente(critere_ph, 0);
    JugementStabilite jugement{};
    for (int i = 0; i <= 20; ++i) {
        jugement = attente.recevoir(i * periode_s, 6 + 0.001 * i * periode_s);
    }
    QVERIFY(jugement.derive_par_10s);
    QVERIFY(std::abs(*jugement.derive_par_10s - 0.01) < 1e-12);
    QCOMPARE(jugement.etat, EtatStabilite::stable); // 0.005 pH over 5 s is within 0.02
    QCOMPARE(jugement.valeur, 6.01);
}

// A reading that is no value breaks the run: the window starts again after it.
void TestStabiliteLecture::lecture_sans_valeur() {
    AttenteStabilite attente(critere_ph, 0);
    for (int i = 0; i <= 12; ++i) {
        attente.recevoir(i * periode_s, 5.0);
    }
    QCOMPARE(attente.recevoir(6.5, 5.0).etat, EtatStabilite::stable);
    QCOMPARE(attente.recevoir(7.0, std::numeric_limits<double>::quiet_NaN()).etat,
             EtatStabilite::instable);
    QCOMPARE(attente.recevoir(7.5, 5.0).etat, EtatStabilite::en_attente);
    QCOMPARE(attente.recevoir(12.5, 5.0).etat, EtatStabilite::stable);
}

QTEST_APPLESS_MAIN(TestStabiliteLecture)
#include "tst_stabilite_lecture.moc"
