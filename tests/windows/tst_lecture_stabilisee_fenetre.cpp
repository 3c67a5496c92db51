// "Lecture stabilisée" in a pH titration window, reached from the plot's menu and the "+" key, on
// the fake board: the value live with its mark, a point taken once an electrode-like signal has
// settled, a point taken at the maximum wait and marked, the criterion's dialog, and the board
// that stops answering, answers garbage or is unplugged; the window closed during a wait; and the
// line of advice a titration shows under its plot.
#include "support/banc_fenetre.h"

#include "experience/compte_rendu.h"
#include "trace/fenetre_graphe_grand.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

using namespace melvorin;
using namespace melvorin::test;

namespace {

using Horloge = std::chrono::steady_clock;

// The board's voltage as its converter gives it: 10-bit steps of 5 V, written with 3 decimals.
QByteArray reponse_pour(double tension) {
    const double pas = 5.0 / 1023;
    return QByteArray::number(std::round(tension / pas) * pas, 'f', 3) + "\r\n";
}

// An electrode after a drop of titrant: pH 7 + 1.4·e^(−t/2), t from the drop (the prompt closed);
// 8.4 before it.
struct Electrode {
    std::mutex verrou;
    std::optional<Horloge::time_point> goutte;
    void verser() {
        std::lock_guard garde(verrou);
        goutte = Horloge::now();
    }
    double secondes_depuis_la_goutte() {
        std::lock_guard garde(verrou);
        return goutte ? std::chrono::duration<double>(Horloge::now() - *goutte).count() : 0;
    }
    QByteArray reponse() {
        const double t = secondes_depuis_la_goutte();
        const double ph = 7 + 1.4 * std::exp(-t / 2);
        return reponse_pour(ph * 5 / 14);
    }
};

// Presses the button whose text is `texte` in the box named `nom`.
RepondeurDialogue presser(const QString& nom, const QString& texte, int delai_max_ms) {
    return RepondeurDialogue(
        nom,
        [texte](QWidget* boite) {
            for (QPushButton* bouton : boite->findChildren<QPushButton*>()) {
                if (bouton->text() == texte) {
                    bouton->click();
                    return;
                }
            }
        },
        delai_max_ms);
}

bool lecture_stabilisee_cochee(FenetreMesures& fenetre) {
    const std::unique_ptr<QMenu> menu = fenetre.menu_graphe(std::nullopt);
    for (const QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Lecture stabilisée")) {
            return action->isChecked();
        }
    }
    return false;
}

} // namespace

class TestLectureStabiliseeFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The criterion is kept in the settings: the test's own, left as it found them.
        QStandardPaths::setTestModeEnabled(true);
        effacer_reglages();
        // Nor any recovery file an interrupted run of this test left there.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }
    void cleanup() { effacer_reglages(); }

    void valeur_en_direct_puis_point_stable();
    void point_pris_a_l_attente_maximale();
    void carte_muette_bavarde_ou_debranchee_data();
    void carte_muette_bavarde_ou_debranchee();
    void fermeture_pendant_l_attente();
    void conseil_sous_le_graphique();

private:
    static void effacer_reglages() {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
                  QStringLiteral("Melvorin"))
            .clear();
    }
};

