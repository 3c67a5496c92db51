// The kinetics window against the fake board: the launchers' contract, a run whose readings grow
// the table and the plot one at a time, a stop that keeps the points and a resumption whose times
// go on, the rate laws fitted on a first-order curve, and closing with points asking first.
#include "instrument/ports_serie.h"
#include "stockage/fichier_recuperation.h"
#include "support/boites_modales.h"
#include "support/carte_simulee.h"
#include "support/choix_menu.h"
#include "support/memes_bits.h"
#include "support/principale_simulee.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "windows/dialogue_lois_cinetiques.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// A board whose voltage follows 4 + (0.5 − 4)·e^(−t/2) volts, t in s from its creation: a
// first-order law with k = 0.5 s⁻¹ read as a voltage.
Comportement exponentielle() {
    Comportement comportement;
    const auto debut = std::chrono::steady_clock::now();
    comportement.generateur = [debut] {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        return QByteArray::number(4.0 + (0.5 - 4.0) * std::exp(-0.5 * t), 'f', 3) + "\r\n";
    };
    return comportement;
}

// The plot menu's entry beside the points whose text begins with `debut`.
bool choisir(FenetreSuiviTemporel* fenetre, const QString& debut) {
    return choisir_dans_le_menu(*fenetre, debut);
}

QPushButton* bouton(FenetreSuiviTemporel* fenetre, const char* nom) {
    return fenetre->findChild<QPushButton*>(QString::fromLatin1(nom));
}

QString etat_de(FenetreSuiviTemporel* fenetre) {
    return fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))->text();
}

struct Banc {
    CarteSimulee carte{exponentielle()};
    PrincipaleSimulee principale;
    QPointer<FenetreSuiviTemporel> fenetre;

    Banc() {
        principale.port = carte.chemin();
        fenetre = FenetreSuiviTemporel::ouvrir(principale.contexte());
        fenetre->findChild<QComboBox*>(QStringLiteral("grandeur"))->setCurrentIndex(3);
        fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("periode"))->setValue(0.5);
    }
    ~Banc() {
        if (fenetre) {
            RepondeurBoite oui(QMessageBox::Yes);
            fenetre->close();
            traiter_suppressions();
        }
    }
};

} // namespace

class TestSuiviTemporelFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dossier_.isValid());
        remplacer_dossier_recuperation(dossier_.path());
    }
    void contrat_des_lanceurs();
    void suivi_arret_et_reprise();
    void lois_ajustees();
    void depart_automatique();
    void points_exportes();
    void points_retires_annules_et_rouverts();
    void compte_rendu_en_pdf();
    void programme_tue_en_cours_de_suivi();
    void compte_rendu_par_le_menu();
    void reglages_verrouilles_pendant_le_suivi();
    void nouveau_suivi_sur_toute_la_duree();
    void reprise_sur_un_autre_port();
    void fichiers_nommes_par_le_titre();
    void modelisation_d_un_titre_chimique();
    void valeur_finale_mesuree_a_part();
    void virgules_decimales_partout();

private:
    QTemporaryDir dossier_;
};

void TestSuiviTemporelFenetre::contrat_des_lanceurs() {
    Banc banc;
    QVERIFY(banc.principale.lanceurs_actifs(false));
    QCOMPARE(banc.fenetre->windowModality(), Qt::ApplicationModal);
    QVERIFY(banc.fenetre->width() <= 1024 && banc.fenetre->height() <= 740);
    banc.fenetre->close(); // no points: no question
    traiter_suppressions();
    QVERIFY(!banc.fenetre);
    QVERIFY(banc.principale.lanceurs_actifs(true));
    // No port chosen in the main window: none is taken in the window's list on a guess, even
    // where the system lists one (a machine's own console).
    remplacer_enumeration_ports([] { return QStringList{QStringLiteral("ttyS0")}; });
    PrincipaleSimulee sans_port;
    QPointer<FenetreSuiviTemporel> fenetre = FenetreSuiviTemporel::ouvrir(sans_port.contexte());
    QCOMPARE(fenetre->findChild<QComboBox*>(QStringLiteral("port_suivi"))->currentText(),
             QString());
    remplacer_enumeration_ports({});
    fenetre->close();
    traiter_suppressions();
}

