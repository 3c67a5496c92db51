// A calibration as the program keeps it: the line the plot shows, when it is old, the u it adds
// (computed by hand from the standards' tolerances and the readings' spread), and its named
// values written and read back, or refused when one is missing or unsound.
#include "experience/etalonnage_applique.h"

#include "experience/export_modelisation.h"
#include "experience/pratique_mesures.h"
#include "experience/recuperation_serie.h"
#include "experience/seance_mesures.h"

#include <QTest>

#include <cmath>

using namespace melvorin;

class TestEtalonnageApplique : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texte_data();
    void texte();
    void ancien_data();
    void ancien();
    void incertitude_ph();
    void incertitude_conductivite();
    void texte_de_l_incertitude();
    void incertitudes_d_un_suivi();
    void aller_retour();
    void lecture_refusee_data();
    void lecture_refusee();
    void chaine_des_echelles();
    void fichiers_gardent_l_etalonnage_data();
    void fichiers_gardent_l_etalonnage();
};

namespace {

EtalonnageApplique exemple(ChaineMesure chaine, double pente, double decalage) {
    EtalonnageApplique e;
    e.chaine = chaine;
    e.correction = {100 / pente, -decalage * 100 / pente};
    e.pente_pourcent = pente;
    e.decalage = decalage;
    e.correction.u_absolue = 0.0125;
    e.instant = 1'797'498'300; // 2026-12-17 10:05 in Paris, 09:05 UTC
    e.date = {2026, 12, 17, 10, 5};
    return e;
}

} // namespace

void TestEtalonnageApplique::texte_data() {
    QTest::addColumn<int>("chaine");
    QTest::addColumn<double>("pente");
    QTest::addColumn<double>("decalage");
    QTest::addColumn<bool>("ancien");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("pH") << int(ChaineMesure::ph) << 98.7 << 0.04 << false
                        << "pH étalonné le 17/12 à 10 h 05 : pente 98,7 %, décalage +0,04";
    QTest::newRow("pH, décalage négatif")
        << int(ChaineMesure::ph) << 103.25 << -0.123 << false
        << "pH étalonné le 17/12 à 10 h 05 : pente 103,2 %, décalage -0,12";
    QTest::newRow("pH ancien")
        << int(ChaineMesure::ph) << 98.7 << 0.04 << true
        << "pH étalonné le 17/12 à 10 h 05 (ancien : à refaire) : pente 98,7 %, décalage +0,04";
    QTest::newRow("calibre 2") << int(ChaineMesure::calibre_2) << 96.0 << 0.012 << false
                               << "Conductivité étalonnée (calibre 2 mS/cm) le 17/12 à 10 h 05 : "
                                  "pente 96,0 %, décalage +0,012 mS/cm";
    QTest::newRow("calibre 20") << int(ChaineMesure::calibre_20) << 96.0 << 0.12 << false
                                << "Conductivité étalonnée (calibre 20 mS/cm) le 17/12 à 10 h 05 : "
                                   "pente 96,0 %, décalage +0,12 mS/cm";
}

void TestEtalonnageApplique::texte() {
    QFETCH(int, chaine);
    QFETCH(double, pente);
    QFETCH(double, decalage);
    QFETCH(bool, ancien);
    QFETCH(QString, attendu);
    const std::string t = texte_etalonnage(exemple(ChaineMesure(chaine), pente, decalage), ancien);
    QCOMPARE(QString::fromStdString(t), attendu);
}

// One day of validity: a calibration of 10:05 yesterday is still good at 10:05 today, old a
// second later; two days of validity keep it.
void TestEtalonnageApplique::ancien_data() {
    QTest::addColumn<qint64>("apres_s");
    QTest::addColumn<double>("validite_jours");
    QTest::addColumn<bool>("attendu");
    QTest::newRow("le jour même") << qint64(3600) << 1.0 << false;
    QTest::newRow("24 h juste") << qint64(86400) << 1.0 << false;
    QTest::newRow("24 h et 1 s") << qint64(86401) << 1.0 << true;
    QTest::newRow("validité de 2 jours") << qint64(86401) << 2.0 << false;
}

void TestEtalonnageApplique::ancien() {
    QFETCH(qint64, apres_s);
    QFETCH(double, validite_jours);
    QFETCH(bool, attendu);
    const EtalonnageApplique e = exemple(ChaineMesure::ph, 100, 0);
    QCOMPARE(etalonnage_ancien(e, e.instant + apres_s, validite_jours), attendu);
}

