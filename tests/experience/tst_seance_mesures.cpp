// A measurement window's session through its file and back, for each experiment: the points bit
// for bit, the settings, the results shown computed again to the same values, the derivative and
// the class's series; written again, the very same bytes. The points are computed from the
// chemistry: HCl titrated by NaOH (pH and conductivity), KCl standards for the calibration line.
#include "experience/recuperation_serie.h"
#include "experience/seance_mesures.h"
#include "experience/seance_suivi.h"
#include "support/memes_bits.h"

#include <QTest>

#include <cmath>

using namespace melvorin;
using melvorin::test::memes_bits;

namespace {

constexpr double c_acide = 0.1; // mol/L, 10.0 mL titrated by NaOH at 0.1 mol/L: V_E = 10 mL
constexpr double v_acide = 10.0;
constexpr double c_base = 0.1;

// pH from the charge balance h − Kw/h = (C_a·V_a − C_b·V_b)/(V_a + V_b).
double ph_titrage(double v) {
    const double d = (c_acide * v_acide - c_base * v) / (v_acide + v);
    const double h = (d + std::sqrt(d * d + 4e-14)) / 2;
    return -std::log10(h);
}

// σ = Σ λ_i·[i], λ in mS·m²/mol (H⁺ 34.98, Na⁺ 5.01, Cl⁻ 7.63, OH⁻ 19.86), in mS/cm.
double sigma_titrage(double v) {
    const double total = v_acide + v;
    const double cl = c_acide * v_acide / total;
    const double na = c_base * v / total;
    const double h = std::max(0.0, cl - na);
    const double oh = std::max(0.0, na - cl);
    return (34.98 * h + 5.01 * na + 7.63 * cl + 19.86 * oh) * 1000 / 100;
}

SerieMesures titrage(double (*loi)(double)) {
    SerieMesures serie;
    for (int i = 0; i <= 40; ++i) {
        const double v = 0.5 * i;
        serie.ajouter({v, loi(v)}, false);
    }
    return serie;
}

// Written, read as a session, restored into a new series: the state read, and that series.
struct Reprise {
    std::string texte;
    EtatRecupere etat;
    SerieMesures serie;
    VueSeance vue;
};

Reprise reprendre(const Experience& experience, const SerieMesures& serie, const VueSeance& vue) {
    Reprise reprise;
    reprise.texte = ecrire_recuperation(etat_de_seance(experience, serie, vue, 1765809120));
    auto lu = lire_seance(reprise.texte);
    if (auto* etat = std::get_if<EtatRecupere>(&lu)) {
        reprise.etat = std::move(*etat);
        reprise.serie.definir_reglages_incertitudes(reglages_par_defaut(experience));
        reprise.vue = restaurer_seance(experience, reprise.serie, reprise.etat);
    }
    return reprise;
}

void comparer_points(const std::vector<PointMesure>& a, const std::vector<PointMesure>& b) {
    QCOMPARE(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        QVERIFY(memes_bits(a[i].abscisse, b[i].abscisse));
        QVERIFY(memes_bits(a[i].ordonnee, b[i].ordonnee));
    }
}

} // namespace

class TestSeanceMesures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titrage_ph_tangentes_deplacees();
    void titrage_conductimetrique_dilue_et_classe();
    void droite_interpolations_et_incertitudes();
    void ouverture_annulee_d_un_coup();
    void resultats_que_les_points_ne_donnent_plus();
    void suivi_temporel_reglages();
    void suivi_temporel_reglages_absents();
};

void TestSeanceMesures::titrage_ph_tangentes_deplacees() {
    SerieMesures serie = titrage(ph_titrage);
    serie.ajouter({20.5, 14.0}, true); // a reading at the top of the scale
    serie.stocker_equivalence(std::get<ResultatEquivalence>(trouver_equivalence(
        MethodeEquivalence::derivee, serie.points_pour(Analyse::equivalence).points)));
    // A point of contact put by hand at 7.3 mL: the construction is rebuilt from it.
    serie.stocker_tangentes(std::get<EquivalenceTangentes>(
        equivalence_tangentes(serie.points_pour(Analyse::equivalence).points, 7.3)));
    const Reprise reprise =
        reprendre(experience_dosage_ph, serie, {.derivee = true, .comparees = {}, .non_lus = {}});

    QVERIFY(reprise.texte.find("\naffichage tangentes 401d333333333333\n") != std::string::npos);
    comparer_points(reprise.serie.donnees(), serie.donnees());
    QCOMPARE(reprise.serie.mesures_saturees().size(), std::size_t(1));
    QVERIFY(reprise.vue.derivee);
    QVERIFY(reprise.serie.equivalence());
    const auto& derivee = std::get<EquivalenceDerivee>(*reprise.serie.equivalence());
    QVERIFY(memes_bits(derivee.v_e, std::get<EquivalenceDerivee>(*serie.equivalence()).v_e));
    QVERIFY(std::abs(derivee.v_e - 10.0) < 0.25); // the steepest step, 9.5 to 10.5 mL
    QVERIFY(reprise.serie.tangentes());
    QCOMPARE(reprise.serie.tangentes()->contact_choisi, std::optional(7.3));
    QVERIFY(memes_bits(reprise.serie.tangentes()->v_e, serie.tangentes()->v_e));
    QVERIFY(memes_bits(reprise.serie.tangentes()->contact_apres.abscisse,
                       serie.tangentes()->contact_apres.abscisse));
    QCOMPARE(ecrire_recuperation(
                 etat_de_seance(experience_dosage_ph, reprise.serie, reprise.vue, 1765809120)),
             reprise.texte);
}

