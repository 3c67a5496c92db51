// End to end: the board program running on a simulated Arduino Uno, read by the program's real
// serial code at its real pace (2 s wait included), for a sweep of voltages on A0; the baud rate
// the board configured; the direct readings window against the simulated board; and a reading
// every 0.5 s for 30 s of a voltage that follows a first-order law; and a pH titration's point
// taken with "Lecture stabilisée" once an electrode-like voltage has settled; and the measuring
// chain calibrated with the assistant on a board fed 4.8 V behind a meter 30 mV high, the pH and
// both conductivity calibres.
#include "acquisition/lecture_tension.h"
#include "acquisition/suivi_temporel.h"
#include "analyse/ajustement_cinetique.h"
#include "experience/bilan_incertitudes.h"
#include "instrument/liaison_carte.h"
#include "support/boites_modales.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_mesures.h"
#include "windows/fenetre_mesures_directes.h"
#include "windows/reglages_etalonnage.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace melvorin;
using melvorin::test::DossierAssets;
using melvorin::test::PrincipaleSimulee;
using melvorin::test::RepondeurBoite;
using melvorin::test::RepondeurDialogue;
using melvorin::test::repondre_saisie;
using melvorin::test::traiter_suppressions;

namespace {
// One step of the 10-bit converter, plus the last of the three decimals the board writes.
constexpr double tolerance_v = 5.0 / 1023 + 0.0005;
} // namespace

class TestCarteSimuleeAvr : public QObject {
    Q_OBJECT

private:
    // A chain to calibrate: its window (in the list of experiences), its calibre (-1 for the pH),
    // the assistant's list of solutions, a value to type or none, the standards' true values at
    // 20 °C, a control solution and how close it must read.
    struct CasEtalonnage {
        int experience;
        int calibre;
        int choix;
        QString deuxieme;
        QList<double> vrais;
        double controle;
        double tolerance;
    };
    void etalonner_la_chaine(const CasEtalonnage& cas);

    QProcess simulateur_;
    QString port_;
    QTemporaryDir reglages_; // the settings the windows read, the test's own

    // The next line the simulator prints that starts with `debut` (simavr prints notices too).
    QString attendre_ligne(const QString& debut) {
        for (int essai = 0; essai < 100; ++essai) {
            while (simulateur_.canReadLine()) {
                const QString ligne = QString::fromUtf8(simulateur_.readLine()).trimmed();
                if (ligne.startsWith(debut)) {
                    return ligne.mid(debut.size()).trimmed();
                }
            }
            simulateur_.waitForReadyRead(100);
        }
        return {};
    }