// Buffers 4 and 7 read 3.90 and 7.02, each ± 0.02 pH (0.011547), read within 0.005: at either
// buffer √(0.00013333 + (3/3.12)²·0.000025) = 0.012508, the largest between them.
void TestEtalonnageApplique::incertitude_ph() {
    const std::vector<LectureEtalon> etalons{{4, 3.90}, {7, 7.02}};
    const auto etalonnage = std::get<EtalonnageChaine>(etalonner_ph(etalons));
    const EtalonnageApplique e =
        etalonnage_a_appliquer(ChaineMesure::ph, etalonnage, etalons, {0.02, 0, 0.005}, 0, {});
    QVERIFY2(std::abs(e.correction.u_absolue - 0.012508) < 2e-6,
             qPrintable(QString::number(e.correction.u_absolue)));
    QCOMPARE(e.correction.u_relative, 0.0);
    QVERIFY(std::abs(u_etalonnage_lecture(e, 9) - e.correction.u_absolue) < 1e-15);
}

// The zero read 0.012 and KCl 1.413 mS/cm (± 0.5 %) read 1.36848: g = 1/0.96. The zero is known
// exactly, so at it only its reading, g·0.001 = 0.00104167; at the standard
// √((0.005·1.413/√3)² + (g·0.001)²) = 0.0042099, 0.29794 % of 1.413.
void TestEtalonnageApplique::incertitude_conductivite() {
    const std::vector<LectureEtalon> etalons{{0, 0.012}, {1.413, 0.96 * 1.413 + 0.012}};
    const auto etalonnage =
        std::get<EtalonnageChaine>(etalonner_conductivite(etalons, Calibre::calibre_2));
    const EtalonnageApplique e = etalonnage_a_appliquer(ChaineMesure::calibre_2, etalonnage,
                                                        etalons, {0, 0.005, 0.001}, 0, {});
    QVERIFY2(std::abs(e.correction.u_absolue - 0.00104167) < 2e-8,
             qPrintable(QString::number(e.correction.u_absolue)));
    QVERIFY2(std::abs(e.correction.u_relative - 0.0029794) < 2e-7,
             qPrintable(QString::number(e.correction.u_relative)));
    // At the standard both terms: √(0.0042099² + 0.00104167²) = 0.0043369.
    QVERIFY(std::abs(u_etalonnage_lecture(e, 1.413) - 0.0043369) < 2e-7);
}

void TestEtalonnageApplique::texte_de_l_incertitude() {
    EtalonnageApplique e = exemple(ChaineMesure::ph, 98.7, 0.04);
    QCOMPARE(QString::fromStdString(texte_u_etalonnage(e)), QStringLiteral("0,0125 pH"));
    e.chaine = ChaineMesure::calibre_2;
    e.correction.u_absolue = 0.00104167;
    e.correction.u_relative = 0.0029794;
    QCOMPARE(QString::fromStdString(texte_u_etalonnage(e)),
             QStringLiteral("0,0010 mS/cm et 0,30 % de la valeur"));
}

// A reaction followed in pH through a calibration: each reading's u takes the calibration's in
// quadrature, 0.0125 pH beside the reading's own.
void TestEtalonnageApplique::incertitudes_d_un_suivi() {
    const std::vector<PointMesure> points{{0, 4.0}, {10, 7.0}};
    const auto sans = incertitudes_des_lectures(GrandeurSuivie::ph, points);
    const auto avec =
        incertitudes_des_lectures(GrandeurSuivie::ph, points, exemple(ChaineMesure::ph, 98.7, 0));
    QCOMPARE(avec.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        QCOMPARE(avec[i].u_x, 0.0);
        QVERIFY(std::abs(avec[i].u_y * avec[i].u_y -
                         (sans[i].u_y * sans[i].u_y + 0.0125 * 0.0125)) < 1e-15);
    }
}

void TestEtalonnageApplique::aller_retour() {
    EtalonnageApplique e = exemple(ChaineMesure::calibre_20, 96.0, 0.12);
    e.correction.u_relative = 0.003;
    ValeursNommees valeurs;
    ecrire_etalonnage(e, valeurs);
    const auto relu = lire_etalonnage(valeurs);
    QVERIFY(relu);
    QCOMPARE(texte_etalonnage(*relu, false), texte_etalonnage(e, false));
    QCOMPARE(relu->correction.gain, e.correction.gain);
    QCOMPARE(relu->correction.decalage, e.correction.decalage);
    QCOMPARE(relu->correction.u_absolue, e.correction.u_absolue);
    QCOMPARE(relu->correction.u_relative, e.correction.u_relative);
    QCOMPARE(relu->instant, e.instant);
    QCOMPARE(int(relu->chaine), int(ChaineMesure::calibre_20));
}