// Readings in the table and on the plot as they come; a stop keeps them; a resumption goes on
// with the same clock; closing with points asks, and "No" keeps the window.
void TestSuiviTemporelFenetre::suivi_arret_et_reprise() {
    Banc banc;
    // The widest value: a conductivity on the 20 mS/cm calibre ("14.6432 mS/cm").
    banc.fenetre->findChild<QComboBox*>(QStringLiteral("grandeur"))->setCurrentIndex(1);
    banc.fenetre->demarrer();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 4, 10000);
    // Running, with its value, times and count shown: still within a 1024 px screen.
    QVERIFY2(banc.fenetre->minimumSizeHint().width() <= 1000 && banc.fenetre->width() <= 1000,
             qPrintable(QString::number(banc.fenetre->minimumSizeHint().width())));
    banc.fenetre->arreter();
    QTRY_VERIFY(banc.fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))
                    ->text()
                    .startsWith(QStringLiteral("Suivi arrêté.")));
    const std::size_t avant = banc.fenetre->serie().donnees().size();
    const double dernier_t = banc.fenetre->serie().donnees().back().abscisse;
    QCOMPARE(banc.fenetre->findChild<QTableView*>()->model()->rowCount(), int(avant));
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), avant);
    banc.fenetre->reprendre();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= avant + 2, 10000);
    QVERIFY(banc.fenetre->serie().donnees()[avant].abscisse > dernier_t);
    banc.fenetre->arreter();
    {
        RepondeurBoite non(QMessageBox::No);
        banc.fenetre->close();
        QVERIFY(non.boite().vue);
        QCOMPARE(non.boite().texte, QStringLiteral("Voulez-vous vraiment quitter cette fenêtre ?"));
    }
    traiter_suppressions();
    QVERIFY(banc.fenetre);
}

// Twelve readings of the board's first-order voltage: both laws fitted, the first retained or no
// verdict, k written with its uncertainty, and then with its uncertainty by Monte-Carlo.
void TestSuiviTemporelFenetre::lois_ajustees() {
    Banc banc;
    banc.fenetre->demarrer();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 12, 15000);
    banc.fenetre->arreter();
    // A reading in flight still comes in after the stop asked: the fit waits for the run's end,
    // so that its last reading is the run's.
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    banc.fenetre->ajuster_lois();
    const QString resultats =
        banc.fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))->text();
    QVERIFY2(resultats.startsWith(QStringLiteral("Ordre 1 : y = y∞ + (y₀ − y∞)·e^(−k·t)\nk = ")),
             qPrintable(resultats));
    QVERIFY2(resultats.contains(QStringLiteral("u(k) = ")), qPrintable(resultats));
    QVERIFY2(!resultats.contains(QStringLiteral("La loi d'ordre 2 décrit mieux")),
             qPrintable(resultats));
    // u(k) by draws, computed apart and added under the results.
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))
                                 ->text()
                                 .contains(QStringLiteral("Par Monte-Carlo (1000 tirages) : k = ")),
                             10000);
    QVERIFY(banc.fenetre->graphe()->ligne_presente());
    // The retained law's residuals under the plot, the half-reaction time read drawn over it,
    // within the run (its voltage crosses 2.25 V at 1.39 s of the board's clock).
    auto* residus = banc.fenetre->findChild<GrapheResidus*>(QStringLiteral("graphe_residus"));
    QVERIFY(residus && residus->isVisible());
    QVERIFY2(residus->legende().startsWith(QStringLiteral("résidus de l'ordre 1 (de ")),
             qPrintable(residus->legende()));
    QVERIFY(residus->legende().endsWith(QStringLiteral(" V) selon t (s)")));
    GrapheMesures* graphe = banc.fenetre->graphe();
    QVERIFY(graphe->texte_etiquette_equivalence().startsWith(QStringLiteral("t½ lu = ")));
    QVERIFY(*graphe->equivalence_tracee() > 0 &&
            *graphe->equivalence_tracee() < banc.fenetre->serie().donnees().back().abscisse);
    // The window's end handle dragged to 4.3 s: the end typed there, the laws fitted again on
    // the readings up to it.
    const PointMesure fin = banc.fenetre->serie().donnees().back();
    const QPoint prise = graphe->position_vue(QPointF(fin.abscisse, fin.ordonnee));
    QVERIFY(graphe->poignee_sous(prise) == std::optional<int>(1));
    const QPoint arrivee = graphe->position_vue(QPointF(4.3, fin.ordonnee));
    QTest::mousePress(graphe->viewport(), Qt::LeftButton, Qt::NoModifier, prise);
    QMouseEvent mouvement(QEvent::MouseMove, arrivee, graphe->viewport()->mapToGlobal(arrivee),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(graphe->viewport(), &mouvement);
    QTest::mouseRelease(graphe->viewport(), Qt::LeftButton, Qt::NoModifier, arrivee);
    auto* borne_fin = banc.fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("fin_ajustement"));
    QVERIFY2(std::abs(borne_fin->value() - 4.3) < 0.05,
             qPrintable(QString::number(borne_fin->value())));
    std::size_t avant_la_borne = 0;
    for (const PointMesure& point : banc.fenetre->serie().donnees()) {
        avant_la_borne += point.abscisse >= 0 && point.abscisse <= borne_fin->value() ? 1 : 0;
    }
    QVERIFY2(banc.fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))
                 ->text()
                 .contains(QStringLiteral(" sur %1 mesures").arg(avant_la_borne)),
             qPrintable(QString::number(avant_la_borne)));
    // Both laws side by side, and the first order linearised: on a first-order voltage, a line
    // of slope −k (the board's k is 0.5 s⁻¹).
    auto* comparer = banc.fenetre->findChild<QPushButton*>(QStringLiteral("comparer_lois"));
    QVERIFY(comparer->isEnabled());
    QString legende_linearisee;
    bool deux_lois = false;
    bool sans_legende = false;
    RepondeurDialogue dialogue(QStringLiteral("dialogue_lois_cinetiques"), [&](QWidget* widget) {
        auto* lois = static_cast<DialogueLoisCinetiques*>(widget);
        legende_linearisee = lois->graphe_linearise()->texte_legende_ligne();
        deux_lois = lois->graphe_ordre_1()->ligne_presente() && lois->graphe_ordre_2() &&
                    lois->graphe_ordre_2()->ligne_presente();
        // The laws are written under their plots: no legend covers their first readings.
        sans_legende = !lois->graphe_ordre_1()->chart()->legend()->isVisible() &&
                       !lois->graphe_ordre_2()->chart()->legend()->isVisible();
        lois->reject();
    });
    comparer->click();
    QVERIFY(dialogue.vu() && deux_lois && sans_legende);
    // Decimal commas, as the whole window writes its numbers.
    QVERIFY2(legende_linearisee.startsWith(QStringLiteral("pente = -0,")),
             qPrintable(legende_linearisee));
    const double pente = legende_linearisee.section(QLatin1Char(' '), 2, 2)
                             .replace(QLatin1Char(','), QLatin1Char('.'))
                             .toDouble();
    QVERIFY2(std::abs(pente + 0.5) < 0.05, qPrintable(legende_linearisee));
    // The fit's time window typed: up to 2.8 s, the six readings of the first 2.55 s.
    banc.fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("fin_ajustement"))->setValue(2.8);
    banc.fenetre->ajuster_lois();
    const QString sur_six =
        banc.fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))->text();
    QVERIFY2(sur_six.contains(QStringLiteral("χ² réduit : ")) &&
                 sur_six.contains(QStringLiteral(" sur 6 mesures")),
             qPrintable(sur_six));
    QVERIFY(
        banc.fenetre->graphe()->texte_legende_ligne().startsWith(QStringLiteral("Ordre 1 : k = ")));
}