    void regler_tension(int millivolts) {
        simulateur_.write(QByteArray("V ") + QByteArray::number(millivolts) + '\n');
        simulateur_.waitForBytesWritten();
        QTest::qWait(200); // the simulator takes commands between slices of simulated time
    }

private Q_SLOTS:
    void initTestCase() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, reglages_.path());
        simulateur_.start(QStringLiteral(MELVORIN_SIMULATEUR),
                          {QStringLiteral(MELVORIN_CARTE_ELF)});
        QVERIFY(simulateur_.waitForStarted());
        port_ = attendre_ligne(QStringLiteral("PTY"));
        QVERIFY2(port_.startsWith(QStringLiteral("/dev/")), qPrintable(port_));
    }

    void cleanupTestCase() {
        simulateur_.write("Q\n");
        if (!simulateur_.waitForFinished(3000)) {
            simulateur_.kill();
            simulateur_.waitForFinished();
        }
    }

    void balayage_des_tensions_data() {
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<double>("attendu");
        QTest::newRow("0 V") << 0 << 0.0;
        QTest::newRow("1.21 V") << 1210 << 1.21;
        QTest::newRow("2.5 V") << 2500 << 2.5;
        QTest::newRow("5 V") << 5000 << 5.0;
        // Beyond the reference the converter saturates: the board says 5.000.
        QTest::newRow("5.5 V") << 5500 << 5.0;
    }

    void balayage_des_tensions() {
        QFETCH(int, millivolts);
        QFETCH(double, attendu);
        regler_tension(millivolts);
        RepondeurBoite boite(QMessageBox::Ok, 15000);
        const std::optional<double> tension = lire_tension_arduino(port_);
        QVERIFY2(tension, qPrintable(boite.boite().texte));
        QVERIFY2(std::abs(*tension - attendu) <= tolerance_v,
                 qPrintable(QString::number(*tension, 'g', 10)));
    }

    void vitesse_configuree_par_la_carte() {
        // A pseudo-terminal ignores baud rates: check what the board set up. At 16 MHz the
        // core's divisor for 115200 baud is UBRR 16 with double speed, 117,647 baud (+2.1 %),
        // which the Uno's USB chip accepts.
        simulateur_.write("U\n");
        const QString reglage = attendre_ligne(QStringLiteral("UBRR"));
        QCOMPARE(reglage, QStringLiteral("16 U2X 1"));
    }

    void fenetre_des_mesures_directes() {
        DossierAssets dossier;
        PrincipaleSimulee principale;
        principale.port = port_;
        regler_tension(5000);
        RepondeurBoite boite(QMessageBox::Ok, 15000);
        QPointer<FenetreMesuresDirectes> fenetre =
            FenetreMesuresDirectes::ouvrir_mesures_directes(principale.contexte());
        QVERIFY2(!boite.boite().vue, qPrintable(boite.boite().texte));
        QStringList textes;
        for (const char* nom :
             {"tension_var", "conductivite_2_var", "conductivite_20_var", "ph_var"}) {
            textes.append(fenetre->findChild<QLabel*>(QString::fromLatin1(nom))->text());
        }
        QCOMPARE(textes, (QStringList{"5.00 V", "2.00 mS/cm", "20.00 mS/cm", "14.00"}));
        fenetre->quitter_fenetre();
    }

    // A0 follows V(t) = 4 + (0.5 − 4)·e^(−0.1·t) volts from the run's origin, set every 20 ms.
    // 60 readings at 0.5 s after the board's 2 s wake-up: each within 50 ms of its schedule (the
    // first reading's time plus whole periods, none skipped), and the law fitted to them gives
    // k = 0.1 s⁻¹ within 2 %.
    void suivi_temporel_d_une_exponentielle() {
        const auto origine = SuiviTemporel::Horloge::now();
        const auto tension_v = [origine] {
            const double t =
                std::chrono::duration<double>(SuiviTemporel::Horloge::now() - origine).count();
            return 4.0 + (0.5 - 4.0) * std::exp(-0.1 * t);
        };
        QTimer reglage;
        connect(&reglage, &QTimer::timeout, this, [this, tension_v] {
            simulateur_.write(QByteArray("V ") +
                              QByteArray::number(std::lround(tension_v() * 1000)) + '\n');
        });
        reglage.start(20);
        SuiviTemporel suivi({port_, std::chrono::milliseconds(500), DelaisLecture{}, 5});
        QSignalSpy lectures(&suivi, &SuiviTemporel::lecture);
        QSignalSpy sautes(&suivi, &SuiviTemporel::echantillons_sautes);
        QSignalSpy manquees(&suivi, &SuiviTemporel::lecture_manquee);
        suivi.demarrer(origine);
        QTRY_VERIFY_WITH_TIMEOUT(lectures.size() >= 60, 45000);
        suivi.arreter();
        QTRY_VERIFY_WITH_TIMEOUT(!suivi.en_cours(), 10000);
        QVERIFY(sautes.isEmpty());
        QVERIFY(manquees.isEmpty());
        std::vector<PointMesure> points;
        std::vector<double> u;
        const double t0 = lectures.at(0).at(0).toDouble();
        double ecart_max = 0;
        for (int i = 0; i < 60; ++i) {
            const double t = lectures.at(i).at(0).toDouble();
            ecart_max = std::max(ecart_max, std::abs(t - (t0 + 0.5 * i)));
            QVERIFY2(std::abs(t - (t0 + 0.5 * i)) < 0.05,
                     qPrintable(QStringLiteral("%1 : %2 s").arg(i).arg(t - t0)));
            const double v = lectures.at(i).at(1).toDouble();
            points.push_back({t, v});
            u.push_back(u_lecture(v, 0, 0, 5.0 / 1023));
        }
        const auto ajustement = ajuster_loi(LoiCinetique::premier_ordre, points, u);
        QVERIFY(std::holds_alternative<AjustementCinetique>(ajustement));
        const double k = std::get<AjustementCinetique>(ajustement).k;
        qInfo("k = %.6f s⁻¹, écart au calendrier au plus %.1f ms", k, ecart_max * 1000);
        QVERIFY2(std::abs(k - 0.1) <= 0.002, qPrintable(QString::number(k, 'g', 6)));
    }

    // The pH window with "Lecture stabilisée" chosen from its plot's menu, the board's session
    // held open at the board's real pace. After the volume is typed, A0 follows the electrode
    // 2.5 + 0.5·e^(−t/2) V (pH 7 + 1.4·e^(−t/2)), set every 20 ms: its 5 s range falls under
    // 0.02 pH 13.3 s after the drop by hand, so the point comes after 10 s and at pH 7 within the
    // band and a converter step.
    // One slot a chain: each reads for some twenty seconds, near a minute under the sanitizers.
    void etalonnage_du_ph();
    void etalonnage_du_calibre_2();
    void etalonnage_du_calibre_20();

    void lecture_stabilisee_d_une_electrode() {
        DossierAssets dossier;
        PrincipaleSimulee principale;
        principale.port = port_;
        principale.delais = DelaisLecture{};
        regler_tension(3000);
        QPointer<FenetreMesures> fenetre =
            FenetreMesures::ouvrir_experience(principale.contexte(), experience_dosage_ph);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
        {
            const std::unique_ptr<QMenu> menu = fenetre->menu_graphe(std::nullopt);
            for (QAction* action : menu->actions()) {
                if (action->text() == QStringLiteral("Lecture stabilisée")) {
                    action->trigger();
                }
            }
        }
        QTRY_VERIFY2_WITH_TIMEOUT(
            fenetre->graphe()->texte_en_direct().startsWith(QStringLiteral("pH 8,")),
            qPrintable(fenetre->graphe()->texte_en_direct()), 15000);
        auto goutte = std::make_shared<std::optional<SuiviTemporel::Horloge::time_point>>();
        QTimer reglage;
        connect(&reglage, &QTimer::timeout, this, [this, goutte] {
            const double t =
                *goutte ? std::chrono::duration<double>(SuiviTemporel::Horloge::now() - **goutte)
                              .count()
                        : 0;
            simulateur_.write(
                QByteArray("V ") +
                QByteArray::number(std::lround((2.5 + 0.5 * std::exp(-t / 2)) * 1000)) + '\n');
        });
        reglage.start(20);
        {
            RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [goutte](QWidget* invite) {
                auto* champ = invite->findChild<QLineEdit*>(QStringLiteral("saisie"));
                champ->setText(QStringLiteral("5"));
                *goutte = SuiviTemporel::Horloge::now();
                QTest::keyClick(champ, Qt::Key_Return);
            });
            fenetre->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(fenetre));
            QTest::keyClick(fenetre, Qt::Key_Insert);
            QVERIFY(saisie.vu());
        }
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->donnees().size(), std::size_t(1), 45000);
        const double apres =
            std::chrono::duration<double>(SuiviTemporel::Horloge::now() - **goutte).count();
        reglage.stop();
        const PointMesure point = fenetre->donnees().at(0);
        qInfo("point pris %.1f s après la goutte : pH %.4f", apres, point.ordonnee);
        QVERIFY2(apres >= 10, qPrintable(QString::number(apres)));
        QVERIFY2(std::abs(point.ordonnee - 7) <= 0.02 + 14.0 / 1023,
                 qPrintable(QString::number(point.ordonnee)));
        QVERIFY(fenetre->serie().lectures_non_stabilisees().vide());
        RepondeurBoite oui(QMessageBox::Yes);
        fenetre->close();
        traiter_suppressions();
        QVERIFY(fenetre.isNull());
    }
};

