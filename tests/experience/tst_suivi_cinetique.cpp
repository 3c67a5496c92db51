// The kinetics practical as a model, without a window: what each state allows, the transitions
// of a run and what each keeps or resets, the settings locked while they matter, the fit's
// window and the retained law's results, and the run kept in its files; on runs computed from the
// rate laws, read as the board reads them (a millivolt).
#include "experience/suivi_cinetique.h"

#include "fichiers/recuperation.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <random>

using namespace melvorin;

namespace {

// The board's reply: three decimals of a volt.
double au_millivolt(double tension) {
    return std::round(tension * 1000) / 1000;
}

// V(t) = 4 − 3.5·e^(−t/60) V: a first-order rise, k = 1/60 s⁻¹, t½ = 41.59 s.
double premier_ordre_v(double t) {
    return au_millivolt(4.0 - 3.5 * std::exp(-t / 60));
}
// V(t) = 1 + 3/(1 + t/40) V: second order with equal concentrations, k′ = 1/40 s⁻¹, t½ = 40 s.
double second_ordre_v(double t) {
    return au_millivolt(1.0 + 3.0 / (1.0 + t / 40));
}

// A run of the voltage, started by hand, read at `periode` s until `fin` s, then stopped.
SuiviCinetique suivi_de(const std::function<double(double)>& tension, double periode, double fin) {
    SuiviCinetique suivi;
    ReglagesSuiviCinetique reglages;
    reglages.grandeur = GrandeurSuivie::tension;
    reglages.periode_s = periode;
    suivi.regler(reglages);
    suivi.demarrer(1'765'800'000'000);
    for (double t = periode; t <= fin + 1e-9; t += periode) {
        suivi.recevoir(t, tension(t));
    }
    suivi.fin_du_travailleur(false);
    return suivi;
}

// A run's steps as a short script: "D" start, "L" a reading (its time the step's index in s, a
// voltage of 1 V, or 2 V from the fourth on), "A" the user's stop, "F" the worker's end, "E" its
// end on a failure, "R" resume, "P" points opened from a file.
void jouer(SuiviCinetique& suivi, const QString& script) {
    double t = 0;
    for (const QChar pas : script) {
        switch (pas.toLatin1()) {
        case 'D':
            suivi.demarrer(1'765'800'000'000);
            break;
        case 'L':
            t += 1;
            suivi.recevoir(t, t >= 4 ? 2.0 : 1.0);
            break;
        case 'A':
            // The user's stop goes to the worker; the model learns of it by the worker's end.
            break;
        case 'F':
            suivi.fin_du_travailleur(false);
            break;
        case 'E':
            suivi.fin_du_travailleur(true);
            break;
        case 'R':
            suivi.reprendre();
            break;
        case 'P':
            suivi.remplacer_points(GrandeurSuivie::tension, {{0, 1}, {1, 2}});
            break;
        default:
            QFAIL("unknown step");
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(EtatSuivi)

class TestSuiviCinetique : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void transitions_data();
    void transitions();
    void actions_permises_data();
    void actions_permises();
    void reglages_verrouilles();
    void nouveau_suivi_remet_la_fenetre();
    void depart_automatique_et_temps();
    void loi_retenue_et_demi_reaction_data();
    void loi_retenue_et_demi_reaction();
    void fenetre_ajustee_ecrite();
    void demi_reaction_hors_de_la_fenetre();
    void valeurs_impossibles_et_mesure_ecartee();
    void seance_et_recuperation_data();
    void seance_et_recuperation();
};

// Each script ends in a state, with its readings, a clock to go on with or not.
void TestSuiviCinetique::transitions_data() {
    QTest::addColumn<bool>("depart_auto");
    QTest::addColumn<double>("duree_min");
    QTest::addColumn<QString>("script");
    QTest::addColumn<EtatSuivi>("etat");
    QTest::addColumn<int>("mesures");
    QTest::addColumn<bool>("reprise_possible");
    QTest::newRow("jamais démarré") << false << 0.0 << "" << EtatSuivi::non_demarre << 0 << false;
    QTest::newRow("démarré à la main")
        << false << 0.0 << "DLL" << EtatSuivi::en_cours << 2 << false;
    QTest::newRow("arrêté par l'élève")
        << false << 0.0 << "DLLAF" << EtatSuivi::arrete << 2 << true;
    QTest::newRow("durée atteinte") << false << 0.05 << "DLLLF" << EtatSuivi::termine << 3 << true;
    QTest::newRow("carte débranchée")
        << false << 0.0 << "DLLE" << EtatSuivi::interrompu << 2 << true;
    QTest::newRow("repris après l'arrêt")
        << false << 0.0 << "DLLAFRL" << EtatSuivi::en_cours << 3 << false;
    QTest::newRow("repris après la panne")
        << false << 0.0 << "DLEEL" << EtatSuivi::interrompu << 1 << true; // a second end: no-op
    QTest::newRow("un nouveau suivi efface")
        << false << 0.0 << "DLLAFDL" << EtatSuivi::en_cours << 1 << false;
    // Armed: the first reading is the reference (1 V), the fourth departs by 1 V.
    QTest::newRow("armé, en attente") << true << 0.0 << "DLL" << EtatSuivi::arme << 0 << false;
    QTest::newRow("armé puis parti") << true << 0.0 << "DLLLL" << EtatSuivi::en_cours << 4 << false;
    QTest::newRow("armé, arrêté avant le départ")
        << true << 0.0 << "DLLAF" << EtatSuivi::non_demarre << 0 << false;
    QTest::newRow("des points ouverts")
        << false << 0.0 << "DLLAFP" << EtatSuivi::non_demarre << 2 << false;
}

void TestSuiviCinetique::transitions() {
    QFETCH(bool, depart_auto);
    QFETCH(double, duree_min);
    QFETCH(QString, script);
    QFETCH(EtatSuivi, etat);
    QFETCH(int, mesures);
    QFETCH(bool, reprise_possible);
    SuiviCinetique suivi;
    ReglagesSuiviCinetique reglages;
    reglages.grandeur = GrandeurSuivie::tension;
    reglages.depart_automatique = depart_auto;
    reglages.seuil_depart = 0.5;
    if (duree_min > 0) {
        reglages.duree_min = duree_min; // 3 s
    }
    QVERIFY(suivi.regler(reglages));
    jouer(suivi, script);
    QCOMPARE(suivi.etat(), etat);
    QCOMPARE(int(suivi.serie().donnees().size()), mesures);
    QCOMPARE(suivi.permet(ActionSuivi::reprendre), reprise_possible);
}

// What each state allows: nothing that the run depends on while it goes.
void TestSuiviCinetique::actions_permises_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("demarrer");
    QTest::addColumn<bool>("arreter");
    QTest::addColumn<bool>("regler");
    QTest::addColumn<bool>("changer_grandeur");
    QTest::addColumn<bool>("modifier_points");
    QTest::addColumn<bool>("ajuster");
    QTest::newRow("vide") << "" << true << false << true << true << true << false;
    QTest::newRow("en cours") << "DLL" << false << true << false << false << false << true;
    QTest::newRow("arrêté, avec ses mesures")
        << "DLLAF" << true << false << true << false << true << true;
    QTest::newRow("interrompu") << "DLE" << true << false << true << false << true << true;
    QTest::newRow("points ouverts") << "P" << true << false << true << false << true << true;
}

void TestSuiviCinetique::actions_permises() {
    QFETCH(QString, script);
    SuiviCinetique suivi;
    jouer(suivi, script);
    QTEST(suivi.permet(ActionSuivi::demarrer), "demarrer");
    QTEST(suivi.permet(ActionSuivi::arreter), "arreter");
    QTEST(suivi.permet(ActionSuivi::regler), "regler");
    QTEST(suivi.permet(ActionSuivi::changer_grandeur), "changer_grandeur");
    QTEST(suivi.permet(ActionSuivi::modifier_points), "modifier_points");
    QTEST(suivi.permet(ActionSuivi::ajuster), "ajuster");
}

// The period changed during a run is refused, so the readings keep their period and the report
// says it; changed between runs it is kept, and the report names both. The quantity of readings
// taken never changes: the readings would be relabelled.
void TestSuiviCinetique::reglages_verrouilles() {
    SuiviCinetique suivi;
    ReglagesSuiviCinetique reglages = suivi.reglages();
    reglages.periode_s = 1;
    QVERIFY(suivi.regler(reglages));
    jouer(suivi, QStringLiteral("DLL"));
    ReglagesSuiviCinetique pendant = reglages;
    pendant.periode_s = 5;
    QVERIFY(!suivi.regler(pendant));
    QCOMPARE(suivi.reglages().periode_s, 1.0);
    QVERIFY(suivi.raison_verrou()->starts_with("Réglages verrouillés pendant le suivi"));

    jouer(suivi, QStringLiteral("AF"));
    ReglagesSuiviCinetique autre_grandeur = reglages;
    autre_grandeur.grandeur = GrandeurSuivie::tension;
    QVERIFY(!suivi.regler(autre_grandeur));
    QCOMPARE(suivi.reglages().grandeur, GrandeurSuivie::conductivite_2);
    QCOMPARE(*suivi.raison_verrou(),
             std::string("Grandeur verrouillée : les 2 mesures sont des lectures en Conductivité, "
                         "calibre 2 mS/cm. Pour suivre une autre grandeur : « Nouveau suivi… » "
                         "dans le menu du graphe."));
    QVERIFY(suivi.regler(pendant)); // between runs
    {
        SuiviCinetique nouveau = suivi;
        QVERIFY(nouveau.nouveau_suivi());
        QVERIFY(nouveau.regler(autre_grandeur));
        QVERIFY(nouveau.serie().donnees().empty() && !nouveau.serie().ce_qu_annuler());
    }
    jouer(suivi, QStringLiteral("RLAF"));
    QCOMPARE(suivi.periodes_utilisees(), (std::vector<double>{1, 5}));
    const ContenuCompteRendu contenu = suivi.compte_rendu({1, 2, 2027, 14, 30});
    QCOMPARE(contenu.resultats.front().lignes[1],
             std::string("Période : une mesure toutes les 1 s, puis toutes les 5 s après une "
                         "reprise"));
}

// A window dragged to 49.75 s, then a new run: it fits the whole run again.
void TestSuiviCinetique::nouveau_suivi_remet_la_fenetre() {
    SuiviCinetique suivi = suivi_de(premier_ordre_v, 2, 120);
    suivi.choisir_fenetre({49.75, 100.0});
    suivi.ajuster();
    QVERIFY(suivi.lois());
    jouer(suivi, QStringLiteral("D"));
    QCOMPARE(suivi.fenetre_ajustement(), FenetreAjustement{});
    QVERIFY(!suivi.lois());
    QVERIFY(suivi.serie().donnees().empty());
}

// Armed at 0.5 V: the readings before the departure come at negative times to the millisecond,
// the departure is t = 0, and later readings are counted from it, as is the run's wall clock.
void TestSuiviCinetique::depart_automatique_et_temps() {
    SuiviCinetique suivi;
    ReglagesSuiviCinetique reglages;
    reglages.grandeur = GrandeurSuivie::tension;
    reglages.depart_automatique = true;
    reglages.seuil_depart = 0.5;
    suivi.regler(reglages);
    suivi.demarrer(1'000'000);
    // The worker's times, as a steady clock gives them, with their noise below the millisecond.
    suivi.recevoir(0.5000004, 1.740);
    suivi.recevoir(1.0000007, 1.741);
    const SuiviCinetique::Reception depart = suivi.recevoir(1.5003, 2.5);
    QCOMPARE(depart.ajoutees.size(), std::size_t(3));
    QCOMPARE(depart.ajoutees[0].point.abscisse, -1.0);
    QCOMPARE(depart.ajoutees[1].point.abscisse, -0.5);
    QCOMPARE(depart.ajoutees[2].point.abscisse, 0.0);
    QCOMPARE(depart.ajoutees[0].point.ordonnee, 1.74); // the board's reading itself
    QCOMPARE(suivi.etat(), EtatSuivi::en_cours);
    QCOMPARE(*suivi.origine_ms(), std::int64_t(1'001'500));
    const SuiviCinetique::Reception apres = suivi.recevoir(3.5013, 2.6);
    QCOMPARE(apres.ajoutees.at(0).point.abscisse, 2.001);
}

// The retained law's results, and t½ read at its own y½: for a second-order curve, order 2's
// (1/k′ = 40 s), not order 1's y½, which crosses earlier.
void TestSuiviCinetique::loi_retenue_et_demi_reaction_data() {
    QTest::addColumn<bool>("second");
    QTest::addColumn<double>("t_demi");
    QTest::newRow("ordre 1") << false << 60 * std::log(2.0);
    QTest::newRow("ordre 2") << true << 40.0;
}

void TestSuiviCinetique::loi_retenue_et_demi_reaction() {
    QFETCH(bool, second);
    QFETCH(double, t_demi);
    SuiviCinetique suivi = suivi_de(second ? second_ordre_v : premier_ordre_v, 2, 300);
    suivi.ajuster();
    QVERIFY(suivi.lois());
    const LoisAjustees& lois = *suivi.lois();
    QCOMPARE(lois.retenue, second ? LoiCinetique::second_ordre : LoiCinetique::premier_ordre);
    QCOMPARE(lois.retenu().loi, lois.retenue);
    QVERIFY(lois.lue);
    // Between two readings 2 s apart, on a curve: within a tenth of a second.
    QVERIFY2(std::abs(lois.lue->t_demi - t_demi) < 0.1,
             qPrintable(QString::number(lois.lue->t_demi)));
    const std::vector<std::string> lignes =
        lignes_resultats_suivi(lois, experience_de(GrandeurSuivie::tension));
    QVERIFY(lignes.front().starts_with(second ? "Ordre 2 : " : "Ordre 1 : "));
    QVERIFY(lignes[1].starts_with(second ? "k′ = " : "k = "));
    // The plot draws the retained law, and t½ where it was read.
    const SceneGraphe scene = suivi.scene();
    QVERIFY(scene.ligne_presente &&
            scene.legende_ligne.starts_with(second ? "Ordre 2" : "Ordre 1"));
    QVERIFY(scene.equivalence);
    QCOMPARE(scene.equivalence->v_e, lois.lue->t_demi * scene.echelle_x); // in minutes
}

// A 4-minute run at 2 s (120 readings), fitted from 49.75 s: 96 readings, and the report says so.
void TestSuiviCinetique::fenetre_ajustee_ecrite() {
    SuiviCinetique suivi = suivi_de(premier_ordre_v, 2, 240);
    QCOMPARE(suivi.serie().donnees().size(), std::size_t(120));
    suivi.choisir_fenetre({49.75, std::nullopt});
    suivi.ajuster();
    QVERIFY(suivi.lois());
    QCOMPARE(ligne_fenetre_ajustee(*suivi.lois()),
             std::string("Ajustement de t = 49.75 s à 240.0 s (96 mesures sur 120)"));
    QCOMPARE(suivi.lois()->retenu().n, std::size_t(96));
    // Drawn in minutes, 0 to 4: the run's end is a tick.
    const SceneGraphe scene = suivi.scene();
    QCOMPARE(scene.echelle_x, 1.0 / 60);
    QCOMPARE(scene.titre_x, std::string("Temps (min)"));
    QVERIFY(scene.virgules);
    // The same readings opened from a file: the report gives their gap, not the setting's period.
    SuiviCinetique ouvert;
    QVERIFY(ouvert.remplacer_points(GrandeurSuivie::tension, suivi.serie().donnees()));
    QCOMPARE(ouvert.compte_rendu({1, 2, 2027, 14, 30}).resultats.front().lignes[1],
             std::string("Période : mesures ouvertes d'un fichier, une toutes les 2 s (écart "
                         "médian)"));
    const ContenuCompteRendu contenu = suivi.compte_rendu({1, 2, 2027, 14, 30});
    QCOMPARE(contenu.resultats.front().lignes.back(),
             std::string("Ajustement de t = 49,75 s à 240,0 s (96 mesures sur 120)"));
    // A window that starts before the run starts at its first reading.
    suivi.choisir_fenetre({-600, std::nullopt});
    suivi.ajuster();
    QCOMPARE(suivi.lois()->debut_s, 2.0);
}

// Fitted from 100 s, after the half-reaction time (41.6 s): t½ is still read on the readings after
// the mixing, and drawn. A run too short to reach y½ says why it has none.
void TestSuiviCinetique::demi_reaction_hors_de_la_fenetre() {
    SuiviCinetique suivi = suivi_de(premier_ordre_v, 2, 300);
    suivi.choisir_fenetre({100, std::nullopt});
    suivi.ajuster();
    QVERIFY(suivi.lois() && suivi.lois()->lue);
    QVERIFY(std::abs(suivi.lois()->lue->t_demi - 60 * std::log(2.0)) < 0.1);
    QVERIFY(suivi.scene().equivalence.has_value());
    SuiviCinetique court = suivi_de(premier_ordre_v, 2, 30);
    court.ajuster();
    QVERIFY(court.lois() && !court.lois()->lue);
    const std::vector<std::string> lignes =
        lignes_resultats_suivi(*court.lois(), experience_de(GrandeurSuivie::tension));
    QVERIFY(std::find_if(lignes.begin(), lignes.end(), [](const std::string& ligne) {
                return ligne.starts_with("t½ non lu sur la courbe : aucune mesure ne franchit");
            }) != lignes.end());
}

// A conductivity that would fall below zero (y∞ = −0.5 mS/cm) is said impossible; one reading
// ten times too large is named with its distance to the law in u.
void TestSuiviCinetique::valeurs_impossibles_et_mesure_ecartee() {
    std::vector<PointMesure> descente;
    std::vector<PointMesure> avec_une_folle;
    for (int t = 0; t <= 200; t += 5) {
        descente.push_back(
            {double(t), std::round((-0.5 + 2.5 * std::exp(-t / 300.0)) * 1e4) / 1e4});
        avec_une_folle.push_back({double(t), std::round((0.2 + 1.5 * std::exp(-t / 60.0)) * 1e4) /
                                                 1e4 * (t == 120 ? 10 : 1)});
    }
    const auto impossible = ajuster_lois_du_suivi(GrandeurSuivie::conductivite_2, descente, {}, 41);
    QVERIFY(std::holds_alternative<LoisAjustees>(impossible));
    const LoisAjustees& lois = std::get<LoisAjustees>(impossible);
    QVERIFY(std::abs(lois.ordre_1.y_infini + 0.5) < 0.01);
    QVERIFY(!lois.avertissements.empty());
    QVERIFY2(lois.avertissements.front().starts_with("y∞ = -0.5") &&
                 lois.avertissements.front().find("une conductivité n'est jamais négative") !=
                     std::string::npos,
             lois.avertissements.front().c_str());

    const auto folle =
        ajuster_lois_du_suivi(GrandeurSuivie::conductivite_20, avec_une_folle, {}, 41);
    QVERIFY(std::holds_alternative<LoisAjustees>(folle));
    const std::vector<std::string>& avertissements = std::get<LoisAjustees>(folle).avertissements;
    QVERIFY(!avertissements.empty());
    QVERIFY2(avertissements.front().starts_with("La mesure à t = 120.0 s s'écarte de "),
             avertissements.front().c_str());
    QCOMPARE(avertissements.size(), std::size_t(1));
    // Readings that all scatter three times more than their u (a noisy run) are not named by the
    // dozen: the residuals are counted in units of the scatter the readings have.
    std::vector<PointMesure> bruitees;
    std::mt19937_64 bruit(5);
    std::normal_distribution<double> normale(0.0, 1.0);
    for (int t = 0; t <= 600; t += 2) {
        const double y = 0.2 + 1.5 * std::exp(-t / 120.0);
        bruitees.push_back(
            {double(t),
             y + 3 * u_lecture_suivie(GrandeurSuivie::conductivite_20, y) * normale(bruit)});
    }
    const auto bruit_fort =
        ajuster_lois_du_suivi(GrandeurSuivie::conductivite_20, bruitees, {}, bruitees.size());
    QVERIFY(std::get<LoisAjustees>(bruit_fort).ordre_1.chi2_reduit > 5);
    // Counted in raw u, 18 % of them (some 55) would be past 4 u; in units of their scatter, a
    // normal law leaves at most a rare one.
    QVERIFY(std::get<LoisAjustees>(bruit_fort).avertissements.size() <= 2);
}

// The run kept: a session comes back stopped, a recovery file interrupted; both with their
// settings, their fit window, their laws and a clock to go on with.
void TestSuiviCinetique::seance_et_recuperation_data() {
    QTest::addColumn<bool>("seance");
    QTest::addColumn<EtatSuivi>("etat");
    QTest::newRow("séance") << true << EtatSuivi::arrete;
    QTest::newRow("récupération") << false << EtatSuivi::interrompu;
}

void TestSuiviCinetique::seance_et_recuperation() {
    QFETCH(bool, seance);
    QFETCH(EtatSuivi, etat);
    SuiviCinetique suivi = suivi_de(premier_ordre_v, 2, 60);
    ReglagesSuiviCinetique reglages = suivi.reglages();
    reglages.titre = "Hydrolyse";
    reglages.duree_min = 4;
    reglages.periode_s = 3;
    QVERIFY(suivi.regler(reglages));
    jouer(suivi, QStringLiteral("RLAF"));
    suivi.choisir_fenetre({10, 50.0});
    suivi.choisir_valeurs_mesurees({std::nullopt, ValeurMesuree{3.99, 0.02}});
    suivi.ajuster();
    const GenreFichier genre = seance ? GenreFichier::seance : GenreFichier::recuperation;
    const std::string texte = ecrire_recuperation(suivi.etat_fichier(genre, 1765809120));
    const auto lu = seance ? lire_seance(texte) : lire_recuperation(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(lu));
    SuiviCinetique repris;
    QVERIFY(repris.restaurer(std::get<EtatRecupere>(lu)));
    QCOMPARE(repris.etat(), etat);
    QCOMPARE(repris.reglages(), suivi.reglages());
    QCOMPARE(repris.fenetre_ajustement(), suivi.fenetre_ajustement());
    QCOMPARE(repris.origine_ms(), suivi.origine_ms());
    QVERIFY(!repris.valeurs_mesurees().y0 && repris.valeurs_mesurees().y_infini);
    QCOMPARE(repris.valeurs_mesurees().y_infini->valeur, 3.99);
    QCOMPARE(repris.valeurs_mesurees().y_infini->u, 0.02);
    QCOMPARE(repris.lois()->ordre_1.y_infini, 3.99);
    QCOMPARE(repris.periodes_utilisees(), (std::vector<double>{2, 3}));
    QCOMPARE(repris.serie().donnees().size(), suivi.serie().donnees().size());
    QVERIFY(repris.lois());
    QCOMPARE(repris.lois()->ordre_1.k, suivi.lois()->ordre_1.k);
    QVERIFY(repris.permet(ActionSuivi::reprendre));
    QVERIFY(repris.reprendre());
    QCOMPARE(repris.etat(), EtatSuivi::en_cours);
}

QTEST_APPLESS_MAIN(TestSuiviCinetique)
#include "tst_suivi_cinetique.moc"
