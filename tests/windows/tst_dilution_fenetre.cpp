// The dilution correction in the conductimetric window: V₀ asked from the plot's menu, the plot
// showing the corrected conductivities with its title saying so, the two lines working on them,
// the table and the points keeping the measured values, and back as measured.
#include "support/banc_fenetre.h"

#include <QCategoryAxis>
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

QString texte(const std::optional<std::string>& description) {
    return QString::fromStdString(description.value_or("(rien)"));
}

} // namespace

class TestDilutionFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corriger_puis_retirer();
    void annuler_la_correction();
    void volume_refuse();
};

void TestDilutionFenetre::corriger_puis_retirer() {
    Banc banc(experience_dosage_conductimetrique);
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
    const auto& equivalence =
        std::get<EquivalenceDeuxDroites>(*banc.fenetre->serie().equivalence());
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

// The correction is a change of its own in the history: Ctrl+Z takes it back and leaves the
// points; the box says the lines were fitted to corrected values; a saturated reading does not
// stretch the corrected plot's range.
void TestDilutionFenetre::annuler_la_correction() {
    Banc banc(experience_dosage_conductimetrique);
    const auto mesures = titrage_dilue();
    banc.enregistrer(mesures);
    {
        const RepondeurDialogue saisie = repondre_saisie(QStringLiteral("20"));
        QVERIFY(banc.choisir(QStringLiteral("Corriger la dilution…")));
    }
    QVERIFY(
        banc.entrees_du_menu().contains(QStringLiteral("Annuler la correction de la dilution")));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
        QVERIFY2(boite.boite().texte.contains(QStringLiteral(
                     "Calculé sur les valeurs corrigées de la dilution : σ × (V₀ + V) / V₀, avec "
                     "V₀ = 20 mL.")),
                 qPrintable(boite.boite().texte));
    }
    // A reading at the top of calibre 20 at 21 mL: drawn, but the range stays the values'.
    GrapheMesures* graphe = banc.fenetre->graphe();
    const double haut_avant = graphe->axe_y()->max();
    banc.fenetre->enregistrer_point({21, 20.0}, true);
    QVERIFY2(graphe->axe_y()->max() <= haut_avant, qPrintable(QString::number(haut_avant)));
    banc.taper(Qt::Key_Z, Qt::ControlModifier); // the saturated point goes

    banc.taper(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!banc.fenetre->serie().volume_initial());
    QVERIFY(memes_donnees(banc.fenetre->donnees(), mesures));
    QVERIFY(!graphe->chart()->title().contains(QStringLiteral("corrigée")));
    QCOMPARE(texte(banc.fenetre->serie().ce_que_retablir()),
             QStringLiteral("la correction de la dilution"));
    banc.taper(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(banc.fenetre->serie().volume_initial(), std::optional<double>(20));
    QVERIFY(graphe->chart()->title().contains(QStringLiteral("corrigée de la dilution")));

    QVERIFY(banc.choisir(QStringLiteral("Retirer la correction")));
    QCOMPARE(texte(banc.fenetre->serie().ce_qu_annuler()),
             QStringLiteral("le retrait de la correction de la dilution"));
    banc.taper(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(banc.fenetre->serie().volume_initial(), std::optional<double>(20));
    QVERIFY(memes_donnees(banc.fenetre->donnees(), mesures));
}

void TestDilutionFenetre::volume_refuse() {
    Banc banc(experience_dosage_conductimetrique);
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
