// The line of advice under a titration's plot, on points computed from the chemistry (20 mL of
// HCl 0.05 mol/L titrated by NaOH 0.1 mol/L: V_E = 10 mL) and on a conductimetric V whose lines
// cross at 10 mL by hand.
#include "analyse/chimie.h"
#include "experience/conseil_titrage.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

class TestConseilTitrage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titrage_ph_avant_le_saut();
    void titrage_ph_apres_le_saut();
    void titrage_conductimetrique();
    void etalonnage_sans_conseil();
};

namespace {

const test::Titrage hcl{0.05, 20, 0, 0.1, -1};

SerieMesures serie_ph(std::initializer_list<double> volumes) {
    SerieMesures serie;
    for (const double v : volumes) {
        serie.ajouter({v, test::ph(hcl, v)}, false);
    }
    return serie;
}

} // namespace

// Two points: no estimate yet, the first step. Six points, 0 to 5 mL: Gran's fit is exact on a
// strong acid, so u is the form's term alone, 0.014 × 10/√3 = 0.081 mL, written 0.09 to one
// digit, and V_E 10.00. The pH at 3, 4 and 5 mL (1.517, 1.602, 1.699) predicts a slope of
// 0.097²/0.085 = 0.111 pH/mL: 0.4 pH would take 3.6 mL, 3/5 of the 5 mL left is 3, and 2 mL is
// the most.
void TestConseilTitrage::titrage_ph_avant_le_saut() {
    QCOMPARE(QString::fromStdString(conseil_titrage(experience_dosage_ph, serie_ph({0, 1}))),
             QStringLiteral("Prochain ajout conseillé : 1 mL   ·   V_E estimé : pas encore "
                            "(4 points après le début)"));
    QCOMPARE(
        QString::fromStdString(conseil_titrage(experience_dosage_ph, serie_ph({0, 1, 2, 3, 4, 5}))),
        QStringLiteral("Prochain ajout conseillé : 2 mL   ·   V_E estimé : 10,00 ± 0,09 mL "
                       "(fonction de Gran)"));
}

// Past the jump V_E comes from the derivative, between 9.9 and 10.2 mL where the pH leaps.
void TestConseilTitrage::titrage_ph_apres_le_saut() {
    const QString ligne = QString::fromStdString(
        conseil_titrage(experience_dosage_ph, serie_ph({8, 9, 9.6, 9.9, 10.2, 10.5, 11})));
    QVERIFY2(ligne.contains(QStringLiteral("(dérivée)")), qPrintable(ligne));
    const qsizetype debut = ligne.indexOf(QStringLiteral("V_E estimé : ")) + 13;
    const double v_e = ligne.mid(debut, 5).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    QVERIFY2(v_e >= 9.9 && v_e <= 10.2, qPrintable(ligne));
}

// σ = 4 − 0.3·V before 10 mL, 1 + 0.5·(V − 10) after: up to 8 mL one line, no break; up to 12 mL
// the lines cross at 10.00 mL, two points after it, three to go; even steps of at most V_E/5.
void TestConseilTitrage::titrage_conductimetrique() {
    SerieMesures serie;
    for (int v = 0; v <= 8; ++v) {
        serie.ajouter({double(v), 4 - 0.3 * v}, false);
    }
    QCOMPARE(
        QString::fromStdString(conseil_titrage(experience_dosage_conductimetrique, serie)),
        QStringLiteral("Prochain ajout conseillé : 1 mL   ·   V_E estimé : pas encore (rupture "
                       "de pente non atteinte)"));
    for (int v = 9; v <= 12; ++v) {
        serie.ajouter({double(v), v < 10 ? 4 - 0.3 * v : 1 + 0.5 * (v - 10)}, false);
    }
    QCOMPARE(QString::fromStdString(conseil_titrage(experience_dosage_conductimetrique, serie)),
             QStringLiteral("Prochain ajout conseillé : 1 mL   ·   V_E estimé : 10,00 mL (deux "
                            "droites)   ·   encore 3 points après l'équivalence"));
}

void TestConseilTitrage::etalonnage_sans_conseil() {
    SerieMesures serie;
    serie.ajouter({1, 0.2}, false);
    QVERIFY(conseil_titrage(experience_etalonnage, serie).empty());
    QVERIFY(!conseil_possible(experience_etalonnage));
}

QTEST_APPLESS_MAIN(TestConseilTitrage)
#include "tst_conseil_titrage.moc"
