// The measurement practical without its window: what its state allows, an analysis stored or
// refused in its own words, the class's files as they are read one by one, the window counted or
// not in the class's statistics, and a session that gives back what the practical showed.
#include "experience/menu_mesures.h"
#include "experience/pratique_mesures.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace melvorin;

namespace {

// A conductimetric titration on two exact lines, by hand: σ = 1 − 0.05 V before, 0.5 + 0.1 (V −
// 10) after; they cross at V_E = 10 mL, σ = 0.5 mS/cm.
std::vector<PointMesure> deux_droites() {
    std::vector<PointMesure> points;
    for (const double v : {0.0, 2.0, 4.0, 6.0, 8.0}) {
        points.push_back({v, 1 - 0.05 * v});
    }
    for (const double v : {12.0, 14.0, 16.0, 18.0, 20.0}) {
        points.push_back({v, 0.5 + 0.1 * (v - 10)});
    }
    return points;
}

PratiqueMesures titrage_conductimetrique() {
    PratiqueMesures pratique(experience_dosage_conductimetrique);
    pratique.serie().remplacer(deux_droites(), {});
    return pratique;
}

} // namespace

class TestPratiqueMesures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ce_que_l_etat_permet();
    void equivalence_stockee_ou_refusee();
    void fichiers_de_la_classe();
    void fenetre_comptee_ou_non();
    void seance_rendue_telle_quelle();
    void menu_de_chaque_experience_data();
    void menu_de_chaque_experience();
};

void TestPratiqueMesures::ce_que_l_etat_permet() {
    PratiqueMesures pratique = titrage_conductimetrique();
    QVERIFY(!pratique.permet(ActionMesures::effacer_equivalence));
    QVERIFY(!pratique.permet(ActionMesures::retirer_correction));
    QVERIFY(!pratique.permet(ActionMesures::voir_la_classe));
    QVERIFY(std::holds_alternative<AnalyseFaite>(pratique.rechercher_equivalence()));
    QVERIFY(pratique.permet(ActionMesures::effacer_equivalence));
    pratique.serie().corriger_dilution(100);
    QVERIFY(pratique.permet(ActionMesures::retirer_correction));
    // A new point clears the result it described.
    pratique.serie().ajouter({22, 1.7}, false);
    QVERIFY(!pratique.permet(ActionMesures::effacer_equivalence));
    pratique.comparer("/classe/b2.csv", "b2.csv", std::string("pas un fichier de points"));
    QVERIFY(pratique.permet(ActionMesures::voir_la_classe));
}

void TestPratiqueMesures::equivalence_stockee_ou_refusee() {
    PratiqueMesures pratique = titrage_conductimetrique();
    const IssueAnalyse issue = pratique.rechercher_equivalence();
    QVERIFY(std::holds_alternative<AnalyseFaite>(issue));
    const auto* trouvee = std::get_if<EquivalenceDeuxDroites>(&*pratique.serie().equivalence());
    QVERIFY(trouvee);
    QVERIFY(std::abs(trouvee->v_e - 10) < 1e-9);
    QVERIFY(pratique.scene().equivalence.has_value());
    // Two points give no two lines: refused, nothing stored, and the saturated reading left out
    // said below the reason.
    PratiqueMesures court(experience_dosage_conductimetrique);
    court.serie().remplacer({{0, 1}, {5, 0.75}, {10, 2.0}}, {{10, 2.0}});
    const IssueAnalyse refus = court.rechercher_equivalence();
    const auto* refusee = std::get_if<AnalyseRefusee>(&refus);
    QVERIFY(refusee);
    QVERIFY(refusee->raison.ends_with("\n\n" + texte_mesures_ecartees(1)));
    QVERIFY(!court.serie().equivalence());
}

// A file read again keeps its place and takes its new points; one that now fails leaves the
// series for the list of files not read, and back again when it reads.
void TestPratiqueMesures::fichiers_de_la_classe() {
    PratiqueMesures pratique = titrage_conductimetrique();
    pratique.comparer("/classe/b1.csv", "b1.csv", std::vector<PointMesure>{{0, 1}});
    pratique.comparer("/classe/b2.csv", "b2.csv", std::vector<PointMesure>{{0, 2}});
    pratique.comparer("/classe/b1.csv", "b1.csv", std::vector<PointMesure>{{0, 3}});
    QCOMPARE(pratique.autres_series().size(), std::size_t(2));
    QCOMPARE(pratique.autres_series()[0].nom, std::string("b1.csv"));
    QCOMPARE(pratique.autres_series()[0].points[0].ordonnee, 3.0);
    pratique.comparer("/classe/b1.csv", "b1.csv", std::string("en-tête inconnu"));
    QCOMPARE(pratique.autres_series().size(), std::size_t(1));
    QCOMPARE(pratique.fichiers_illisibles().size(), std::size_t(1));
    QCOMPARE(pratique.tableau_classe(false).non_lus.front(),
             (std::pair<std::string, std::string>("b1.csv", "en-tête inconnu")));
    pratique.comparer("/classe/b1.csv", "b1.csv", std::vector<PointMesure>{{0, 4}});
    QVERIFY(pratique.fichiers_illisibles().empty());
    QCOMPARE(pratique.scene().autres.size(), std::size_t(2));
    // They never enter the practical's own points.
    QCOMPARE(pratique.serie().donnees().size(), std::size_t(10));
    pratique.effacer_autres_series();
    QVERIFY(!pratique.permet(ActionMesures::voir_la_classe));
}