// Each chain read by the real program on a board whose supply, its converter's reference, is
// 4.8 V (it reads 5/4.8 = 1.0417 times too high) behind a meter whose output is 30 mV high. The
// assistant, from the window's plot menu, reads two standards once settled; then a control
// solution, read with "+", lands within 0.02 pH (1 % of a conductivity), where the uncorrected
// conversion misses it by more, and within 2u of the window's type B uncertainty.
// Buffers 4.00 and 10.01 (10.06 at 20 °C), a control of pH 7.02.
void TestCarteSimuleeAvr::etalonnage_du_ph() {
    etalonner_la_chaine({2, -1, 2, {}, {4.00, 10.06}, 7.02, 0.02});
}

// The cell in air and KCl 0.01 mol/L (1.278 mS/cm at 20 °C), a control of 0.700.
void TestCarteSimuleeAvr::etalonnage_du_calibre_2() {
    etalonner_la_chaine({0, int(Calibre::calibre_2), 0, {}, {0, 1.278}, 0.700, 0.007});
}

// KCl 0.01 and 0.1 mol/L (11.67 mS/cm at 20 °C, typed), a control of 5.00.
void TestCarteSimuleeAvr::etalonnage_du_calibre_20() {
    etalonner_la_chaine(
        {1, int(Calibre::calibre_20), 1, QStringLiteral("11,67"), {1.278, 11.67}, 5.00, 0.05});
}

