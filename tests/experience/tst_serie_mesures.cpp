// One experiment's series: every change of its points clears the calibration line, the
// interpolations, the equivalence and the uncertainties, which describe the points as they were;
// results are kept while the points stay; saturated readings follow their point through a
// correction and come in with opened points.
#include "experience/serie_mesures.h"

#include <QTest>

#include <functional>

using namespace melvorin;

namespace {

// A series of three readings with a fitted line and an equivalence stored.
SerieMesures serie_avec_resultats() {
    SerieMesures serie;
    serie.ajouter({0.002, 0.25}, false);
    serie.ajouter({0.004, 0.5}, false);
    serie.ajouter({0.006, 2.0}, true);
    serie.stocker_regression({125.0, 0.99});
    serie.stocker_interpolation({0.375, 0.003});
    serie.stocker_equivalence(EquivalenceDerivee{10.0, 8.7, std::nullopt});
    ReglagesIncertitudes reglages;
    reglages.v_a = 10;
    serie.definir_reglages_incertitudes(reglages);
    serie.stocker_incertitudes(*calculer_bilan(experience_etalonnage, serie.donnees(),
                                               Echelle::du_calibre(Calibre::calibre_2), reglages,
                                               1));
    return serie;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(SerieMesures&)>)

class TestSerieMesures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chaque_changement_efface_les_resultats_data();
    void chaque_changement_efface_les_resultats();
    void resultats_gardes_sans_changement();
    void lectures_saturees_suivies();
    void correction_de_la_dilution();
};

void TestSerieMesures::chaque_changement_efface_les_resultats_data() {
    using Changement = std::function<void(SerieMesures&)>;
    QTest::addColumn<Changement>("changement");
    QTest::addColumn<std::size_t>("points_apres");
    QTest::newRow("ajout") << Changement([](SerieMesures& s) {
        s.ajouter({0.008, 1.0}, false);
    }) << std::size_t(4);
    QTest::newRow("suppression") << Changement([](SerieMesures& s) { s.supprimer(0); })
                                 << std::size_t(2);
    QTest::newRow("correction") << Changement([](SerieMesures& s) {
        s.modifier_abscisse(0, 0.001);
    }) << std::size_t(3);
    QTest::newRow("effacement") << Changement([](SerieMesures& s) { s.effacer(); })
                                << std::size_t(0);
    QTest::newRow("ouverture") << Changement([](SerieMesures& s) {
        s.remplacer({{1, 1}}, {});
    }) << std::size_t(1);
    QTest::newRow("annulation") << Changement([](SerieMesures& s) { QVERIFY(s.annuler()); })
                                << std::size_t(2);
}

void TestSerieMesures::chaque_changement_efface_les_resultats() {
    QFETCH(std::function<void(SerieMesures&)>, changement);
    QFETCH(std::size_t, points_apres);
    SerieMesures serie = serie_avec_resultats();
    changement(serie);
    QCOMPARE(serie.donnees().size(), points_apres);
    QVERIFY(!serie.modele_regression());
    QVERIFY(serie.interpolations().empty());
    QVERIFY(!serie.equivalence());
    QVERIFY(!serie.incertitudes());
    // The inputs typed for the uncertainties are no result: they stay.
    QCOMPARE(serie.reglages_incertitudes().v_a, 10.0);
}

// A redo is a change too; a refused undo or redo is none, and the results stay.
void TestSerieMesures::resultats_gardes_sans_changement() {
    SerieMesures serie = serie_avec_resultats();
    QVERIFY(!serie.retablir());
    QVERIFY(serie.modele_regression());
    QVERIFY(serie.equivalence());
    QVERIFY(serie.incertitudes());
    QCOMPARE(serie.modele_regression()->K, 125.0);
    // The same line fitted again keeps what was read on it; another line does not.
    serie.stocker_regression({125.0, 0.99});
    QCOMPARE(serie.interpolations().size(), std::size_t(1));
    serie.stocker_regression({126.0, 0.99});
    QVERIFY(serie.interpolations().empty());
    QVERIFY(serie.annuler());
    serie.stocker_regression({100.0, 0.5});
    QVERIFY(serie.retablir());
    QVERIFY(!serie.modele_regression());
    QCOMPARE(serie.donnees().size(), std::size_t(3));
}

void TestSerieMesures::lectures_saturees_suivies() {
    SerieMesures serie = serie_avec_resultats();
    QVERIFY(serie.lectures_saturees().contient({0.006, 2.0}));
    QVERIFY(!serie.lectures_saturees().contient({0.004, 0.5}));
    // Corrected to 0.02: still saturated; and again once the correction is undone.
    serie.modifier_abscisse(2, 0.02);
    QVERIFY(serie.lectures_saturees().contient({0.02, 2.0}));
    QCOMPARE(serie.points_pour(Analyse::equivalence).ecartees, std::size_t(1));
    // The calibration line keeps it.
    QCOMPARE(serie.points_pour(Analyse::droite_etalonnage).ecartees, std::size_t(0));
    QCOMPARE(serie.points_pour(Analyse::droite_etalonnage).points.size(), serie.donnees().size());
    QVERIFY(serie.annuler());
    QVERIFY(serie.lectures_saturees().contient(serie.donnees()[2]));
    // Opened points bring their saturated readings.
    serie.remplacer({{1, 3.0}, {2, 14.0}}, {{2, 14.0}});
    QCOMPARE(serie.points_pour(Analyse::equivalence).ecartees, std::size_t(1));
    QCOMPARE(serie.points_pour(Analyse::equivalence).points.size(), std::size_t(1));
}

// The analyses see σ·(V₀ + V)/V₀; the points stay as measured; results are cleared both ways.
void TestSerieMesures::correction_de_la_dilution() {
    SerieMesures serie;
    serie.ajouter({0, 4.0}, false);
    serie.ajouter({5, 2.0}, false);
    serie.stocker_equivalence(EquivalenceDerivee{3.0, 8.7, std::nullopt});
    serie.corriger_dilution(20.0);
    QVERIFY(!serie.equivalence());
    QCOMPARE(serie.points_pour(Analyse::equivalence).points[1].ordonnee, 2.5);
    QCOMPARE(serie.donnees()[1].ordonnee, 2.0);
    QCOMPARE(serie.points_pour(Analyse::droite_etalonnage).points[1].ordonnee, 2.0);
    serie.stocker_equivalence(EquivalenceDerivee{3.0, 8.7, std::nullopt});
    serie.corriger_dilution(std::nullopt);
    QVERIFY(!serie.equivalence());
    QCOMPARE(serie.points_pour(Analyse::equivalence).points[1].ordonnee, 2.0);
}

QTEST_APPLESS_MAIN(TestSerieMesures)
#include "tst_serie_mesures.moc"
