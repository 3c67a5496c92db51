// The dilution correction in the conductimetric window: V₀ asked from the plot's menu, the plot
// showing the corrected conductivities with its title saying so, the two lines working on them,
// the table and the points keeping the measured values, and back as measured.
#include "support/banc_fenetre.h"

#include <QChart>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// 10 mL of hydrochloric acid at 0.1 mol/L and 10 mL of water, NaOH at 0.1 mol/L: V₀ = 20 mL,
// V_E = 10 mL, a strong dilution.
std::vector<PointMesure> titrage_dilue() {
    const Titrage titrage{0.1, 10, 10, 0.1, -1};
    return releves(
        volumes(10, 20, 1.0, 0.2, 1.0), [&](double v) { return conductivite(titrage, v); }, 0,
        0.005, 4);
}

} // namespace

class TestDilutionFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corriger_puis_retirer();
    void volume_refuse();
};

void TestDilutionFenetre::corriger_puis_retirer() {
    Banc banc(Variante::conduct);
    const auto mesures = titrage_dilue();
    banc.enregistrer(mesures);
    {
        const RepondeurDialogue saisie = repondre_saisie(QStringLiteral("20"));
        QVERIFY(banc.choisir(QStringLiteral("Corriger la dilution…")));
        QVERIFY(saisie.vu());
    }
    GrapheMesures* graphe = banc.fenetre->graphe();
    QVERIFY(graphe->chart()->title().contains(QStringLiteral("corrigée de la dilution")));
    // The last point drawn at σ·(20 + 20)/20, twice its reading; the table keeps the reading.
    QCOMPARE(graphe->points_traces().back().y(), mesures.back().ordonnee * 2);
    QVERIFY(memes_donnees(banc.fenetre->donnees(), mesures));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    }
    const auto& equivalence = std::get<EquivalenceDeuxDroites>(*banc.fenetre->serie().equivalence());
    QVERIFY2(std::abs(equivalence.v_e - 10) <= 0.1, qPrintable(QString::number(equivalence.v_e)));

    // Removed: as measured, the equivalence found on the corrected values cleared.
    QVERIFY(banc.choisir(QStringLiteral("Retirer la correction")));
    QVERIFY(!graphe->chart()->title().contains(QStringLiteral("corrigée")));
    QCOMPARE(graphe->points_traces().back().y(), mesures.back().ordonnee);
    QVERIFY(!banc.fenetre->serie().equivalence());
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    }
    const double brut = std::get<EquivalenceDeuxDroites>(*banc.fenetre->serie().equivalence()).v_e;
    QVERIFY2(std::abs(brut - 10) > 0.1, qPrintable(QString::number(brut)));
}

void TestDilutionFenetre::volume_refuse() {
    Banc banc(Variante::conduct);
    banc.enregistrer(titrage_dilue());
    RepondeurBoite boite;
    const RepondeurDialogue saisie = repondre_saisie(QStringLiteral("-5"));
    QVERIFY(banc.choisir(QStringLiteral("Corriger la dilution…")));
    QCOMPARE(boite.boite().texte,
             QStringLiteral("V₀ doit être un volume strictement positif, en mL."));
    QVERIFY(!banc.fenetre->serie().volume_initial());
}

QTEST_MAIN(TestDilutionFenetre)
#include "tst_dilution_fenetre.moc"