// Armed with a threshold of 1 V on the board's rising voltage (0.5 V at its start, 4 V at the
// end): nothing is recorded until a reading departs from the first by over 1 V; that one is
// t = 0, the readings before it come at negative times, and the times go on from it.
void TestSuiviTemporelFenetre::depart_automatique() {
    Banc banc;
    banc.fenetre->findChild<QCheckBox*>(QStringLiteral("depart_automatique"))->setChecked(true);
    banc.fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("seuil_depart"))->setValue(1.0);
    banc.fenetre->demarrer();
    auto* etat = banc.fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"));
    QVERIFY2(etat->text().startsWith(QStringLiteral("En attente du départ")),
             qPrintable(etat->text()));
    QVERIFY(banc.fenetre->serie().donnees().empty());
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 5, 15000);
    banc.fenetre->arreter();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    const std::vector<PointMesure>& points = banc.fenetre->serie().donnees();
    const auto depart = std::find_if(points.begin(), points.end(),
                                     [](const PointMesure& point) { return point.abscisse == 0; });
    QVERIFY(depart != points.end() && depart != points.begin());
    QVERIFY(points.front().abscisse < 0 && points.front().abscisse >= -10);
    QVERIFY(depart->ordonnee - points.front().ordonnee > 1.0);
    for (auto avant = points.begin(); avant != depart - 1; ++avant) {
        QVERIFY(avant[1].ordonnee - points.front().ordonnee <= 1.0); // none departed earlier
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        QVERIFY(points[i].abscisse > points[i - 1].abscisse);
    }
    QVERIFY(std::abs(depart[1].abscisse - 0.5) < 0.2); // the next reading a period later
}

// The run's points exported as the other windows export theirs: the time and the quantity in the
// header, one record a reading, decimal commas.
void TestSuiviTemporelFenetre::points_exportes() {
    Banc banc;
    banc.fenetre->demarrer();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 3, 10000);
    banc.fenetre->arreter();
    QTRY_VERIFY(banc.fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))
                    ->text()
                    .startsWith(QStringLiteral("Suivi arrêté.")));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("suivi.csv"));
    RepondeurDialogue dialogue(QStringLiteral("dialogue_enregistrement"), [&](QWidget* widget) {
        auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nom->setText(chemin);
        QTest::keyClick(nom, Qt::Key_Return);
    });
    RepondeurBoite succes(QMessageBox::Ok);
    banc.fenetre->exporter_csv();
    QCOMPARE(succes.boite().texte, QStringLiteral("Fichier exporté."));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = fichier.readAll().split('\n');
    QCOMPARE(lignes.first().trimmed(), QByteArray("Temps (s);Tension (V)"));
    QVERIFY(lignes[1].contains(',') && lignes[1].contains(';'));
    QCOMPARE(lignes.size() - 2,
             qsizetype(banc.fenetre->serie().donnees().size())); // header, last end
}

