// A run's title made writable in Windows-1252 for the modelling program: what the page holds kept
// byte for byte, the characters it lacks written as a chemist would type them without them, and
// the character named when nothing near exists.
#include "fichiers/approche_windows_1252.h"

#include <QTest>

using namespace melvorin;

class TestApprocheWindows1252 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void approches_data();
    void approches();
    void sans_equivalent();
};

void TestApprocheWindows1252::approches_data() {
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("approche");
    QTest::newRow("le page les a") << "Hydrolyse à 25 °C — « test » 50 € ½ ×"
                                   << "Hydrolyse à 25 °C — « test » 50 € ½ ×";
    QTest::newRow("indices") << "Dégagement de CO₂ ; H₃O⁺ et HO⁻"
                             << "Dégagement de CO2 ; H3O+ et HO-";
    QTest::newRow("exposants") << "k en L·mol⁻¹·s⁻¹, 10⁴, m² et cm³"
                               << "k en L·mol-1·s-1, 104, m2 et cm3";
    QTest::newRow("moins et infini") << "σ∞ − σ₀ ≤ 2"
                                     << "sinf - s0 <= 2";
    QTest::newRow("grec") << "Δt, λ, µ, μ, π, Ω"
                          << "Dt, l, µ, µ, p, O";
    QTest::newRow("Europe centrale") << "Łódź, Dvořák, Őry"
                                     << "Lódz, Dvorák, Ory"; // ó and á are in the page
}

void TestApprocheWindows1252::approches() {
    QFETCH(QString, titre);
    QFETCH(QString, approche);
    const auto resultat = approcher_windows_1252(titre.toStdString());
    QVERIFY(std::holds_alternative<std::string>(resultat));
    QCOMPARE(QString::fromStdString(std::get<std::string>(resultat)), approche);
}

void TestApprocheWindows1252::sans_equivalent() {
    const auto resultat = approcher_windows_1252("Cinétique ☺ en classe");
    QVERIFY(std::holds_alternative<CaractereSansEquivalent>(resultat));
    QCOMPARE(std::get<CaractereSansEquivalent>(resultat).caractere, std::string("☺"));
    const auto chinois = approcher_windows_1252("反应");
    QCOMPARE(std::get<CaractereSansEquivalent>(chinois).caractere, std::string("反"));
}

QTEST_APPLESS_MAIN(TestApprocheWindows1252)
#include "tst_approche_windows_1252.moc"