// The option from the plot's menu: the value shows over the plot, the "+" button asks the volume
// and the point comes once the last 5 s of readings stay within 0.02 pH. By hand, the 5 s range of
// 1.4·e^(−t/2) is 1.4·e^(−(t−5)/2)·(1 − e^(−2.5)): under 0.02 from t = 13.3 s after the drop
// (the converter's steps of 0.014 pH may settle it a little sooner, never before 10 s, where the
// range is still 0.10 pH). The point is pH 7 within the band, and its reading no saturation.
void TestLectureStabiliseeFenetre::valeur_en_direct_puis_point_stable() {
    Banc banc(experience_dosage_ph);
    auto electrode = std::make_shared<Electrode>();
    Comportement comportement;
    comportement.generateur = [electrode] { return electrode->reponse(); };
    banc.carte.changer_comportement(comportement);
    QVERIFY(banc.choisir(QStringLiteral("Lecture stabilisée")));
    QVERIFY(lecture_stabilisee_cochee(*banc.fenetre));
    QTRY_VERIFY_WITH_TIMEOUT(
        banc.fenetre->graphe()->texte_en_direct().startsWith(QStringLiteral("pH 8,4")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        banc.fenetre->graphe()->texte_en_direct().endsWith(QStringLiteral("\nstable")), 15000);
    const int commandes_avant = banc.carte.commandes_recues();
    {
        RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [electrode](QWidget* invite) {
            auto* champ = invite->findChild<QLineEdit*>(QStringLiteral("saisie"));
            champ->setText(QStringLiteral("5"));
            electrode->verser();
            QTest::keyClick(champ, Qt::Key_Return);
        });
        QTest::mouseClick(banc.fenetre->findChild<QToolButton*>(QStringLiteral("bouton_add")),
                          Qt::LeftButton);
        QVERIFY(saisie.vu());
    }
    // The window is not held while it waits: the live value goes on, marked as waiting.
    QTRY_VERIFY_WITH_TIMEOUT(
        banc.fenetre->graphe()->texte_en_direct().contains(QStringLiteral("attente")), 5000);
    QCOMPARE(banc.lignes_du_tableau(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(banc.lignes_du_tableau(), 1, 40000);
    const double attendu = electrode->secondes_depuis_la_goutte();
    qInfo("point pris %.1f s après la goutte", attendu);
    QVERIFY2(attendu >= 10, qPrintable(QString::number(attendu)));
    const PointMesure point = banc.fenetre->donnees().at(0);
    QCOMPARE(point.abscisse, 5.0);
    QVERIFY2(std::abs(point.ordonnee - 7) <= 0.02 + 14.0 / 1023,
             qPrintable(QString::number(point.ordonnee)));
    QVERIFY(banc.fenetre->serie().lectures_non_stabilisees().vide());
    // The readings came from the session held open, not from a reading of its own.
    QVERIFY(banc.carte.commandes_recues() > commandes_avant);
    // Off again with its key: the overlay goes.
    banc.taper(Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!lecture_stabilisee_cochee(*banc.fenetre));
    QVERIFY(banc.fenetre->graphe()->texte_en_direct().isEmpty());
}

// A reading that never settles (±0.5 pH around 7): with the criterion's maximum set to 3 s in its
// dialog, the box comes; "Attendre encore" waits 3 s more, then "Prendre la valeur actuelle"
// takes it, ringed on the plot, " ~" in the report's table and a line for it in the session file.
void TestLectureStabiliseeFenetre::point_pris_a_l_attente_maximale() {
    Banc banc(experience_dosage_ph);
    const auto debut = Horloge::now();
    Comportement comportement;
    comportement.generateur = [debut] {
        const double t = std::chrono::duration<double>(Horloge::now() - debut).count();
        return reponse_pour((7 + 0.5 * std::sin(3 * t)) * 5 / 14);
    };
    banc.carte.changer_comportement(comportement);
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_stabilite"), [](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("duree_observee"))
                ->setText(QStringLiteral("2"));
            d->findChild<QLineEdit*>(QStringLiteral("attente_minimale"))
                ->setText(QStringLiteral("0"));
            d->findChild<QLineEdit*>(QStringLiteral("attente_maximale"))
                ->setText(QStringLiteral("3"));
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(banc.choisir(QStringLiteral("Critère de stabilité")));
        QVERIFY(dialogue.vu());
    }
    QVERIFY(banc.choisir(QStringLiteral("Lecture stabilisée")));
    QTRY_VERIFY_WITH_TIMEOUT(
        banc.fenetre->graphe()->texte_en_direct().startsWith(QStringLiteral("pH ")), 10000);
    {
        RepondeurDialogue saisie = repondre_saisie(QStringLiteral("12.5"));
        banc.taper(Qt::Key_Insert, Qt::NoModifier);
        QVERIFY(saisie.vu());
    }
    {
        RepondeurDialogue encore = presser(QStringLiteral("boite_attente_depassee"),
                                           QStringLiteral("Attendre encore"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(encore.vu(), 20000);
    }
    QCOMPARE(banc.lignes_du_tableau(), 0);
    {
        RepondeurDialogue prendre = presser(QStringLiteral("boite_attente_depassee"),
                                            QStringLiteral("Prendre la valeur actuelle"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(banc.lignes_du_tableau(), 1, 20000);
    }
    const PointMesure point = banc.fenetre->donnees().at(0);
    QCOMPARE(point.abscisse, 12.5);
    QVERIFY(std::abs(point.ordonnee - 7) <= 0.5 + 14.0 / 1023);
    QVERIFY(banc.fenetre->serie().lectures_non_stabilisees().contient(point));
    QVERIFY(banc.fenetre->graphe()->scene().non_stabilisee(0));
    const ContenuCompteRendu contenu = banc.fenetre->compte_rendu({2026, 12, 18, 10, 5});
    QVERIFY(QString::fromStdString(contenu.lignes.at(0).ordonnee).endsWith(QStringLiteral(" ~")));
    const EtatRecupere etat = banc.fenetre->etat_seance(0);
    QCOMPARE(etat.non_stabilisees.size(), std::size_t(1));
    // The criterion was kept for the next window.
    QCOMPARE(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
                       QStringLiteral("Melvorin"))
                 .value(QStringLiteral("stabilite/ph/attente_max_s"))
                 .toDouble(),
             3.0);
}

// Silent, garbled five times in a row, or unplugged: a box says why, the option is off again,
// the point already taken stays and the wait in progress is given up.
void TestLectureStabiliseeFenetre::carte_muette_bavarde_ou_debranchee_data() {
    QTest::addColumn<int>("panne");
    QTest::addColumn<QString>("raison");
    QTest::newRow("muette") << 0 << QStringLiteral("5 lectures manquées de suite");
    QTest::newRow("bavarde") << 1 << QStringLiteral("donnée reçue invalide : abc");
    QTest::newRow("débranchée") << 2 << QString();
}

void TestLectureStabiliseeFenetre::carte_muette_bavarde_ou_debranchee() {
    QFETCH(int, panne);
    QFETCH(QString, raison);
    Banc banc(experience_dosage_ph);
    banc.enregistrer({{1, 3.5}});
    QVERIFY(banc.choisir(QStringLiteral("Lecture stabilisée")));
    QTRY_VERIFY_WITH_TIMEOUT(
        banc.fenetre->graphe()->texte_en_direct().startsWith(QStringLiteral("pH 3,39")), 10000);
    {
        RepondeurDialogue saisie = repondre_saisie(QStringLiteral("2"));
        banc.taper(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(saisie.vu());
    }
    Comportement comportement;
    comportement.silencieuse = panne == 0;
    comportement.reponse = "abc\r\n";
    comportement.raccrocher_apres_reponse = panne == 2;
    RepondeurBoite boite(QMessageBox::Ok, 30000);
    banc.carte.changer_comportement(comportement);
    QTRY_VERIFY_WITH_TIMEOUT(boite.boite().vue, 30000);
    QVERIFY2(boite.boite().texte.startsWith(QStringLiteral("La lecture stabilisée s'est arrêtée")),
             qPrintable(boite.boite().texte));
    QVERIFY2(boite.boite().texte.contains(raison), qPrintable(boite.boite().texte));
    QVERIFY(!lecture_stabilisee_cochee(*banc.fenetre));
    QVERIFY(banc.fenetre->graphe()->texte_en_direct().isEmpty());
    QVERIFY(memes_donnees(banc.fenetre->donnees(), {{1, 3.5}}));
    // "+" is the one reading again: a board that answers gives its point, one unplugged the
    // one reading's own box.
    if (panne != 2) {
        banc.carte.changer_comportement(repondant("1.21\r\n"));
    }
    RepondeurBoite erreur(QMessageBox::Ok, 10000);
    {
        RepondeurDialogue saisie = repondre_saisie(QStringLiteral("3"));
        banc.taper(Qt::Key_Insert, Qt::NoModifier);
        QVERIFY(saisie.vu());
    }
    if (panne == 2) {
        QVERIFY(
            erreur.boite().texte.startsWith(QStringLiteral("Impossible de lire depuis l'Arduino")));
        QCOMPARE(banc.lignes_du_tableau(), 1);
    } else {
        QVERIFY(!erreur.boite().vue);
        QCOMPARE(banc.lignes_du_tableau(), 2);
    }
}

// Closed while it waits for a settled reading: the window goes at once, the board's session is
// ended, and nothing reaches the deleted window.
void TestLectureStabiliseeFenetre::fermeture_pendant_l_attente() {
    auto banc = std::make_unique<Banc>(experience_dosage_ph);
    QVERIFY(banc->choisir(QStringLiteral("Lecture stabilisée")));
    QTRY_VERIFY_WITH_TIMEOUT(
        banc->fenetre->graphe()->texte_en_direct().startsWith(QStringLiteral("pH ")), 10000);
    {
        RepondeurDialogue saisie = repondre_saisie(QStringLiteral("2"));
        banc->taper(Qt::Key_Insert, Qt::NoModifier);
        QVERIFY(saisie.vu());
    }
    QPointer<FenetreMesures> fenetre = banc->fenetre;
    fenetre->close();
    traiter_suppressions();
    QVERIFY(fenetre.isNull());
    QVERIFY(banc->principale.lanceurs_actifs(true));
    const int commandes = banc->carte.commandes_recues();
    QTest::qWait(1500);
    QVERIFY(banc->carte.commandes_recues() <= commandes + 1); // at most the reading in flight
}

// The line of advice after each point, in the window and full screen, and its menu entry: 20 mL
// of HCl 0.05 mol/L, NaOH 0.1 mol/L, points at 0 to 5 mL computed from the chemistry (the line's
// figures are worked by hand in tst_conseil_titrage).
void TestLectureStabiliseeFenetre::conseil_sous_le_graphique() {
    Banc banc(experience_dosage_ph);
    const Titrage hcl{0.05, 20, 0, 0.1, -1};
    QCOMPARE(banc.fenetre->graphe()->texte_conseil(),
             QStringLiteral("Prochain ajout conseillé : 1 mL\nV_E estimé : pas encore (4 "
                            "points après le début)"));
    for (int v = 0; v <= 5; ++v) {
        banc.enregistrer({{double(v), ph(hcl, v)}});
    }
    const QString attendu = QStringLiteral("Prochain ajout conseillé : 2 mL\nV_E estimé : "
                                           "10,00 ± 0,09 mL (fonction de Gran)");
    QCOMPARE(banc.fenetre->graphe()->texte_conseil(), attendu);
    banc.taper(Qt::Key_F11, Qt::NoModifier);
    QTRY_VERIFY(banc.fenetre->graphe_grand());
    QCOMPARE(banc.fenetre->graphe_grand()->graphe()->texte_conseil(), attendu);
    banc.taper(Qt::Key_F11, Qt::NoModifier);
    QTRY_VERIFY(!banc.fenetre->graphe_grand());
    QVERIFY(banc.choisir(QStringLiteral("Conseils pendant le titrage")));
    QVERIFY(banc.fenetre->graphe()->texte_conseil().isEmpty());
    QVERIFY(banc.choisir(QStringLiteral("Conseils pendant le titrage")));
    QCOMPARE(banc.fenetre->graphe()->texte_conseil(), attendu);
    // Not a line of the report.
    const ContenuCompteRendu contenu = banc.fenetre->compte_rendu({2026, 12, 18, 10, 5});
    for (const ResultatCompteRendu& resultat : contenu.resultats) {
        for (const std::string& ligne : resultat.lignes) {
            QVERIFY(!QString::fromStdString(ligne).contains(QStringLiteral("conseillé")));
        }
    }
}

QTEST_MAIN(TestLectureStabiliseeFenetre)
#include "tst_lecture_stabilisee_fenetre.moc"