// Between runs: a point removed after asking, the removal undone bit for bit, the exported file
// opened again under another quantity (its header brings the voltage back), and the plot full
// screen with the same points. During a run, removing does nothing.
void TestSuiviTemporelFenetre::points_retires_annules_et_rouverts() {
    Banc banc;
    banc.fenetre->demarrer();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 4, 10000);
    banc.fenetre->supprimer_point(1); // refused while the run goes: no question, nothing removed
    QVERIFY(banc.fenetre->serie().donnees().size() >= 4);
    banc.fenetre->arreter();
    QTRY_VERIFY(banc.fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))
                    ->text()
                    .startsWith(QStringLiteral("Suivi arrêté.")));
    const std::vector<PointMesure> lus = banc.fenetre->serie().donnees();
    {
        RepondeurBoite oui(QMessageBox::Yes);
        banc.fenetre->supprimer_point(1);
        QVERIFY(oui.boite().texte.startsWith(QStringLiteral("Supprimer le point (")));
    }
    QCOMPARE(banc.fenetre->serie().donnees().size(), lus.size() - 1);
    QCOMPARE(banc.fenetre->findChild<QTableView*>()->model()->rowCount(), int(lus.size() - 1));
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), lus.size() - 1);
    banc.fenetre->annuler();
    QVERIFY(memes_bits(banc.fenetre->serie().donnees(), lus));

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("suivi.csv"));
    const auto choisir = [&](QWidget* widget) {
        auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nom->setText(chemin);
        QTest::keyClick(nom, Qt::Key_Return);
    };
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_enregistrement"), choisir);
        RepondeurBoite succes(QMessageBox::Ok);
        banc.fenetre->exporter_csv();
    }
    auto* grandeur = banc.fenetre->findChild<QComboBox*>(QStringLiteral("grandeur"));
    grandeur->setCurrentIndex(2); // pH
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_ouverture"), choisir);
        RepondeurBoite oui(QMessageBox::Yes); // over the window's points
        banc.fenetre->ouvrir_points();
        QVERIFY(oui.boite().texte.startsWith(QStringLiteral("Remplacer les ")));
    }
    QCOMPARE(banc.fenetre->grandeur(), GrandeurSuivie::tension);
    QCOMPARE(banc.fenetre->serie().donnees().size(), lus.size());
    for (std::size_t i = 0; i < lus.size(); ++i) {
        // The export writes every digit: the same doubles come back.
        QCOMPARE(banc.fenetre->serie().donnees()[i].abscisse, lus[i].abscisse);
        QCOMPARE(banc.fenetre->serie().donnees()[i].ordonnee, lus[i].ordonnee);
    }
    QVERIFY(!banc.fenetre->findChild<QPushButton*>(QStringLiteral("reprendre"))->isEnabled());

    banc.fenetre->afficher_en_grand();
    auto* grand = banc.fenetre->findChild<QWidget*>(QStringLiteral("fenetre_graphe_grand"));
    QVERIFY(grand && grand->isVisible());
    QCOMPARE(grand->findChild<GrapheMesures*>()->points_traces().size(), lus.size());
    banc.fenetre->afficher_en_grand();
    traiter_suppressions();
    QVERIFY(!banc.fenetre->findChild<QWidget*>(QStringLiteral("fenetre_graphe_grand")));
}

// The report saved as PDF after a fit and its draws: the settings, both laws with k and its
// uncertainty by draws, the comparison and the table, as pdftotext reads them back.
void TestSuiviTemporelFenetre::compte_rendu_en_pdf() {
    Banc banc;
    banc.fenetre->findChild<QLineEdit*>()->setText(QStringLiteral("Décharge d'un condensateur"));
    banc.fenetre->demarrer();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 10, 15000);
    banc.fenetre->arreter();
    QTRY_VERIFY(banc.fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))
                    ->text()
                    .startsWith(QStringLiteral("Suivi arrêté.")));
    banc.fenetre->ajuster_lois();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))
                                 ->text()
                                 .contains(QStringLiteral("Par Monte-Carlo")),
                             10000);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("compte rendu.pdf"));
    RepondeurDialogue dialogue(QStringLiteral("dialogue_compte_rendu"), [&](QWidget* widget) {
        auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nom->setText(chemin);
        QTest::keyClick(nom, Qt::Key_Return);
    });
    banc.fenetre->enregistrer_compte_rendu();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(20000));
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& attendu :
         {QStringLiteral("Suivi temporel — Décharge d'un condensateur"),
          QStringLiteral("Réglages du suivi"), QStringLiteral("Grandeur suivie : Tension (V)"),
          QStringLiteral("Période : une mesure toutes les 0,5 s"), QStringLiteral("Loi d'ordre 1"),
          QStringLiteral("Loi d'ordre 2"),
          QStringLiteral("Par Monte-Carlo (1000 tirages) : k = 0,"),
          QStringLiteral("Comparaison des lois"), QStringLiteral("Temps (s)"),
          QStringLiteral("résidus de l'ordre 1")}) {
        QVERIFY2(texte.contains(attendu), qPrintable(attendu + QStringLiteral("\n") + texte));
    }
    // Ctrl+P: the system's print dialog, for the same report.
    RepondeurDialogue impression(QStringLiteral("dialogue_impression"), [](QWidget* dialogue) {
        static_cast<QDialog*>(dialogue)->reject();
    });
    banc.fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(banc.fenetre));
    QTest::keyClick(banc.fenetre, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(impression.vu());
}

