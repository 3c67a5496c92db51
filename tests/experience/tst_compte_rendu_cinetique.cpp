// The kinetics report as text: the run's settings, both laws with their uncertainties and
// residuals, the draws, the half time read, the comparison, the table, decimal commas throughout;
// on results written by hand.
#include "experience/compte_rendu_cinetique.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

namespace {

// Hydrolysis followed at 20 mS/cm: y₀ = 0.2, y∞ = 3.0 mS/cm, k = 0.00125 s⁻¹
// (t½ = ln 2 / k = 554.5 s).
AjustementCinetique premier_ordre() {
    AjustementCinetique ajustement{};
    ajustement.loi = LoiCinetique::premier_ordre;
    ajustement.y0 = 0.2;
    ajustement.y_infini = 3.0;
    ajustement.k = 0.00125;
    ajustement.u_k = 0.00002;
    ajustement.t_demi = std::log(2.0) / 0.00125;
    ajustement.u_t_demi = 9;
    ajustement.u_y_infini = 0.01;
    ajustement.chi2_reduit = 0.95;
    ajustement.n = 3;
    ajustement.residus = {{0, 0.001}, {30, -0.002}, {60, 0.0005}};
    return ajustement;
}

const std::vector<std::string>* lignes_de(const ContenuCompteRendu& contenu,
                                          const std::string& titre) {
    for (const ResultatCompteRendu& resultat : contenu.resultats) {
        if (resultat.titre == titre) {
            return &resultat.lignes;
        }
    }
    return nullptr;
}

} // namespace

class TestCompteRenduCinetique : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reglages_lois_et_tableau();
    void sans_ajustement_ni_second_ordre();
};