// What a hand-edited file or a damaged setting may bring: nothing is applied from it.
void TestEtalonnageApplique::lecture_refusee_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("chaine");
    QTest::newRow("chaîne inconnue") << "" << 0.0 << "tension";
    QTest::newRow("gain nul") << "etalonnage_gain" << 0.0 << "ph";
    QTest::newRow("gain négatif") << "etalonnage_gain" << -1.0 << "ph";
    QTest::newRow("décalage infini") << "etalonnage_correction" << qInf() << "ph";
    QTest::newRow("u négative") << "etalonnage_u" << -0.01 << "ph";
    QTest::newRow("mois absurde") << "etalonnage_mois" << 1e9 << "ph";
    QTest::newRow("sans pente") << "etalonnage_pente_pourcent" << qQNaN() << "ph";
}

void TestEtalonnageApplique::lecture_refusee() {
    QFETCH(QString, nom);
    QFETCH(double, valeur);
    QFETCH(QString, chaine);
    ValeursNommees valeurs;
    ecrire_etalonnage(exemple(ChaineMesure::ph, 98.7, 0.04), valeurs);
    valeurs.textes.front().second = chaine.toStdString();
    for (auto& [cle, nombre] : valeurs.nombres) {
        if (cle == nom.toStdString()) {
            nombre = valeur;
        }
    }
    QVERIFY(!lire_etalonnage(valeurs));
    // One value missing too.
    ValeursNommees incomplete;
    ecrire_etalonnage(exemple(ChaineMesure::ph, 98.7, 0.04), incomplete);
    incomplete.nombres.pop_back();
    QVERIFY(!lire_etalonnage(incomplete));
}

void TestEtalonnageApplique::chaine_des_echelles() {
    QCOMPARE(chaine_de(Echelle::du_ph()), std::optional(ChaineMesure::ph));
    QCOMPARE(chaine_de(Echelle::du_calibre(Calibre::calibre_2)),
             std::optional(ChaineMesure::calibre_2));
    QCOMPARE(chaine_de(Echelle::du_calibre(Calibre::calibre_20)),
             std::optional(ChaineMesure::calibre_20));
    QVERIFY(!chaine_de(Echelle::de_la_tension()));
    for (ChaineMesure c : {ChaineMesure::ph, ChaineMesure::calibre_2, ChaineMesure::calibre_20}) {
        QCOMPARE(chaine_nommee(nom_chaine(c)), std::optional(c));
        QCOMPARE(chaine_de(echelle_nominale(c)), std::optional(c));
    }
}

// A session file and a recovery file keep the calibration the points were read through, through
// the writer and the reader; reopened on a computer that has none, the plot's line still says it.
void TestEtalonnageApplique::fichiers_gardent_l_etalonnage_data() {
    QTest::addColumn<bool>("seance");
    QTest::newRow("fichier de séance") << true;
    QTest::newRow("fichier de récupération") << false;
}

void TestEtalonnageApplique::fichiers_gardent_l_etalonnage() {
    QFETCH(bool, seance);
    PratiqueMesures avant(experience_dosage_ph);
    avant.serie().remplacer({{1, 3.2}, {2, 3.5}}, {});
    const EtalonnageApplique e = exemple(ChaineMesure::ph, 98.7, 0.04);
    avant.serie().noter_etalonnage(e);
    const EtatRecupere etat = seance ? avant.etat_seance(e.instant)
                                     : etat_de_serie(experience_dosage_ph, avant.serie(), 0);
    const std::string texte = ecrire_recuperation(etat);
    const auto relu = seance ? lire_seance(texte) : lire_recuperation(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    PratiqueMesures apres(experience_dosage_ph);
    restaurer_seance(experience_dosage_ph, apres.serie(), std::get<EtatRecupere>(relu));
    QVERIFY(apres.serie().etalonnage());
    QCOMPARE(apres.serie().etalonnage()->correction.gain, e.correction.gain);
    QCOMPARE(apres.serie().etalonnage()->correction.u_absolue, e.correction.u_absolue);
    // No calibration here: the readings to come convert as specified, and the line says so.
    QVERIFY(!apres.echelle().correction());
    QCOMPARE(QString::fromStdString(apres.ligne_etalonnage(e.instant, 1)),
             QStringLiteral("Points de la séance : pH étalonné le 17/12 à 10 h 05 : pente 98,7 %, "
                            "décalage +0,04 (non appliqué sur cet ordinateur)"));
    // Here the same: it applies, and the line is the one of the calibration applied.
    EtalonnagesPoste poste;
    poste.ph = e;
    apres.choisir_etalonnages(poste);
    QVERIFY(apres.echelle().correction());
    QCOMPARE(QString::fromStdString(apres.ligne_etalonnage(e.instant, 1)),
             QString::fromStdString(texte_etalonnage(e, false)));
}

QTEST_APPLESS_MAIN(TestEtalonnageApplique)
#include "tst_etalonnage_applique.moc"