void TestSeanceMesures::titrage_conductimetrique_dilue_et_classe() {
    SerieMesures serie = titrage(sigma_titrage);
    serie.choisir_calibre(Calibre::calibre_20);
    serie.corriger_dilution(v_acide);
    serie.stocker_equivalence(std::get<ResultatEquivalence>(trouver_equivalence(
        MethodeEquivalence::deux_droites, serie.points_pour(Analyse::equivalence).points)));
    const VueSeance vue{
        .derivee = false,
        .comparees = {{"/tp/binôme 2.csv", "binôme 2.csv", titrage(sigma_titrage).donnees()}},
        .non_lus = {{"/tp/b3.csv", "b3.csv", "le fichier est vide."}}};
    const Reprise reprise = reprendre(experience_dosage_conductimetrique, serie, vue);

    QCOMPARE(reprise.serie.calibre(), Calibre::calibre_20);
    QCOMPARE(reprise.serie.volume_initial(), std::optional(v_acide));
    // Corrected for the dilution, both branches are straight: V_E is 10 mL to the last digits.
    const auto& droites = std::get<EquivalenceDeuxDroites>(*reprise.serie.equivalence());
    QVERIFY(std::abs(droites.v_e - 10.0) < 1e-9);
    QVERIFY(memes_bits(droites.v_e, std::get<EquivalenceDeuxDroites>(*serie.equivalence()).v_e));
    QCOMPARE(reprise.vue.comparees.size(), std::size_t(1));
    QCOMPARE(reprise.vue.comparees[0].nom, std::string("binôme 2.csv"));
    comparer_points(reprise.vue.comparees[0].points, vue.comparees[0].points);
    QCOMPARE(reprise.vue.non_lus.size(), std::size_t(1));
    QCOMPARE(reprise.vue.non_lus[0].raison, std::string("le fichier est vide."));
    QCOMPARE(ecrire_recuperation(etat_de_seance(experience_dosage_conductimetrique, reprise.serie,
                                                reprise.vue, 1765809120)),
             reprise.texte);
}

// KCl standards at 25 °C: 1.469 × 10⁻¹, 7.178 × 10⁻¹ and 1.413 mS/cm at 1, 5 and 10 mmol/L.
void TestSeanceMesures::droite_interpolations_et_incertitudes() {
    SerieMesures serie;
    serie.definir_reglages_incertitudes(reglages_par_defaut(experience_etalonnage));
    serie.ajouter({0.001, 0.1469}, false);
    serie.ajouter({0.005, 0.7178}, false);
    serie.ajouter({0.010, 1.413}, false);
    const ModeleRegression modele = regression_origine(serie.donnees());
    serie.stocker_regression(modele);
    serie.stocker_interpolation({1.0, concentration_interpolee(1.0, modele)});
    serie.stocker_interpolation({0.5, concentration_interpolee(0.5, modele)});
    serie.stocker_incertitudes(*calculer_bilan(
        experience_etalonnage, serie.donnees(), Echelle::du_calibre(Calibre::calibre_2),
        serie.reglages_incertitudes(), graine_des_points(serie.donnees())));
    const Reprise reprise = reprendre(experience_etalonnage, serie, {});

    // K = Σxy/Σx² = 0.0178659/0.000126 = 141.7929 mS·cm⁻¹·L·mol⁻¹, worked by hand.
    QVERIFY(std::abs(reprise.serie.modele_regression()->K - 141.7929) < 1e-4);
    QVERIFY(memes_bits(reprise.serie.modele_regression()->K, modele.K));
    QCOMPARE(reprise.serie.interpolations().size(), std::size_t(2));
    QCOMPARE(reprise.serie.interpolations()[1].conductivite, 0.5);
    QVERIFY(memes_bits(reprise.serie.interpolations()[1].concentration, 0.5 / modele.K));
    QVERIFY(reprise.serie.incertitudes());
    QCOMPARE(reprise.serie.incertitudes()->resultat_principal(),
             serie.incertitudes()->resultat_principal());
    QCOMPARE(ecrire_recuperation(
                 etat_de_seance(experience_etalonnage, reprise.serie, reprise.vue, 1765809120)),
             reprise.texte);
}

