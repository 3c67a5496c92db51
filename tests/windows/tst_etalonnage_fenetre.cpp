// "Étalonner la chaîne de mesure…" from a pH titration's plot menu, on the fake board standing
// for a chain whose gain is 4 % low (a board fed 5.21 V) behind a meter 30 mV high: two buffers
// read once settled, the calibration applied, a control solution then read within 0.02 pH, the
// line over the plot, the u in the uncertainties' type B; "Ne plus appliquer l'étalonnage" gives
// the conversion as specified back exactly; swapped bottles are refused and change nothing; the
// board unplugged mid-calibration changes nothing either. The conductimeter calibrated from the
// main window's context menu; a kept calibration applied later, on its chain only, and old.
#include "support/banc_fenetre.h"

#include "app/fenetre_principale.h"
#include "instrument/ports_serie.h"
#include "trace/fenetre_graphe_grand.h"

#include "common/echelles.h"
#include "windows/reglages_etalonnage.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <cmath>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// What the chain gives the board for a solution of pH `ph`: the meter's 5/14 V per pH, read 4 %
// low and 30 mV high, in the converter's 10-bit steps of 5 V, with 3 decimals.
struct Chaine {
    std::atomic<double> ph{7.0};
    static double tension(double ph) { return 0.96 * ph * 5 / 14 + 0.030; }
    QByteArray reponse() const {
        const double pas = 5.0 / 1023;
        return QByteArray::number(std::round(tension(ph) / pas) * pas, 'f', 3) + "\r\n";
    }
};

// The window's fake board made that chain.
std::shared_ptr<Chaine> brancher_chaine(Banc& banc) {
    auto chaine = std::make_shared<Chaine>();
    Comportement comportement;
    comportement.generateur = [chaine] { return chaine->reponse(); };
    banc.carte.changer_comportement(comportement);
    return chaine;
}