void TestCompteRenduCinetique::reglages_lois_et_tableau() {
    SerieMesures serie;
    serie.choisir_calibre(Calibre::calibre_20);
    serie.remplacer({{-10, 0.2}, {0, 0.2}, {30, 0.3}, {60, 20.0}}, {{60, 20.0}});
    ReglagesCompteRenduSuivi reglages{"Hydrolyse du chlorure de tertiobutyle",
                                      GrandeurSuivie::conductivite_20,
                                      2.5,
                                      900.0,
                                      0.05,
                                      {}};
    LoisAjustees lois;
    lois.points = {{0, 0.2}, {30, 0.3}};
    lois.ordre_1 = premier_ordre();
    lois.refus_ordre_2 = "trop peu";
    lois.lue = DemiReactionLue{1.6, 554.25};
    lois.tirages = ResultatMonteCarlo{};
    lois.debut_s = 0;
    lois.fin_s = 30;
    lois.mesures = 4;
    lois.tirages->acceptes = 1000;
    lois.tirages->ecart_type = 0.000021;
    AjustementCinetique second = premier_ordre();
    second.loi = LoiCinetique::second_ordre;
    lois.ordre_2 = second;
    lois.phrase = "La loi d'ordre 1 décrit mieux les mesures.";
    const ContenuCompteRendu contenu =
        contenu_compte_rendu_cinetique(serie, reglages, lois, {16, 12, 2026, 9, 5});

    QCOMPARE(contenu.titre, std::string("Suivi temporel — Hydrolyse du chlorure de tertiobutyle"));
    QCOMPARE(contenu.date, std::string("16/12/2026 à 09:05"));
    QCOMPARE(contenu.entete_abscisse, std::string("Temps (s)"));
    QCOMPARE(contenu.entete_ordonnee, std::string("Conductivité (mS/cm)"));
    QCOMPARE(contenu.lignes.size(), std::size_t(4));
    QCOMPARE(contenu.lignes[0].abscisse, std::string("-10"));
    QCOMPARE(contenu.lignes[3].ordonnee, std::string("20 *")); // the saturated reading marked

    QCOMPARE(contenu.resultats.front().titre, std::string("Réglages du suivi"));
    const auto* reglages_ecrits = lignes_de(contenu, "Réglages du suivi");
    QCOMPARE(*reglages_ecrits,
             (std::vector<std::string>{
                 "Grandeur suivie : Conductivité, calibre 20 mS/cm",
                 "Période : une mesure toutes les 2,5 s",
                 "Durée prévue : 15 min",
                 "Départ : automatique, t = 0 à la première mesure qui s'écarte de plus de 0,05 "
                 "mS/cm de la première ; les mesures des 10 s d'avant sont aux temps négatifs",
                 "Mesures : 4",
                 // The fit's window, as the laws' χ² count their readings.
                 "Ajustement de t = 0,0 s à 30,0 s (2 mesures sur 4)",
             }));
    const auto* ordre_1 = lignes_de(contenu, "Loi d'ordre 1");
    QVERIFY(ordre_1);
    QCOMPARE((*ordre_1)[1], std::string("Ordre 1 : y = y∞ + (y₀ − y∞)·e^(−k·t)"));
    QVERIFY2((*ordre_1)[2].starts_with("k = 0,00125"), (*ordre_1)[2].c_str());
    QVERIFY(std::find_if(ordre_1->begin(), ordre_1->end(), [](const std::string& ligne) {
                return ligne.starts_with("Par Monte-Carlo (1000 tirages) : k = 0,00125");
            }) != ordre_1->end());
    QCOMPARE(ordre_1->back(), std::string("t½ lu sur la courbe : 554,25 s (y½ = 1,6 mS/cm)"));
    QVERIFY(lignes_de(contenu, "Loi d'ordre 2"));
    QCOMPARE(*lignes_de(contenu, "Comparaison des lois"),
             std::vector<std::string>{"La loi d'ordre 1 décrit mieux les mesures."});
    // Each law's residuals, named for the figure's caption.
    const ResultatCompteRendu& loi = contenu.resultats[1];
    QCOMPARE(loi.residus.size(), std::size_t(3));
    QVERIFY(loi.legende_residus.has_value());
    QCOMPARE(loi.legende_residus->residu, std::string("de l'ordre 1"));
    QCOMPARE(loi.legende_residus->unite, std::string("mS/cm"));
    QCOMPARE(loi.legende_residus->abscisse, std::string("t (s)"));
    // The saturated reading explained after the laws.
    QVERIFY(contenu.resultats.size() == 5);
}

// Before any fit: the settings alone; a manual start, a run until stopped, the pH.
void TestCompteRenduCinetique::sans_ajustement_ni_second_ordre() {
    SerieMesures serie;
    serie.remplacer({{0, 7.0}, {60, 6.5}}, {});
    const ReglagesCompteRenduSuivi reglages{"",           GrandeurSuivie::ph, 60,
                                            std::nullopt, std::nullopt,       {}};
    ContenuCompteRendu contenu =
        contenu_compte_rendu_cinetique(serie, reglages, std::nullopt, {1, 2, 2027, 14, 30});
    QCOMPARE(contenu.titre, std::string("Suivi temporel"));
    QCOMPARE(contenu.resultats.size(), std::size_t(1));
    QCOMPARE(contenu.resultats[0].lignes[2], std::string("Durée prévue : jusqu'à l'arrêt"));
    QCOMPARE(contenu.resultats[0].lignes[3], std::string("Départ : t = 0 au moment du mélange"));

    LoisAjustees lois;
    lois.ordre_1 = premier_ordre();
    lois.refus_ordre_2 = "Trop peu de mesures.";
    contenu = contenu_compte_rendu_cinetique(serie, reglages, lois, {1, 2, 2027, 14, 30});
    QCOMPARE(*lignes_de(contenu, "Loi d'ordre 2"),
             std::vector<std::string>{"Trop peu de mesures."});
    QVERIFY(!lignes_de(contenu, "Comparaison des lois"));
}

QTEST_APPLESS_MAIN(TestCompteRenduCinetique)
#include "tst_compte_rendu_cinetique.moc"