// Opened over points, the session is one change: Ctrl+Z brings the points before it back.
void TestSeanceMesures::ouverture_annulee_d_un_coup() {
    const SerieMesures enregistree = titrage(ph_titrage);
    const std::string texte =
        ecrire_recuperation(etat_de_seance(experience_dosage_ph, enregistree, {}, 1765809120));
    SerieMesures serie;
    serie.ajouter({1.0, 2.0}, false);
    serie.ajouter({2.0, 2.5}, false);
    restaurer_seance(experience_dosage_ph, serie, std::get<EtatRecupere>(lire_seance(texte)));
    QCOMPARE(serie.donnees().size(), std::size_t(41));
    QVERIFY(serie.annuler());
    QCOMPARE(serie.donnees().size(), std::size_t(2));
    QCOMPARE(serie.donnees()[1].ordonnee, 2.5);
}

// A file that names results its points cannot give (two points, an equivalence) opens with the
// points only, as the window would have refused those results.
void TestSeanceMesures::resultats_que_les_points_ne_donnent_plus() {
    EtatRecupere etat;
    etat.genre = GenreFichier::seance;
    etat.experience = "dosage_ph";
    etat.calibre = "calibre_2";
    etat.points = {{1.0, 3.0}, {2.0, 3.1}};
    etat.affichages = {{"equivalence", {}}, {"tangentes", {1.5}}, {"droite", {}}, {"inconnu", {}}};
    SerieMesures serie;
    const VueSeance vue = restaurer_seance(experience_dosage_ph, serie, etat);
    QCOMPARE(serie.donnees().size(), std::size_t(2));
    QVERIFY(!serie.equivalence());
    QVERIFY(!serie.tangentes());
    QVERIFY(!serie.modele_regression()); // not the pH window's analysis
    QVERIFY(!vue.derivee);
}

// A run's settings and readings through the file: the conductivity's calibre says which of the
// two quantities it was, "jusqu'à l'arrêt" is a duration left out, the fit's window and whether
// the laws were fitted come back.
void TestSeanceMesures::suivi_temporel_reglages() {
    ReglagesSeanceSuivi reglages;
    reglages.grandeur = GrandeurSuivie::conductivite_20;
    reglages.periode_s = 2.5;
    reglages.duree_min = std::nullopt;
    reglages.titre = "Hydrolyse à 25 °C";
    reglages.depart_automatique = true;
    reglages.seuil_depart = 0.2;
    reglages.seuil_du_depart = 0.2;
    reglages.debut_ajustement_s = 10;
    reglages.fin_ajustement_s = 150;
    reglages.lois_ajustees = true;
    SerieMesures serie;
    serie.choisir_calibre(Calibre::calibre_20);
    for (int i = 0; i <= 20; ++i) {
        const double t = 2.5 * i;
        serie.ajouter({t, 8.5 - 8.2 * std::exp(-0.015 * t)}, false);
    }
    const std::string texte = ecrire_recuperation(etat_de_suivi(serie, reglages, 1765809120));
    QVERIFY(texte.find("\nexperience suivi_conductivite\n") != std::string::npos);
    QVERIFY(texte.find("\ncalibre calibre_20\n") != std::string::npos);
    QVERIFY(texte.find("duree_min") == std::string::npos);
    const auto lu = lire_seance(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(lu));
    const auto relus = reglages_de_suivi(std::get<EtatRecupere>(lu));
    QVERIFY(relus);
    QCOMPARE(relus->grandeur, GrandeurSuivie::conductivite_20);
    QCOMPARE(relus->periode_s, 2.5);
    QVERIFY(!relus->duree_min);
    QCOMPARE(relus->titre, reglages.titre);
    QVERIFY(relus->depart_automatique);
    QCOMPARE(relus->seuil_depart, 0.2);
    QCOMPARE(relus->seuil_du_depart, std::optional(0.2));
    QCOMPARE(relus->debut_ajustement_s, 10.0);
    QCOMPARE(relus->fin_ajustement_s, std::optional(150.0));
    QVERIFY(relus->lois_ajustees);
    SerieMesures reprise;
    restaurer_serie(reprise, std::get<EtatRecupere>(lu));
    comparer_points(reprise.donnees(), serie.donnees());
}

// A kinetics session that names no setting opens with the window's defaults; a titration's is
// not a kinetics session.
void TestSeanceMesures::suivi_temporel_reglages_absents() {
    EtatRecupere etat;
    etat.genre = GenreFichier::seance;
    etat.experience = "suivi_conductivite";
    etat.calibre = "calibre_2";
    const auto reglages = reglages_de_suivi(etat);
    QVERIFY(reglages);
    QCOMPARE(reglages->grandeur, GrandeurSuivie::conductivite_2);
    QCOMPARE(reglages->periode_s, 5.0);
    QVERIFY(!reglages->lois_ajustees);
    etat.experience = "suivi_ph";
    QCOMPARE(reglages_de_suivi(etat)->grandeur, GrandeurSuivie::ph);
    etat.experience = "dosage_ph";
    QVERIFY(!reglages_de_suivi(etat));
}

QTEST_APPLESS_MAIN(TestSeanceMesures)
#include "tst_seance_mesures.moc"