// A program killed (SIGKILL) after a run: a new window offers the run back, and every reading
// comes back bit for bit, with its quantity.
void TestSuiviTemporelFenetre::programme_tue_en_cours_de_suivi() {
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--enfant"), dossier_.path()});
    QVERIFY(enfant.waitForStarted());
    std::vector<PointMesure> lus;
    QByteArray ligne;
    while (ligne != "pret") {
        QVERIFY(enfant.canReadLine() || enfant.waitForReadyRead(30000));
        ligne = enfant.readLine().trimmed();
        const QList<QByteArray> bits = ligne.split(' ');
        if (bits.size() == 2) {
            lus.push_back({std::bit_cast<double>(bits[0].toULongLong(nullptr, 16)),
                           std::bit_cast<double>(bits[1].toULongLong(nullptr, 16))});
        }
    }
    QVERIFY(lus.size() >= 5);
    enfant.kill(); // no destructor, no event, nothing saved on the way out
    QVERIFY(enfant.waitForFinished());

    RepondeurBoite oui(QMessageBox::Yes);
    CarteSimulee carte;
    PrincipaleSimulee principale;
    principale.port = carte.chemin();
    QPointer<FenetreSuiviTemporel> fenetre = FenetreSuiviTemporel::ouvrir(principale.contexte());
    QTRY_VERIFY(oui.boite().vue);
    QTRY_COMPARE(fenetre->serie().donnees().size(), lus.size());
    QVERIFY(memes_bits(fenetre->serie().donnees(), lus));
    QCOMPARE(fenetre->grandeur(), GrandeurSuivie::tension);
    QCOMPARE(fenetre->graphe()->points_traces().size(), lus.size());
    // The run comes back with its settings, interrupted, and can go on with its clock.
    QCOMPARE(fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("periode"))->value(), 0.5);
    QCOMPARE(fenetre->findChild<QLineEdit*>()->text(),
             QStringLiteral("Décharge d'un condensateur"));
    QVERIFY2(etat_de(fenetre).startsWith(QStringLiteral("Suivi interrompu")),
             qPrintable(etat_de(fenetre)));
    QVERIFY(bouton(fenetre, "reprendre")->isEnabled());
    // Starting again would erase them: it asks, and "No" keeps them.
    {
        RepondeurBoite non(QMessageBox::No);
        bouton(fenetre, "demarrer")->click();
        QCOMPARE(non.boite().texte,
                 QStringLiteral("Effacer les %1 mesures et recommencer ?").arg(lus.size()));
    }
    QCOMPARE(fenetre->serie().donnees().size(), lus.size());
    // Resumed on the board of this window: its times go on after the last, none invented.
    bouton(fenetre, "reprendre")->click();
    QTRY_VERIFY_WITH_TIMEOUT(fenetre->serie().donnees().size() >= lus.size() + 2, 10000);
    QVERIFY(fenetre->serie().donnees()[lus.size()].abscisse > lus.back().abscisse);
    bouton(fenetre, "arreter")->click();
    RepondeurBoite fermer(QMessageBox::Yes);
    fenetre->close();
    traiter_suppressions();
}

// After a run and a fit, the plot menu's entries write the report as PDF, with the fit's window,
// and open the print dialog.
void TestSuiviTemporelFenetre::compte_rendu_par_le_menu() {
    Banc banc;
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 8, 15000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    bouton(banc.fenetre, "ajuster_lois")->click();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("suivi.pdf"));
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_compte_rendu"), [&](QWidget* widget) {
            auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nom->setText(chemin);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Enregistrer le compte rendu (PDF)…")));
        QVERIFY(dialogue.vu());
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(20000));
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const std::size_t n = banc.fenetre->serie().donnees().size();
    // From the first reading, a few ms after the start, to the last: every reading fitted.
    QVERIFY2(texte.contains(QStringLiteral("Ajustement de t = 0,")) &&
                 texte.contains(QStringLiteral("(%1 mesures sur %1)").arg(n)),
             qPrintable(texte));
    RepondeurDialogue impression(QStringLiteral("dialogue_impression"), [](QWidget* dialogue) {
        static_cast<QDialog*>(dialogue)->reject();
    });
    QVERIFY(choisir(banc.fenetre, QStringLiteral("Imprimer…")));
    QVERIFY(impression.vu());
}

