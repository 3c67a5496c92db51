// A series through its recovery file and back: the points bit for bit, the saturated readings,
// the calibre, the dilution correction and the uncertainties' inputs; the points come back as
// one change that Ctrl+Z undoes.
#include "experience/recuperation_serie.h"

#include <QTest>

#include <bit>

using namespace melvorin;

// Builds a series in memory, turns it into recovery text and parses that text back, then restores
// the state into a second, empty series and compares the two. No file is touched: the text passes
// straight from the writer to the reader. The first series stays alive as the reference for the
// points.
class TestRecuperationSerie : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aller_et_retour();
};

void TestRecuperationSerie::aller_et_retour() {
    SerieMesures serie;
    // 0.1 + 0.2 is the double just above 0.3, so text cut to 15 significant digits would read back
    // as 0.3 and fail the bit comparison.
    serie.ajouter({1.5, 0.1 + 0.2}, false);
    serie.ajouter({0.5, 1.0 / 3}, false);
    serie.ajouter({2.5, 20.0}, true);
    serie.choisir_calibre(Calibre::calibre_20);
    serie.corriger_dilution(20.0);
    ReglagesIncertitudes reglages;
    reglages.v_a = 10;
    reglages.reference = 0.1;
    reglages.tirages = 5000;
    serie.definir_reglages_incertitudes(reglages);

    const std::string texte =
        ecrire_recuperation(etat_de_serie(experience_dosage_conductimetrique, serie, 1765809120));
    const auto relu = lire_recuperation(texte);
    // Must come before std::get, which throws if the variant holds another alternative.
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& etat = std::get<EtatRecupere>(relu);
    QCOMPARE(etat.experience, std::string("dosage_conductimetrique"));

    SerieMesures reprise;
    restaurer_serie(reprise, etat);
    QCOMPARE(reprise.donnees().size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
        // Compared as integers because QCOMPARE on doubles is approximate and would let a lost
        // last bit through.
        QCOMPARE(std::bit_cast<std::uint64_t>(reprise.donnees()[i].abscisse),
                 std::bit_cast<std::uint64_t>(serie.donnees()[i].abscisse));
        QCOMPARE(std::bit_cast<std::uint64_t>(reprise.donnees()[i].ordonnee),
                 std::bit_cast<std::uint64_t>(serie.donnees()[i].ordonnee));
    }
    QVERIFY(reprise.lectures_saturees().contient({2.5, 20.0}));
    QVERIFY(!reprise.lectures_saturees().contient({1.5, 0.1 + 0.2}));
    QCOMPARE(reprise.calibre(), Calibre::calibre_20);
    QCOMPARE(reprise.volume_initial(), std::optional<double>(20.0));
    QCOMPARE(reprise.reglages_incertitudes().v_a, 10.0);
    QCOMPARE(reprise.reglages_incertitudes().reference, std::optional<double>(0.1));
    QCOMPARE(reprise.reglages_incertitudes().tirages, std::size_t(5000));
    // Never set above, so this checks that an untouched setting comes back false.
    QVERIFY(!reprise.reglages_incertitudes().sigma_inconnue);
    // One change: undone at once.
    QVERIFY(reprise.annuler());
    QVERIFY(reprise.donnees().empty());
}

QTEST_APPLESS_MAIN(TestRecuperationSerie)
#include "tst_recuperation_serie.moc"