// Twelve pairs' files on the teacher's window without points give N = 12, not 13; a pair's
// window with points counts itself; the teacher's choice is kept only when it differs.
void TestPratiqueMesures::fenetre_comptee_ou_non() {
    PratiqueMesures professeur(experience_dosage_conductimetrique);
    QVERIFY(!professeur.fenetre_comptee());
    QVERIFY(!professeur.tableau_classe(false).fenetre_comptee);
    PratiqueMesures binome = titrage_conductimetrique();
    QVERIFY(binome.fenetre_comptee());
    binome.compter_fenetre(true);
    const auto choix_note = [](const PratiqueMesures& pratique) {
        const auto affichages = pratique.etat_seance(0).affichages;
        return std::any_of(affichages.begin(), affichages.end(),
                           [](const Affichage& a) { return a.nom == "fenetre_comptee"; });
    };
    QVERIFY(!choix_note(binome));
    binome.compter_fenetre(false);
    QVERIFY(!binome.fenetre_comptee());
    QVERIFY(choix_note(binome));
    QVERIFY(!binome.tableau_classe(false).fenetre_comptee);
}

// What the practical showed beside its points comes back from its session: the derivative, the
// class's files read and not read, and the teacher's choice.
void TestPratiqueMesures::seance_rendue_telle_quelle() {
    PratiqueMesures avant(experience_dosage_ph);
    avant.serie().remplacer({{0, 3}, {5, 4}, {10, 9}, {15, 11}}, {});
    avant.afficher_derivee(true);
    avant.comparer("/classe/b1.csv", "b1.csv", std::vector<PointMesure>{{0, 3.1}});
    avant.comparer("/classe/b2.csv", "b2.csv", std::string("vide"));
    avant.compter_fenetre(false);
    const EtatRecupere etat = avant.etat_seance(1'700'000'000);

    PratiqueMesures apres(experience_dosage_ph);
    apres.montrer(restaurer_seance(experience_dosage_ph, apres.serie(), etat));
    QVERIFY(apres.derivee_visible());
    QCOMPARE(apres.serie().donnees().size(), std::size_t(4));
    QCOMPARE(apres.autres_series().size(), std::size_t(1));
    QCOMPARE(apres.autres_series()[0].points[0].ordonnee, 3.1);
    QCOMPARE(apres.fichiers_illisibles()[0].raison, std::string("vide"));
    QVERIFY(!apres.fenetre_comptee());
    QVERIFY(apres.scene().derivee_visible);
}

// The menu keeps one shape per experiment: what never applies is absent, what does not apply now
// is disabled. Counted by hand from each window's groups.
void TestPratiqueMesures::menu_de_chaque_experience_data() {
    QTest::addColumn<int>("experience");
    QTest::addColumn<int>("entrees");
    QTest::addColumn<bool>("equivalence");
    QTest::addColumn<bool>("derivee");
    // point 2 + history 2 + reading 4 (settled reading, criterion, the chain's calibration and
    // its removal) + incertitudes 1 + files 14 (the class's folder: drop, follow, choose) + view 1.
    QTest::newRow("étalonnage") << 0 << 24 << false << false;
    // + the advice + equivalence 2 (search, clear) + dilution 2.
    QTest::newRow("conductimétrie") << 1 << 29 << true << false;
    // + the advice + equivalence 3 (search, tangents, clear) + the derivative.
    QTest::newRow("pH") << 2 << 29 << true << true;
}

void TestPratiqueMesures::menu_de_chaque_experience() {
    QFETCH(int, experience);
    QFETCH(int, entrees);
    QFETCH(bool, equivalence);
    QFETCH(bool, derivee);
    PratiqueMesures pratique(*experiences[std::size_t(experience)]);
    pratique.serie().remplacer({{0, 3}, {10, 9}}, {});
    const auto menu = menu_mesures(pratique, 1);
    const auto trouver = [&](CommandeMesures commande) {
        return std::find_if(menu.begin(), menu.end(),
                            [&](const EntreeMenu& e) { return e.commande == commande; });
    };
    QCOMPARE(std::count_if(menu.begin(), menu.end(),
                           [](const EntreeMenu& e) { return e.commande.has_value(); }),
             entrees);
    QCOMPARE(trouver(CommandeMesures::supprimer_point)->texte,
             std::string("Supprimer ce point (10 ; 9)"));
    QVERIFY(trouver(CommandeMesures::supprimer_point)->active);
    QCOMPARE(trouver(CommandeMesures::rechercher_equivalence) != menu.end(), equivalence);
    QCOMPARE(trouver(CommandeMesures::afficher_derivee) != menu.end(), derivee);
    if (equivalence) {
        QVERIFY(!trouver(CommandeMesures::effacer_equivalence)->active);
    }
    QVERIFY(!trouver(CommandeMesures::resultats_classe)->active);
    QCOMPARE(trouver(CommandeMesures::annuler)->touches, std::string("Ctrl+Z"));
    // Beside the points, the point's entries are there but disabled.
    QVERIFY(!menu_mesures(pratique, std::nullopt).front().active);
}

QTEST_APPLESS_MAIN(TestPratiqueMesures)
#include "tst_pratique_mesures.moc"