// While the run goes, no setting changes (a period typed goes back, and the run keeps its own);
// once it has readings, the quantity stays theirs, with a line saying why, until "Nouveau
// suivi…" erases them after asking.
void TestSuiviTemporelFenetre::reglages_verrouilles_pendant_le_suivi() {
    Banc banc;
    auto* periode = banc.fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("periode"));
    auto* grandeur = banc.fenetre->findChild<QComboBox*>(QStringLiteral("grandeur"));
    auto* verrou = banc.fenetre->findChild<QLabel*>(QStringLiteral("verrou_reglages"));
    QVERIFY(verrou->isHidden());
    // "jusqu'à l'arrêt" ticked and unticked: the run has no duration, then 15 min again.
    auto* sans_fin = banc.fenetre->findChild<QCheckBox*>(QStringLiteral("sans_fin"));
    sans_fin->setChecked(true);
    QVERIFY(!banc.fenetre->suivi().reglages().duree_min);
    sans_fin->setChecked(false);
    QCOMPARE(banc.fenetre->suivi().reglages().duree_min, std::optional<double>(15));
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!banc.fenetre->serie().donnees().empty(), 10000);
    QVERIFY(!periode->isEnabled() && !grandeur->isEnabled());
    QVERIFY(!verrou->isHidden());
    QVERIFY2(verrou->text().startsWith(QStringLiteral("Réglages verrouillés pendant le suivi")),
             qPrintable(verrou->text()));
    periode->setValue(5); // as a program could; the window takes it back
    QCOMPARE(periode->value(), 0.5);
    grandeur->setCurrentIndex(2);
    QCOMPARE(banc.fenetre->grandeur(), GrandeurSuivie::tension);
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 4, 10000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    // The readings came every 0.5 s, and the report says so.
    const std::vector<PointMesure>& points = banc.fenetre->serie().donnees();
    QVERIFY(points[3].abscisse - points[2].abscisse < 1.0);
    QCOMPARE(banc.fenetre->compte_rendu({1, 2, 2027, 14, 30}).resultats.front().lignes[1],
             std::string("Période : une mesure toutes les 0,5 s"));
    QVERIFY(periode->isEnabled() && !grandeur->isEnabled());
    QVERIFY2(verrou->text().startsWith(QStringLiteral("Grandeur verrouillée : les ")),
             qPrintable(verrou->text()));
    {
        RepondeurBoite oui(QMessageBox::Yes);
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Nouveau suivi…")));
        QVERIFY(oui.boite().texte.startsWith(QStringLiteral("Effacer les ")));
    }
    QVERIFY(banc.fenetre->serie().donnees().empty());
    QVERIFY(grandeur->isEnabled() && verrou->isHidden());
    grandeur->setCurrentIndex(2);
    QCOMPARE(banc.fenetre->grandeur(), GrandeurSuivie::ph);
}

// A fit's window moved to 1.5 s, then a new run: the fit covers the new run from its start.
void TestSuiviTemporelFenetre::nouveau_suivi_sur_toute_la_duree() {
    Banc banc;
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 8, 15000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    auto* debut = banc.fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("debut_ajustement"));
    debut->setValue(1.5);
    bouton(banc.fenetre, "ajuster_lois")->click();
    QVERIFY(banc.fenetre->suivi().lois());
    {
        RepondeurBoite oui(QMessageBox::Yes);
        bouton(banc.fenetre, "demarrer")->click();
        QVERIFY(oui.boite().texte.startsWith(QStringLiteral("Effacer les ")));
    }
    QCOMPARE(debut->value(), 0.0);
    QVERIFY(!banc.fenetre->suivi().lois());
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 8, 15000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    bouton(banc.fenetre, "ajuster_lois")->click();
    QVERIFY(banc.fenetre->suivi().lois());
    std::size_t depuis_le_melange = 0;
    for (const PointMesure& point : banc.fenetre->serie().donnees()) {
        depuis_le_melange += point.abscisse >= 0 ? 1 : 0;
    }
    QCOMPARE(banc.fenetre->suivi().lois()->points.size(), depuis_le_melange);
}