QPushButton* bouton(QWidget* dialogue, const QString& texte) {
    for (QPushButton* b : dialogue->findChildren<QPushButton*>()) {
        if (b->text() == texte && b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

QString texte_de(QWidget* dialogue, const char* nom) {
    return dialogue->findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

// In the assistant: the choice of solutions, then each solution dipped and read; what the result
// page says is kept in `resultat`.
void lire_tampons(QWidget* d, Chaine& chaine, int choix, const std::vector<double>& ph_vrais,
                  QString& resultat) {
    d->findChild<QComboBox*>(QStringLiteral("choix_solutions"))->setCurrentIndex(choix);
    bouton(d, QStringLiteral("Suivant"))->click();
    for (std::size_t i = 0; i < ph_vrais.size(); ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(
            texte_de(d, "etape").contains(QStringLiteral("lecture %1 sur").arg(i + 1)) ||
                !texte_de(d, "resultat").isEmpty(),
            5000);
        chaine.ph = ph_vrais[i];
        d->findChild<QPushButton*>(QStringLiteral("bouton_lire"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(texte_de(d, "lectures").count(QLatin1Char('\n')) >= int(i) &&
                                     !texte_de(d, "lectures").isEmpty(),
                                 40000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!texte_de(d, "resultat").isEmpty(), 40000);
    resultat = texte_de(d, "resultat");
}

void effacer_reglages() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
              QStringLiteral("Melvorin"))
        .clear();
}

} // namespace

class TestEtalonnageFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Settings of its own, apart from those of the tests that run beside it.
        QVERIFY(maison_.isValid());
        qputenv("HOME", maison_.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        effacer_reglages();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }
    void cleanup() { effacer_reglages(); }

    void deux_tampons_puis_solution_de_controle();
    void flacons_inverses_refuses();
    void carte_debranchee_pendant_l_etalonnage();
    void conductimetre_depuis_la_fenetre_principale();
    void etalonnage_garde_puis_ancien();

private:
    QTemporaryDir maison_;
};

// Buffers 4.00 and 10.06 (the 10.01 buffer at 20 °C, the assistant's default temperature) read
// 3.924 and 9.742 by the nominal conversion; after the calibration, a control solution of pH 7.02
// reads within 0.02 pH (the converter's step is 0.0137 pH: 3.924 is sent as 1.403 V, read 3.93),
// and the type B carries the calibration's u: √((0.02/√3)² + g²·u_l²) at a buffer, u_l the
// settled reading's √(0.0137²/12 + (0.02/2)²/3) = 0.0070, so about 0.0136 pH.
void TestEtalonnageFenetre::deux_tampons_puis_solution_de_controle() {
    Banc banc(experience_dosage_ph);
    const auto chaine = brancher_chaine(banc);
    QString resultat;
    {
        RepondeurDialogue assistant(
            QStringLiteral("dialogue_etalonnage"),
            [&](QWidget* d) {
                lire_tampons(d, *chaine, 2, {4.00, 10.06}, resultat);
                if (QPushButton* appliquer = bouton(d, QStringLiteral("Appliquer"))) {
                    appliquer->click();
                }
            },
            120000);
        QVERIFY(banc.choisir(QStringLiteral("Étalonner la chaîne de mesure…")));
        QVERIFY(assistant.vu());
    }
    qInfo("%s", qPrintable(resultat));
    QVERIFY2(resultat.startsWith(QStringLiteral("Pente : 96,")), qPrintable(resultat));
    QVERIFY(resultat.contains(QStringLiteral("Décalage à pH 7 : -0,")));
    QVERIFY(
        resultat.contains(QStringLiteral("Incertitude-type qu'il ajoute à chaque lecture : 0,01")));
    QVERIFY(resultat.contains(QStringLiteral("Lectures :\ntampon pH 4,00 : lu 3,93")));
    const QString ligne = banc.fenetre->graphe()->texte_etalonnage();
    QVERIFY2(ligne.startsWith(QStringLiteral("pH étalonné le ")), qPrintable(ligne));
    QVERIFY(ligne.contains(QStringLiteral(" : pente 96,")));
    QVERIFY(banc.entrees_du_menu().contains(QStringLiteral("Ne plus appliquer l'étalonnage")));

    // The control solution, and the buffers again, as points of the window.
    const std::vector<double> solutions{7.02, 4.00, 10.06};
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        chaine->ph = solutions[i];
        auto saisie = repondre_saisie(QString::number(i + 1));
        QTest::mouseClick(banc.fenetre->findChild<QToolButton*>(QStringLiteral("bouton_add")),
                          Qt::LeftButton);
        QVERIFY(saisie.vu());
        QTRY_COMPARE_WITH_TIMEOUT(banc.lignes_du_tableau(), int(i) + 1, 10000);
        const double lu = banc.fenetre->donnees().at(i).ordonnee;
        qInfo("pH %.2f lu %.4f après étalonnage", solutions[i], lu);
        QVERIFY2(std::abs(lu - solutions[i]) <= 0.02, qPrintable(QString::number(lu)));
        // Uncorrected, the same reading was 0.076 pH (at pH 4) to 0.32 pH (at 10.06) away.
        const double nominal = convertir_tension(Chaine::tension(solutions[i]), 14);
        QVERIFY(std::abs(nominal - solutions[i]) > 0.07);
    }
    QVERIFY(banc.fenetre->serie().etalonnage().has_value());
    const double u = banc.fenetre->serie().etalonnage()->correction.u_absolue;
    QVERIFY2(u > 0.012 && u < 0.016, qPrintable(QString::number(u)));

    // Forgotten: the Parts' conversion exactly, and the line gone.
    QVERIFY(banc.choisir(QStringLiteral("Ne plus appliquer l'étalonnage")));
    QVERIFY(banc.fenetre->graphe()->texte_etalonnage().isEmpty() ||
            banc.fenetre->graphe()->texte_etalonnage().startsWith(
                QStringLiteral("Points de la séance")));
    chaine->ph = 7.02;
    auto saisie = repondre_saisie(QStringLiteral("9"));
    QTest::mouseClick(banc.fenetre->findChild<QToolButton*>(QStringLiteral("bouton_add")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(banc.lignes_du_tableau(), 4, 10000);
    const double brut = banc.fenetre->donnees().back().ordonnee;
    const double tension = std::round(Chaine::tension(7.02) / (5.0 / 1023)) * (5.0 / 1023);
    QCOMPARE(brut, convertir_tension(QByteArray::number(tension, 'f', 3).toDouble(), 14));
    QVERIFY(!lire_etalonnages(banc.principale.port).ph);
}

// pH 10 read first where pH 4 is asked, and the other way round: refused, nothing applied.
void TestEtalonnageFenetre::flacons_inverses_refuses() {
    Banc banc(experience_dosage_ph);
    const auto chaine = brancher_chaine(banc);
    QString resultat;
    bool appliquer_offert = true;
    {
        RepondeurDialogue assistant(
            QStringLiteral("dialogue_etalonnage"),
            [&](QWidget* d) {
                lire_tampons(d, *chaine, 2, {10.06, 4.00}, resultat);
                appliquer_offert = bouton(d, QStringLiteral("Appliquer")) != nullptr;
                bouton(d, QStringLiteral("Annuler"))->click();
            },
            120000);
        QVERIFY(banc.choisir(QStringLiteral("Étalonner la chaîne de mesure…")));
    }
    QVERIFY2(resultat.startsWith(QStringLiteral("Étalonnage refusé.\n")), qPrintable(resultat));
    QVERIFY(resultat.contains(QStringLiteral("inversés")));
    QVERIFY(!appliquer_offert);
    QVERIFY(banc.fenetre->graphe()->texte_etalonnage().isEmpty());
    QVERIFY(!lire_etalonnages(banc.principale.port).ph);
    QVERIFY(!banc.entrees_du_menu().contains(QStringLiteral("Ne plus appliquer l'étalonnage")));
}

// The board unplugged while the first buffer is read: a box says why, the assistant goes back
// to its first step, and nothing is applied.
void TestEtalonnageFenetre::carte_debranchee_pendant_l_etalonnage() {
    Banc banc(experience_dosage_ph);
    QString boite;
    {
        RepondeurDialogue assistant(
            QStringLiteral("dialogue_etalonnage"),
            [&](QWidget* d) {
                bouton(d, QStringLiteral("Suivant"))->click();
                QTRY_VERIFY_WITH_TIMEOUT(
                    !texte_de(d, "valeur_en_direct").startsWith(QStringLiteral("…")), 10000);
                RepondeurBoite erreur(QMessageBox::Ok, 30000);
                Comportement debranchee;
                debranchee.raccrocher_apres_reponse = true;
                banc.carte.changer_comportement(debranchee);
                QTRY_VERIFY_WITH_TIMEOUT(erreur.boite().vue, 30000);
                boite = erreur.boite().texte;
                QVERIFY(texte_de(d, "etape").contains(QStringLiteral("Étape 1")));
                bouton(d, QStringLiteral("Annuler"))->click();
            },
            60000);
        QVERIFY(banc.choisir(QStringLiteral("Étalonner la chaîne de mesure…")));
    }
    QVERIFY2(boite.endsWith(QStringLiteral("L'étalonnage est interrompu : rien n'a changé.")),
             qPrintable(boite));
    QVERIFY(!lire_etalonnages(banc.principale.port).ph);
    QVERIFY(banc.fenetre->graphe()->texte_etalonnage().isEmpty());
}

// The main window's context menu, as a right click opens it: the conductimeter on calibre
// 2 mS/cm, the zero read in air and KCl 0.01 mol/L at 20 °C (1.278 mS/cm), on a chain whose
// gain is 4 % low behind 30 mV: the calibration kept for the board, slope 96 % and offset at zero
// 0.012 mS/cm (0.6 % of the calibre), which the calibration window then applies.
void TestEtalonnageFenetre::conductimetre_depuis_la_fenetre_principale() {
    DossierAssets dossier;
    CarteSimulee carte;
    Comportement comportement;
    auto sigma = std::make_shared<std::atomic<double>>(0.0);
    comportement.generateur = [sigma] {
        const double tension = 0.96 * *sigma * 5 / 2 + 0.030;
        const double pas = 5.0 / 1023;
        return QByteArray::number(std::round(tension / pas) * pas, 'f', 3) + "\r\n";
    };
    carte.changer_comportement(comportement);
    remplacer_enumeration_ports([&carte] { return QStringList{carte.chemin()}; });
    FenetrePrincipale principale(delais_carte_simulee);
    principale.ouvrir_application();
    QCOMPARE(principale.port_var(), carte.chemin());
    QString resultat;
    RepondeurDialogue assistant(
        QStringLiteral("dialogue_etalonnage"),
        [&](QWidget* d) {
            d->findChild<QComboBox*>(QStringLiteral("choix_chaine"))->setCurrentIndex(1);
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("valeur_1"))->text(),
                     QStringLiteral("0"));
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("valeur_2"))->text(),
                     QStringLiteral("1,278"));
            bouton(d, QStringLiteral("Suivant"))->click();
            for (const double valeur : {0.0, 1.278}) {
                *sigma = valeur;
                const int avant = texte_de(d, "lectures").count(QStringLiteral(" : lu "));
                d->findChild<QPushButton*>(QStringLiteral("bouton_lire"))->click();
                QTRY_VERIFY_WITH_TIMEOUT(texte_de(d, "lectures").count(QStringLiteral(" : lu ")) >
                                                 avant ||
                                             !texte_de(d, "resultat").isEmpty(),
                                         40000);
            }
            resultat = texte_de(d, "resultat");
            bouton(d, QStringLiteral("Appliquer"))->click();
        },
        120000);
    // The right click: the menu's entry chosen with the keyboard, as a teacher would.
    choisir_au_clic_droit(principale, QStringLiteral("Étalonner la chaîne de mesure…"));
    QVERIFY(assistant.vu());
    qInfo("%s", qPrintable(resultat));
    QVERIFY2(resultat.startsWith(QStringLiteral("Pente : 96,")), qPrintable(resultat));
    QVERIFY(resultat.contains(QStringLiteral("Décalage à zéro : +0,01")));
    const auto garde = lire_etalonnages(carte.chemin()).calibre_2;
    QVERIFY(garde);
    QVERIFY(std::abs(garde->pente_pourcent - 96) < 0.5);
    QVERIFY(std::abs(garde->decalage - 0.012) < 0.002);
    QVERIFY(!lire_etalonnages(carte.chemin()).ph);
    remplacer_enumeration_ports({});
}