void TestCarteSimuleeAvr::etalonner_la_chaine(const CasEtalonnage& cas) {
    const int experience = cas.experience;
    const int calibre = cas.calibre;
    const int choix = cas.choix;
    const QString& deuxieme = cas.deuxieme;
    const QList<double>& vrais = cas.vrais;
    const double controle = cas.controle;
    const double tolerance = cas.tolerance;
    const Experience& exp = *experiences[std::size_t(experience)];
    const int pleine = calibre < 0 ? pleine_echelle_ph : pleine_echelle(Calibre(calibre));
    const auto solution = [&](double valeur) {
        regler_tension(int(std::lround((valeur * 5 / pleine + 0.030) * 1000)));
    };
    // The board's supply back to 5 V whatever happens here, and no calibration kept for the
    // tests after this one.
    struct Retour {
        QProcess& simulateur;
        ~Retour() {
            simulateur.write("A 5000\n");
            simulateur.waitForBytesWritten();
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
                      QStringLiteral("Melvorin"))
                .remove(QStringLiteral("etalonnage"));
        }
    } retour{simulateur_};
    simulateur_.write("A 4800\n");
    DossierAssets dossier;
    PrincipaleSimulee principale;
    principale.port = port_;
    principale.delais = DelaisLecture{};
    QPointer<FenetreMesures> fenetre =
        FenetreMesures::ouvrir_experience(principale.contexte(), exp);
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    if (calibre >= 0) {
        for (QRadioButton* bouton : fenetre->findChildren<QRadioButton*>()) {
            if (bouton->text() == texte(texte_calibre(Calibre(calibre)))) {
                bouton->click();
            }
        }
    }
    QString resultat;
    {
        RepondeurDialogue assistant(
            QStringLiteral("dialogue_etalonnage"),
            [&](QWidget* d) {
                d->findChild<QComboBox*>(QStringLiteral("choix_solutions"))->setCurrentIndex(choix);
                if (!deuxieme.isEmpty()) {
                    d->findChild<QLineEdit*>(QStringLiteral("valeur_2"))->setText(deuxieme);
                }
                d->findChild<QLineEdit*>(QStringLiteral("temperature"))
                    ->setText(QStringLiteral("20"));
                for (QPushButton* b : d->findChildren<QPushButton*>()) {
                    if (b->text() == QStringLiteral("Suivant")) {
                        b->click();
                    }
                }
                auto* lectures = d->findChild<QLabel*>(QStringLiteral("lectures"));
                for (qsizetype i = 0; i < vrais.size(); ++i) {
                    solution(vrais[i]);
                    d->findChild<QPushButton*>(QStringLiteral("bouton_lire"))->click();
                    QTRY_VERIFY_WITH_TIMEOUT(
                        lectures->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() > i,
                        45000);
                }
                resultat = d->findChild<QLabel*>(QStringLiteral("resultat"))->text();
                for (QPushButton* b : d->findChildren<QPushButton*>()) {
                    if (b->text() == QStringLiteral("Appliquer") && b->isVisible()) {
                        b->click();
                    }
                }
            },
            150000);
        const std::unique_ptr<QMenu> menu = fenetre->menu_graphe(std::nullopt);
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Étalonner la chaîne de mesure…")) {
                action->trigger();
            }
        }
        QVERIFY(assistant.vu());
    }
    qInfo("%s", qPrintable(resultat));
    QVERIFY2(fenetre->graphe()->texte_etalonnage().contains(QStringLiteral("étalonné")),
             qPrintable(resultat));
    // 5/4.8 of the nominal slope.
    QVERIFY2(resultat.startsWith(QStringLiteral("Pente : 104,")), qPrintable(resultat));

    // The control solution, then the standards again, each as a point read with "+".
    QList<double> solutions{controle};
    solutions += vrais;
    for (qsizetype i = 0; i < solutions.size(); ++i) {
        solution(solutions[i]);
        RepondeurDialogue saisie = repondre_saisie(QString::number(i + 1));
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QTest::keyClick(fenetre, Qt::Key_Insert);
        QVERIFY(saisie.vu());
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->donnees().size(), std::size_t(i + 1), 15000);
        const double lu = fenetre->donnees().at(std::size_t(i)).ordonnee;
        const double nominal = (solutions[i] * 5 / pleine + 0.030) * 5 / 4.8 * pleine / 5;
        QVERIFY(fenetre->serie().etalonnage());
        const Echelle echelle = exp.echelle(fenetre->serie().calibre())
                                    .corrigee(fenetre->serie().etalonnage()->correction);
        const IncertitudesTypeB u = incertitudes_type_b(reglages_par_defaut(exp), echelle);
        const double u_lecture = std::hypot(u.u_lecture_absolue, u.u_lecture_relative * lu);
        qInfo("%.3f lu %.4f (sans étalonnage %.4f), u = %.4f", solutions[i], lu, nominal,
              u_lecture);
        QVERIFY2(std::abs(lu - solutions[i]) <= tolerance, qPrintable(QString::number(lu)));
        QVERIFY(std::abs(lu - solutions[i]) <= 2 * u_lecture);
        QVERIFY(u.u_etalonnage_absolue > 0 || u.u_etalonnage_relative > 0);
        if (i == 0) {
            QVERIFY(std::abs(nominal - controle) > tolerance);
        }
    }

    // Forgotten from the menu: the window converts as specified again.
    {
        const std::unique_ptr<QMenu> menu = fenetre->menu_graphe(std::nullopt);
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Ne plus appliquer l'étalonnage")) {
                action->trigger();
            }
        }
    }
    QVERIFY(!lire_etalonnages(port_).de(*chaine_de(exp.echelle(fenetre->serie().calibre()))));
    QVERIFY(
        fenetre->graphe()->texte_etalonnage().startsWith(QStringLiteral("Points de la séance")));
    RepondeurBoite oui(QMessageBox::Yes);
    fenetre->close();
    traiter_suppressions();
}

QTEST_MAIN(TestCarteSimuleeAvr)
#include "tst_carte_simulee_avr.moc"