// The board unplugged mid-run: a box, every reading kept, the run interrupted. Plugged back
// under another name, chosen in the window's own list after a refresh, "Reprendre" goes on with
// the same clock: the first new time is after the last, the gap left as it is.
void TestSuiviTemporelFenetre::reprise_sur_un_autre_port() {
    auto premiere = std::make_unique<CarteSimulee>(exponentielle());
    PrincipaleSimulee principale;
    principale.port = premiere->chemin();
    QPointer<FenetreSuiviTemporel> fenetre = FenetreSuiviTemporel::ouvrir(principale.contexte());
    fenetre->findChild<QComboBox*>(QStringLiteral("grandeur"))->setCurrentIndex(3);
    fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("periode"))->setValue(0.5);
    auto* ports = fenetre->findChild<QComboBox*>(QStringLiteral("port_suivi"));
    QCOMPARE(ports->currentText(), premiere->chemin());
    bouton(fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(fenetre->serie().donnees().size() >= 3, 10000);
    std::size_t avant = 0;
    {
        RepondeurBoite ok(QMessageBox::Ok, 20000);
        premiere.reset(); // unplugged
        QTRY_VERIFY_WITH_TIMEOUT(ok.boite().vue, 20000);
        QVERIFY2(ok.boite().texte.startsWith(
                     QStringLiteral("Le suivi s'est arrêté, les points lus sont gardés")),
                 qPrintable(ok.boite().texte));
        avant = fenetre->serie().donnees().size();
    }
    QVERIFY2(etat_de(fenetre).startsWith(QStringLiteral("Suivi interrompu")),
             qPrintable(etat_de(fenetre)));
    QVERIFY(ports->isEnabled() && bouton(fenetre, "reprendre")->isEnabled());
    const double dernier_t = fenetre->serie().donnees().back().abscisse;
    CarteSimulee seconde(exponentielle());
    remplacer_enumeration_ports([&] { return QStringList{seconde.chemin()}; });
    fenetre->findChild<QToolButton*>(QStringLiteral("rafraichir_ports_suivi"))->click();
    ports->setCurrentIndex(ports->findText(seconde.chemin()));
    QCOMPARE(ports->currentText(), seconde.chemin());
    bouton(fenetre, "reprendre")->click();
    QTRY_VERIFY_WITH_TIMEOUT(fenetre->serie().donnees().size() >= avant + 2, 10000);
    QVERIFY(fenetre->serie().donnees()[avant].abscisse > dernier_t);
    QCOMPARE(fenetre->serie().donnees().size() >= avant + 2, true);
    bouton(fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    remplacer_enumeration_ports({});
    RepondeurBoite oui(QMessageBox::Yes);
    fenetre->close();
    traiter_suppressions();
}

// The CSV and the session proposed under the run's title; a saved session said in the window.
void TestSuiviTemporelFenetre::fichiers_nommes_par_le_titre() {
    Banc banc;
    banc.fenetre->findChild<QLineEdit*>()->setText(QStringLiteral("Hydrolyse"));
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 3, 10000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    QTemporaryDir dossier;
    QString propose_csv;
    QString propose_seance;
    const auto repondre = [&](QString& propose, const QString& nom_fichier) {
        return [&propose, nom_fichier, &dossier](QWidget* widget) {
            auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            propose = nom->text();
            nom->setText(dossier.filePath(nom_fichier));
            QTest::keyClick(nom, Qt::Key_Return);
        };
    };
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_enregistrement"),
                                   repondre(propose_csv, QStringLiteral("a.csv")));
        RepondeurBoite succes(QMessageBox::Ok);
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Exporter les points…")));
        QVERIFY(dialogue.vu());
    }
    QCOMPARE(propose_csv, QStringLiteral("Hydrolyse.csv"));
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_seance"),
                                   repondre(propose_seance, QStringLiteral("a.melvorin")));
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Enregistrer la séance…")));
        QVERIFY(dialogue.vu());
    }
    QCOMPARE(propose_seance, QStringLiteral("Hydrolyse.melvorin"));
    QVERIFY2(etat_de(banc.fenetre).contains(QStringLiteral("Séance enregistrée dans ")),
             qPrintable(etat_de(banc.fenetre)));
}

// The child: a run of a few readings of the board's voltage, stopped, its points printed as the
// bits of their doubles, then waiting to be killed.
// A title with "CO₂" goes to the modelling program's Windows-1252 file as "CO2"; one with a
// character that has no near letter is refused with a box naming it and the title.
void TestSuiviTemporelFenetre::modelisation_d_un_titre_chimique() {
    Banc banc;
    auto* titre = banc.fenetre->findChild<QLineEdit*>();
    titre->setText(QStringLiteral("Dégagement de CO₂"));
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 3, 10000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("co2.txt"));
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_modelisation"), [&](QWidget* widget) {
            auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nom->setText(chemin);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        RepondeurBoite succes(QMessageBox::Ok);
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Exporter pour la modélisation…")));
        QCOMPARE(succes.boite().texte, QStringLiteral("Fichier exporté."));
    }
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    // "é" is 0xE9 in Windows-1252.
    QVERIFY(fichier.readLine().startsWith(QByteArray("D\xe9gagement de CO2")));
    titre->setText(QStringLiteral("Suivi ☺"));
    RepondeurBoite refus(QMessageBox::Ok);
    QVERIFY(choisir(banc.fenetre, QStringLiteral("Exporter pour la modélisation…")));
    QVERIFY2(refus.boite().texte.contains(QStringLiteral("« ☺ » du titre du suivi")),
             qPrintable(refus.boite().texte));
}