// A calibration this computer keeps applies in a window opened later, on its chain only; past the
// validity the teacher set, its line says it is old.
void TestEtalonnageFenetre::etalonnage_garde_puis_ancien() {
    EtalonnageApplique e;
    e.chaine = ChaineMesure::ph;
    e.correction = {1 / 0.96, -0.084 / 0.96, 0.014, 0};
    e.pente_pourcent = 96;
    e.decalage = -0.196;
    e.instant = QDateTime::currentSecsSinceEpoch() - 2 * 86400;
    e.date = {2026, 12, 16, 10, 5};
    {
        CarteSimulee carte;
        garder_etalonnage(carte.chemin(), e);
    }
    {
        Banc ph(experience_dosage_ph);
        QCOMPARE(ph.fenetre->graphe()->texte_etalonnage(),
                 QStringLiteral("pH étalonné le 16/12 à 10 h 05 (ancien : à refaire) : pente "
                                "96,0 %, décalage -0,20"));
        QVERIFY(ph.entrees_du_menu().contains(QStringLiteral("Ne plus appliquer l'étalonnage")));
        // Full screen too, for the projector.
        QVERIFY(ph.choisir(QStringLiteral("Afficher en grand")));
        auto* grand = ph.fenetre->findChild<FenetreGrapheGrand*>();
        QVERIFY(grand);
        QCOMPARE(grand->graphe()->texte_etalonnage(), ph.fenetre->graphe()->texte_etalonnage());
        grand->close();
    }
    // A pH calibration is nothing to a conductivity.
    Banc conductimetrie(experience_dosage_conductimetrique);
    QVERIFY(conductimetrie.fenetre->graphe()->texte_etalonnage().isEmpty());
    QVERIFY(!conductimetrie.entrees_du_menu().contains(
        QStringLiteral("Ne plus appliquer l'étalonnage")));
}

QTEST_MAIN(TestEtalonnageFenetre)
#include "tst_etalonnage_fenetre.moc"