// y∞ measured apart (the board's voltage tends to 4 V), typed with a decimal comma in the plot
// menu's dialog: the laws are fitted again with it held, and the results say so. A u typed
// negative is refused in the dialog itself.
void TestSuiviTemporelFenetre::valeur_finale_mesuree_a_part() {
    Banc banc;
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 10, 15000);
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    bouton(banc.fenetre, "ajuster_lois")->click();
    QString refus;
    const auto taper = [&](const QString& u) {
        return [&, u](QWidget* dialogue) {
            dialogue->findChild<QCheckBox*>(QStringLiteral("tenue_y_infini"))->setChecked(true);
            dialogue->findChild<QLineEdit*>(QStringLiteral("valeur_y_infini"))
                ->setText(QStringLiteral("4,0"));
            dialogue->findChild<QLineEdit*>(QStringLiteral("u_y_infini"))->setText(u);
            static_cast<QDialog*>(dialogue)->accept();
            if (dialogue->isVisible()) {
                refus =
                    dialogue->findChild<QLabel*>(QStringLiteral("erreur_valeurs_mesurees"))->text();
                static_cast<QDialog*>(dialogue)->reject();
            }
        };
    };
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_valeurs_mesurees"),
                                   taper(QStringLiteral("-0,01")));
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Valeurs mesurées à part")));
        QVERIFY(dialogue.vu());
    }
    QVERIFY2(refus.startsWith(QStringLiteral("y∞ : ")), qPrintable(refus));
    QVERIFY(!banc.fenetre->suivi().valeurs_mesurees().y_infini);
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_valeurs_mesurees"),
                                   taper(QStringLiteral("0,01")));
        QVERIFY(choisir(banc.fenetre, QStringLiteral("Valeurs mesurées à part")));
        QVERIFY(dialogue.vu());
    }
    QCOMPARE(banc.fenetre->suivi().lois()->retenu().y_infini, 4.0);
    const QString resultats =
        banc.fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))->text();
    QVERIFY2(resultats.contains(QStringLiteral("y∞ mesurée à part, tenue à 4 V ; son u (0,01 V) "
                                               "est portée sur k")),
             qPrintable(resultats));
}

// One decimal separator in the window, the comma: the large value with the digits the board's
// reading carries, the table's times and values, the axes' labels, the law's legend and the
// pointing label.
void TestSuiviTemporelFenetre::virgules_decimales_partout() {
    Banc banc;
    bouton(banc.fenetre, "demarrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->serie().donnees().size() >= 8, 15000);
    const QString valeur =
        banc.fenetre->findChild<QLabel*>(QStringLiteral("valeur_courante"))->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d,\\d{3} V$")).match(valeur).hasMatch(),
             qPrintable(valeur));
    bouton(banc.fenetre, "arreter")->click();
    QTRY_VERIFY(etat_de(banc.fenetre).startsWith(QStringLiteral("Suivi arrêté.")));
    bouton(banc.fenetre, "ajuster_lois")->click();
    const QAbstractItemModel* tableau = banc.fenetre->findChild<QTableView*>()->model();
    const QString temps = tableau->index(2, 0).data().toString();
    const QString lue = tableau->index(2, 1).data().toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+,\\d{2}$")).match(temps).hasMatch(),
             qPrintable(temps)); // a period under 1 s: two decimals
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d,\\d{3}$")).match(lue).hasMatch(),
             qPrintable(lue));
    GrapheMesures* graphe = banc.fenetre->graphe();
    const QStringList etiquettes = graphe->axe_x()->categoriesLabels();
    QVERIFY(std::any_of(etiquettes.begin(), etiquettes.end(),
                        [](const QString& e) { return e.contains(QLatin1Char(',')); }));
    QVERIFY(std::none_of(etiquettes.begin(), etiquettes.end(),
                         [](const QString& e) { return e.contains(QLatin1Char('.')); }));
    QVERIFY2(graphe->texte_legende_ligne().startsWith(QStringLiteral("Ordre 1 : k = 0,")),
             qPrintable(graphe->texte_legende_ligne()));
    const PointMesure point = banc.fenetre->serie().donnees()[3];
    QTest::mouseMove(graphe->viewport(),
                     graphe->position_vue(QPointF(point.abscisse, point.ordonnee)));
    QTRY_VERIFY(graphe->point_survole().has_value());
    QVERIFY2(graphe->texte_survol().contains(QLatin1Char(',')) &&
                 !graphe->texte_survol().contains(QLatin1Char('.')),
             qPrintable(graphe->texte_survol()));
}

int enfant(int argc, char* argv[]) {
    QApplication application(argc, argv);
    remplacer_dossier_recuperation(QString::fromLocal8Bit(argv[2]));
    auto* banc = new Banc;
    banc->fenetre->findChild<QLineEdit*>()->setText(QStringLiteral("Décharge d'un condensateur"));
    banc->fenetre->demarrer();
    QObject::connect(banc->fenetre, &QObject::destroyed, &application, &QCoreApplication::quit);
    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, &application, [banc, &attente] {
        if (banc->fenetre->serie().donnees().size() >= 5) {
            banc->fenetre->arreter();
        }
        if (banc->fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))
                ->text()
                .startsWith(QStringLiteral("Suivi arrêté.")) &&
            !banc->fenetre->serie().donnees().empty()) {
            attente.stop();
            for (const PointMesure& point : banc->fenetre->serie().donnees()) {
                std::printf(
                    "%llx %llx\n",
                    static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(point.abscisse)),
                    static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(point.ordonnee)));
            }
            std::printf("pret\n");
            std::fflush(stdout);
        }
    });
    attente.start(50);
    return QApplication::exec();
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && QByteArray(argv[1]) == "--enfant") {
        return enfant(argc, argv);
    }
    QApplication application(argc, argv);
    TestSuiviTemporelFenetre test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_suivi_temporel_fenetre.moc"
