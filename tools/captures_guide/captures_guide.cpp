// melvorin-captures-guide: the screenshots of the teacher's guide, taken from the program itself.
//
// It runs the real main window with a fake board on a pseudo-terminal, whose voltage each scene
// sets from the chemistry of the practical shown, drives the windows as a student would (the
// launcher buttons, typed values, the answers to the boxes, pointing and a right click on the
// plot) and grabs the screen around each scene into DOSSIER/<scene>.png; the practical's report
// goes to DOSSIER/compte-rendu.pdf.
//
// Usage: melvorin-captures-guide DOSSIER [--verification], from the project's root (for the
// pictures of assets/), on a real X display with a window manager, for the title bars:
// scripts/captures-guide sets all of that up. With --verification it also takes the pictures to
// look at after a change of the plot, which the guide does not show: the derivative shown and
// hidden three times in a row, the plot full screen on the whole screen.
#include "app/fenetre_principale.h"
#include "app/traductions.h"
#include "common/echelle.h"
#include "common/echelles.h"
#include "ecran.h"
#include "experience/depot_classe.h"
#include "experience/recuperation_serie.h"
#include "experience/seance_mesures.h"
#include "fichiers/enregistrements_csv.h"
#include "instrument/liaison_carte.h"
#include "port_en_tete.h"
#include "seances.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/fichier_recuperation.h"
#include "stockage/fichier_seance.h"
#include "support/boites_modales.h"
#include "support/carte_simulee.h"
#include "support/choix_menu.h"
#include "trace/fenetre_graphe_grand.h"
#include "trace/peinture_compte_rendu.h"
#include "windows/dialogue_incertitudes.h"
#include "windows/fenetre_mesures.h"
#include "windows/fenetre_mesures_directes.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/reglages_classe.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

using namespace melvorin;
using namespace std::chrono_literals;
using melvorin::outils::Ecran;

namespace {

// A reading takes the board's 2 s wake-up in class; the pictures do not show time, so the
// scenes read at once.
constexpr DelaisLecture delais_captures{100ms, 1000ms, 3000ms};
constexpr int attente_max_ms = 10000;

void exiger(bool condition, const char* quoi) {
    if (!condition) {
        throw std::runtime_error(quoi);
    }
}

// The line the board's program prints for a voltage: its 10-bit converter's step, in volts with
// three decimals, ended by CR LF.
QByteArray reponse_carte(double tension) {
    const double pas = std::clamp(std::round(tension / tension_pleine_echelle * 1023), 0.0, 1023.0);
    return QByteArray::number(pas * tension_pleine_echelle / 1023, 'f', 3) + "\r\n";
}

// The board whose voltage the scenes set: the instrument's output for a value on its scale.
class Instrument {
public:
    Instrument() {
        comportement_.generateur = [this] {
            const double t =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
            return reponse_carte(tension_.load() + oscillation_.load() * std::sin(3 * t));
        };
        carte_.changer_comportement(comportement_);
    }
    // A reading that never settles: the voltage swings by `amplitude_v` around its value.
    void osciller(double amplitude_v) { oscillation_ = amplitude_v; }
    QString chemin() const { return carte_.chemin(); }
    void afficher(double valeur, const Echelle& echelle) {
        tension_ = valeur * tension_pleine_echelle / echelle.valeur_pleine_echelle();
    }
    // A board that stops answering (unplugged, or the wrong port chosen), then answers again.
    void rendre_muette(bool muette) {
        test::Comportement comportement = comportement_;
        comportement.silencieuse = muette;
        carte_.changer_comportement(comportement);
    }

private:
    std::atomic<double> tension_{0};
    std::atomic<double> oscillation_{0};
    const std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
    test::Comportement comportement_;
    test::CarteSimulee carte_;
};

template <typename Fenetre> Fenetre* fenetre_ouverte() {
    Fenetre* trouvee = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* fenetre = qobject_cast<Fenetre*>(widget);
                    fenetre && fenetre->isVisible()) {
                    trouvee = fenetre;
                }
            }
            return trouvee != nullptr;
        },
        attente_max_ms);
    exiger(trouvee, "fenêtre attendue absente");
    exiger(QTest::qWaitForWindowExposed(trouvee), "fenêtre jamais affichée");
    return trouvee;
}

QString texte_saisi(double valeur) {
    return QString::number(valeur, 'g', 10);
}

// Types `abscisse` in the value prompt of "Ajouter un point" while the board shows `mesure`.
void ajouter(FenetreMesures* fenetre, Instrument& instrument, const QString& abscisse,
             double mesure, const Echelle& echelle) {
    instrument.afficher(mesure, echelle);
    const std::size_t avant = fenetre->donnees().size();
    const test::RepondeurDialogue saisie = test::repondre_saisie(abscisse);
    fenetre->ajouter_point();
    exiger(fenetre->donnees().size() == avant + 1, "point non ajouté");
}

void ajouter_tous(FenetreMesures* fenetre, Instrument& instrument,
                  const std::vector<PointMesure>& points, const Echelle& echelle) {
    for (const PointMesure& point : points) {
        ajouter(fenetre, instrument, texte_saisi(point.abscisse), point.ordonnee, echelle);
    }
}

// Runs `action`, which opens a message box, and captures the box before pressing OK.
template <typename Action> void capturer_boite(Ecran& ecran, const QString& nom, Action action) {
    const test::RepondeurBoite repondeur(QMessageBox::Ok, attente_max_ms, [&] {
        ecran.capturer(nom, {QApplication::activeModalWidget()});
    });
    action();
    exiger(repondeur.boite().vue, "boîte attendue absente");
}

void fermer(FenetreMesures* fenetre) {
    const test::RepondeurBoite oui(QMessageBox::Yes, attente_max_ms);
    fenetre->quitter_fenetre();
    QTest::qWait(200);
}

// The pointer on a point of the plot, moved as a person would so that the plot highlights it.
void pointer(FenetreMesures* fenetre, QPointF valeur) {
    GrapheMesures* graphe = fenetre->graphe();
    const QPoint position = graphe->position_vue(valeur);
    const QPoint globale = graphe->viewport()->mapToGlobal(position);
    QCursor::setPos(globale);
    QMouseEvent mouvement(QEvent::MouseMove, position, globale, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(graphe->viewport(), &mouvement);
    exiger(graphe->point_survole().has_value(), "point non survolé");
}

void eloigner_pointeur() {
    QCursor::setPos(0, 0);
}

// Opens the plot's menu by a right click on `valeur`, highlights the entry whose text begins with
// `entree` and captures the menu over its window.
void capturer_menu(Ecran& ecran, const QString& nom, FenetreMesures* fenetre, QPointF valeur,
                   const QString& entree) {
    GrapheMesures* graphe = fenetre->graphe();
    const QPoint position = graphe->position_vue(valeur);
    bool menu_vu = false;
    // Now and then the popup closes as soon as it opens, while the window manager settles the
    // focus: the right click is then made again.
    for (int essai = 0; essai < 3 && !menu_vu; ++essai) {
        pointer(fenetre, valeur);
        QTimer::singleShot(300, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            menu_vu = true;
            // The popup may have taken the pointer from the plot, and its highlight with it.
            pointer(fenetre, valeur);
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(entree)) {
                    menu->setActiveAction(action);
                }
            }
            ecran.capturer(nom, {menu, fenetre});
            menu->close();
        });
        QContextMenuEvent clic_droit(QContextMenuEvent::Mouse, position,
                                     graphe->viewport()->mapToGlobal(position));
        QCoreApplication::sendEvent(graphe->viewport(), &clic_droit);
        // Past the timer, so that it never fires into the next attempt.
        QTest::qWait(400);
    }
    exiger(menu_vu, "menu du graphique jamais ouvert");
}

// "Résultats et incertitudes…" from the window's shortcut: the fields filled by `remplir`, the
// draws computed, the dialog captured over its window, then closed.
void capturer_incertitudes(Ecran& ecran, const QString& nom, FenetreMesures* fenetre,
                           const std::function<void(DialogueIncertitudes*)>& remplir) {
    const test::RepondeurDialogue repondeur(
        QStringLiteral("dialogue_incertitudes"),
        [&](QWidget* modale) {
            auto* dialogue = qobject_cast<DialogueIncertitudes*>(modale);
            remplir(dialogue);
            QSignalSpy fini(dialogue, &DialogueIncertitudes::calcul_fini);
            dialogue->calculer();
            exiger(fini.wait(attente_max_ms), "incertitudes jamais calculées");
            ecran.capturer(nom, {dialogue});
            dialogue->reject();
        },
        attente_max_ms);
    fenetre->activateWindow();
    exiger(QTest::qWaitForWindowActive(fenetre), "fenêtre de mesures jamais active");
    QTest::keyClick(fenetre, Qt::Key_I, Qt::ControlModifier);
    exiger(repondeur.vu(), "dialogue des incertitudes absent");
}

void scene_fenetre_principale(Ecran& ecran, FenetrePrincipale& principale) {
    exiger(QTest::qWaitForWindowExposed(&principale), "fenêtre principale jamais affichée");
    ecran.capturer(QStringLiteral("fenetre-principale"), {&principale});
}

void scene_mesures_directes(Ecran& ecran, FenetrePrincipale& principale, Instrument& instrument) {
    // pH 7.00 on the pH scale; the conductivity lines show what the same voltage means on
    // each calibre.
    instrument.afficher(7.0, Echelle::du_ph());
    principale.findChild<QPushButton*>(QStringLiteral("btn_mesures"))->click();
    auto* fenetre = fenetre_ouverte<FenetreMesuresDirectes>();
    auto* tension = fenetre->findChild<QLabel*>(QStringLiteral("tension_var"));
    exiger(tension, "valeur de tension absente");
    // The window reads once as it opens, then every second; "0.00 V" until a reading comes.
    exiger(QTest::qWaitFor([&] { return tension->text() != QStringLiteral("0.00 V"); },
                           attente_max_ms),
           "aucune mesure directe affichée");
    ecran.capturer(QStringLiteral("mesures-directes"), {fenetre});
    fenetre->quitter_fenetre();
    exiger(QTest::qWaitFor(
               [&] { return principale.bouton_experience(experience_etalonnage)->isEnabled(); },
               attente_max_ms),
           "fenêtre des mesures directes jamais fermée");
}

void scene_etalonnage(Ecran& ecran, FenetrePrincipale& principale, Instrument& instrument,
                      bool verification) {
    principale.bouton_experience(experience_etalonnage)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    const std::vector<PointMesure> etalons = outils::etalons_chlorure_de_sodium();

    // The board unplugged, or the wrong port chosen: the first reading gets no answer.
    instrument.rendre_muette(true);
    {
        const test::RepondeurDialogue saisie =
            test::repondre_saisie(texte_saisi(etalons[0].abscisse));
        capturer_boite(ecran, QStringLiteral("erreur-aucune-donnee"),
                       [&] { fenetre->ajouter_point(); });
    }
    instrument.rendre_muette(false);

    // The first standard, with the prompt on the screen.
    instrument.afficher(etalons[0].ordonnee, Echelle::du_calibre(Calibre::calibre_2));
    {
        const test::RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [&](QWidget* invite) {
            auto* champ = invite->findChild<QLineEdit*>(QStringLiteral("saisie"));
            champ->setText(texte_saisi(etalons[0].abscisse));
            ecran.capturer(QStringLiteral("saisie-point"), {invite, fenetre});
            QTest::keyClick(champ, Qt::Key_Return);
        });
        fenetre->ajouter_point();
        exiger(saisie.vu() && fenetre->donnees().size() == 1, "premier étalon non ajouté");
    }
    ajouter_tous(fenetre, instrument, {etalons.begin() + 1, etalons.end()},
                 Echelle::du_calibre(Calibre::calibre_2));

    // A standard too concentrated for the 2 mS/cm calibre: the instrument's output stops at its
    // top, the point is marked and says so. It is removed before the fit.
    const PointMesure trop_concentre = outils::etalon_hors_calibre();
    ajouter(fenetre, instrument, texte_saisi(trop_concentre.abscisse), trop_concentre.ordonnee,
            Echelle::du_calibre(Calibre::calibre_2));
    const PointMesure sature = fenetre->donnees().back();
    exiger(fenetre->serie().lectures_saturees().contient(sature), "mesure saturée non reconnue");
    pointer(fenetre, {sature.abscisse, sature.ordonnee});
    ecran.capturer(QStringLiteral("mesure-saturee"), {fenetre});
    eloigner_pointeur();
    if (verification) {
        // Kept in the fit: the red line beside the legend.
        const test::RepondeurBoite ok(QMessageBox::Ok, attente_max_ms);
        fenetre->regression_lineaire();
        QTest::qWait(200);
        ecran.capturer(QStringLiteral("verification-etalon-sature-regression"), {fenetre});
    }
    {
        const test::RepondeurBoite oui(QMessageBox::Yes, attente_max_ms);
        fenetre->supprimer_point(fenetre->donnees().size() - 1);
    }

    capturer_boite(ecran, QStringLiteral("regression"), [&] { fenetre->regression_lineaire(); });
    exiger(fenetre->modele_regression().has_value(), "droite non tracée");
    ecran.capturer(QStringLiteral("etalonnage"), {fenetre});
    {
        const test::RepondeurDialogue saisie =
            test::repondre_saisie(QString::fromLatin1(outils::conductivite_inconnue));
        capturer_boite(ecran, QStringLiteral("interpolation"), [&] { fenetre->interpolation(); });
    }
    capturer_incertitudes(ecran, QStringLiteral("incertitudes-etalonnage"), fenetre,
                          [](DialogueIncertitudes* dialogue) {
                              dialogue->champ(champs::sigma)
                                  ->setText(QString::fromLatin1(outils::conductivite_inconnue));
                          });
    fermer(fenetre);
}

void scene_dosage_conductimetrique(Ecran& ecran, FenetrePrincipale& principale,
                                   Instrument& instrument) {
    principale.bouton_experience(experience_dosage_conductimetrique)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    const std::vector<PointMesure> releves = outils::titrage_conductimetrique();

    // 110 typed for 11 mL: the point that squashes the curve, pointed at and corrected from the
    // plot's menu (a volume once passed cannot be measured again).
    for (const PointMesure& point : releves) {
        const bool faute = point.abscisse == 11;
        ajouter(fenetre, instrument, faute ? QStringLiteral("110") : texte_saisi(point.abscisse),
                point.ordonnee, Echelle::du_calibre(Calibre::calibre_2));
    }
    const PointMesure affiche = fenetre->donnees().back();
    exiger(affiche.abscisse == 110, "point erroné absent");
    capturer_menu(ecran, QStringLiteral("menu-graphe"), fenetre,
                  {affiche.abscisse, affiche.ordonnee},
                  QStringLiteral("Modifier l'abscisse de ce point"));
    eloigner_pointeur();
    {
        const test::RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [&](QWidget* invite) {
            auto* champ = invite->findChild<QLineEdit*>(QStringLiteral("saisie"));
            champ->setText(QStringLiteral("11"));
            ecran.capturer(QStringLiteral("correction-abscisse"), {invite, fenetre});
            QTest::keyClick(champ, Qt::Key_Return);
        });
        fenetre->modifier_abscisse(fenetre->donnees().size() - 1);
        exiger(saisie.vu() && fenetre->donnees().back().abscisse == 20, "point non corrigé");
    }

    capturer_boite(ecran, QStringLiteral("equivalence-conductimetrie"),
                   [&] { fenetre->rechercher_equivalence(); });
    exiger(fenetre->trace_equivalence().has_value(), "équivalence non tracée");
    ecran.capturer(QStringLiteral("dosage-conductimetrique"), {fenetre});
    capturer_incertitudes(ecran, QStringLiteral("incertitudes-conductimetrie"), fenetre,
                          [](DialogueIncertitudes* dialogue) {
                              dialogue->champ(champs::v_a)->setText(QStringLiteral("10"));
                          });
    fermer(fenetre);
}

void capturer_en_grand(Ecran& ecran, const QString& nom, FenetreMesures* fenetre);

// Twelve pairs' exported files gathered by the teacher in a window of their own, without points:
// the table (N = 12, the window not counted), then the plot.
void scene_classe(Ecran& ecran, FenetrePrincipale& principale, bool verification) {
    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    QTemporaryDir dossier;
    exiger(dossier.isValid(), "dossier temporaire impossible");
    QStringList chemins;
    int binome = 1;
    // With --verification, thirty: the legend grows compact.
    for (const auto& points : outils::titrages_ph_classe(verification ? 30 : 12)) {
        const QString chemin = dossier.filePath(
            QStringLiteral("binome-%1.csv").arg(binome++, 2, 10, QLatin1Char('0')));
        QFile fichier(chemin);
        exiger(fichier.open(QIODevice::WriteOnly), "fichier de binôme impossible à écrire");
        fichier.write(QByteArray::fromStdString(ecrire_enregistrements(
            experience_dosage_ph.xlabel, experience_dosage_ph.ylabel, points)));
        chemins.append(chemin);
    }
    {
        const test::RepondeurDialogue tableau(
            QStringLiteral("dialogue_classe"),
            [&](QWidget* modale) {
                ecran.capturer(verification ? QStringLiteral("verification-classe-tableau")
                                            : QStringLiteral("classe-tableau"),
                               {modale});
                qobject_cast<QDialog*>(modale)->accept();
            },
            attente_max_ms);
        fenetre->comparer_avec(chemins);
        exiger(tableau.vu(), "tableau de la classe absent");
    }
    ecran.capturer(verification ? QStringLiteral("verification-classe-graphique")
                                : QStringLiteral("classe-graphique"),
                   {fenetre});
    if (verification) {
        capturer_en_grand(ecran, QStringLiteral("verification-classe-en-grand"), fenetre);
    }
    fenetre->effacer_autres_series();
    fermer(fenetre);
}

// A conductimetric titration in little water, as measured, then corrected for the dilution.
void scene_dilution(Ecran& ecran, FenetrePrincipale& principale, Instrument& instrument) {
    principale.bouton_experience(experience_dosage_conductimetrique)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    for (QRadioButton* choix : fenetre->findChildren<QRadioButton*>()) {
        if (choix->text() == QStringLiteral("20 mS/cm")) {
            choix->click();
        }
    }
    ajouter_tous(fenetre, instrument, outils::titrage_conductimetrique_dilue(),
                 Echelle::du_calibre(Calibre::calibre_20));
    {
        const test::RepondeurDialogue saisie = test::repondre_saisie(QStringLiteral("20"));
        fenetre->corriger_dilution();
        exiger(saisie.vu() && fenetre->serie().volume_initial(), "correction non appliquée");
    }
    capturer_boite(ecran, QStringLiteral("equivalence-corrigee"),
                   [&] { fenetre->rechercher_equivalence(); });
    ecran.capturer(QStringLiteral("dilution-corrigee"), {fenetre});
    fermer(fenetre);
}

// The main window's context menu with "Autres expériences" open on "Suivi temporel…".
void capturer_menu_principal(Ecran& ecran, FenetrePrincipale& principale) {
    const QPoint position(principale.width() / 2, principale.height() - 40);
    bool menu_vu = false;
    for (int essai = 0; essai < 3 && !menu_vu; ++essai) {
        QTimer::singleShot(300, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu->actions().isEmpty() || !menu->actions().constFirst()->menu()) {
                return;
            }
            menu_vu = true;
            QAction* autres = menu->actions().constFirst();
            menu->setActiveAction(autres);
            autres->menu()->popup(menu->mapToGlobal(menu->actionGeometry(autres).topRight()));
            QTest::qWait(300);
            autres->menu()->setActiveAction(autres->menu()->actions().constFirst());
            ecran.capturer(QStringLiteral("suivi-menu"), {autres->menu(), menu, &principale});
            autres->menu()->close();
            menu->close();
        });
        QContextMenuEvent clic_droit(QContextMenuEvent::Mouse, position,
                                     principale.mapToGlobal(position));
        QCoreApplication::sendEvent(&principale, &clic_droit);
        QTest::qWait(400);
    }
    exiger(menu_vu, "menu de la fenêtre principale jamais ouvert");
}

// A conductivity as the program records it: the instrument's output through the board's
// converter, its line read back and turned into mS/cm on the 2 mS/cm calibre.
double lue_sur_le_calibre_2(double conductivite) {
    const double tension =
        reponse_carte(conductivite * tension_pleine_echelle / 2).trimmed().toDouble();
    return convertir_tension(tension, 2);
}

// The kinetics practical: the window opened by Ctrl+T and set for the hydrolysis; a run in real
// time, the board following the reaction, captured after ten readings; then last week's whole
// run opened from its file, both laws fitted (the retained one with its residuals and the half
// time read), the laws compared side by side, and the report. The run's picture is the only one
// of the guide that changes a little from one run to the next: its times are the clock's.
void scene_suivi_temporel(Ecran& ecran, const QDir& dossier, FenetrePrincipale& principale,
                          Instrument& instrument) {
    capturer_menu_principal(ecran, principale);
    instrument.afficher(outils::conductivite_hydrolyse(0), Echelle::du_calibre(Calibre::calibre_2));
    principale.activateWindow();
    exiger(QTest::qWaitForWindowActive(&principale), "fenêtre principale jamais active");
    QTest::keyClick(&principale, Qt::Key_T, Qt::ControlModifier);
    auto* fenetre = fenetre_ouverte<FenetreSuiviTemporel>();
    fenetre->findChild<QSpinBox*>(QStringLiteral("duree"))->setValue(30);
    fenetre->findChild<QLineEdit*>()->setText(
        QStringLiteral("Hydrolyse du 2-chloro-2-méthylpropane"));
    ecran.capturer(QStringLiteral("suivi-reglages"), {fenetre});

    const auto debut = std::chrono::steady_clock::now();
    QTimer reaction;
    QObject::connect(&reaction, &QTimer::timeout, [&] {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        instrument.afficher(outils::conductivite_hydrolyse(t),
                            Echelle::du_calibre(Calibre::calibre_2));
    });
    reaction.start(100);
    fenetre->demarrer();
    exiger(QTest::qWaitFor([&] { return fenetre->serie().donnees().size() >= 10; }, 90000),
           "suivi jamais parvenu à dix mesures");
    ecran.capturer(QStringLiteral("suivi-en-cours"), {fenetre});
    fenetre->arreter();
    auto* etat = fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"));
    exiger(QTest::qWaitFor([&] { return etat->text().startsWith(QStringLiteral("Suivi arrêté")); },
                           attente_max_ms),
           "suivi jamais arrêté");
    reaction.stop();

    QTemporaryDir fichiers;
    const QString chemin = fichiers.filePath(QStringLiteral("hydrolyse.csv"));
    std::vector<PointMesure> enregistres = outils::hydrolyse_suivie();
    for (PointMesure& point : enregistres) {
        point.ordonnee = lue_sur_le_calibre_2(point.ordonnee);
    }
    QFile fichier(chemin);
    exiger(fichier.open(QIODevice::WriteOnly) &&
               fichier.write(QByteArray::fromStdString(
                   ecrire_enregistrements("Temps (s)", "Conductivité (mS/cm)", enregistres))) > 0,
           "fichier du suivi impossible à écrire");
    fichier.close();
    {
        const test::RepondeurDialogue ouverture(
            QStringLiteral("dialogue_ouverture"),
            [&](QWidget* dialogue) {
                auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                nom->setText(chemin);
                QTest::keyClick(nom, Qt::Key_Return);
            },
            attente_max_ms);
        const test::RepondeurBoite remplacer(QMessageBox::Yes, attente_max_ms);
        fenetre->ouvrir_points();
    }
    exiger(fenetre->serie().donnees().size() == enregistres.size(), "suivi enregistré non relu");
    fenetre->ajuster_lois();
    auto* resultats = fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"));
    exiger(QTest::qWaitFor(
               [&] { return resultats->text().contains(QStringLiteral("Par Monte-Carlo")); },
               attente_max_ms),
           "tirages de k jamais finis");
    ecran.capturer(QStringLiteral("suivi-lois"), {fenetre});
    const test::RepondeurDialogue comparaison(
        QStringLiteral("dialogue_lois_cinetiques"),
        [&](QWidget* dialogue) {
            ecran.capturer(QStringLiteral("suivi-comparaison"), {dialogue});
            qobject_cast<QDialog*>(dialogue)->reject();
        },
        attente_max_ms);
    fenetre->comparer_lois();
    exiger(comparaison.vu(), "comparaison des lois absente");

    QFile pdf(dossier.filePath(QStringLiteral("compte-rendu-suivi.pdf")));
    exiger(pdf.open(QIODevice::WriteOnly) &&
               pdf.write(compte_rendu_pdf(fenetre->compte_rendu({16, 12, 2026, 10, 15}),
                                          *fenetre->graphe())) > 0,
           "compte rendu du suivi non écrit");
    const test::RepondeurBoite oui(QMessageBox::Yes, attente_max_ms);
    fenetre->close();
    QTest::qWait(200);
}

// The question after a crash: the pH practical left in a recovery file by a program that is gone,
// offered back when the window opens.
void scene_recuperation(Ecran& ecran, FenetrePrincipale& principale) {
    {
        SerieMesures serie;
        for (const PointMesure& point : outils::titrage_ph()) {
            serie.ajouter(point, false);
        }
        // Written at a fixed moment (15/12/2026 at 14:32 local time), as a window of a program
        // that is gone would have named it, so that the question reads the same on every run.
        const qint64 moment = QDateTime(QDate(2026, 12, 15), QTime(14, 32)).toSecsSinceEpoch();
        QFile laisse(
            QDir(dossier_recuperation())
                .filePath(
                    QStringLiteral("dosage_ph-1-%1.melvorin-recuperation").arg(moment * 1000)));
        exiger(QDir().mkpath(dossier_recuperation()) && laisse.open(QIODevice::WriteOnly),
               "fichier de récupération non écrit");
        laisse.write(QByteArray::fromStdString(
            ecrire_recuperation(etat_de_serie(experience_dosage_ph, serie, moment))));
    }
    const test::RepondeurBoite oui(QMessageBox::Yes, attente_max_ms, [&] {
        ecran.capturer(QStringLiteral("recuperation"), {QApplication::activeModalWidget()});
    });
    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    exiger(QTest::qWaitFor([&] { return oui.boite().vue; }, attente_max_ms),
           "question de récupération absente");
    exiger(QTest::qWaitFor([&] { return !fenetre->donnees().empty(); }, attente_max_ms),
           "points non repris");
    fermer(fenetre);
}

// A practical taken up the week after: the pH titration saved with its derivative, its parallel
// tangents (a point of contact moved to 8 mL) and another pair's file compared, opened again from
// the main window into its own window, everything as it was.
void scene_seance(Ecran& ecran, FenetrePrincipale& principale) {
    const QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("TP pH - binôme 3.melvorin"));
    {
        SerieMesures serie;
        for (const PointMesure& point : outils::titrage_ph()) {
            serie.ajouter(point, false);
        }
        const std::vector<PointMesure> titrage = serie.points_pour(Analyse::equivalence).points;
        serie.stocker_equivalence(std::get<ResultatEquivalence>(
            trouver_equivalence(MethodeEquivalence::derivee, titrage)));
        serie.stocker_tangentes(
            std::get<EquivalenceTangentes>(equivalence_tangentes(titrage, 8.0)));
        // Another pair's readings, their burette read 0.3 mL further on.
        std::vector<PointMesure> binome;
        for (const PointMesure& point : outils::titrage_ph()) {
            binome.push_back({point.abscisse + 0.3, point.ordonnee});
        }
        VueSeance vue{.derivee = true,
                      .comparees = {{"binôme 4.csv", "binôme 4.csv", std::move(binome)}},
                      .non_lus = {}};
        exiger(!ecrire_fichier_seance(chemin, etat_de_seance(experience_dosage_ph, serie, vue, 0)),
               "séance non écrite");
    }
    auto lue = lire_fichier_seance(chemin);
    exiger(std::holds_alternative<EtatRecupere>(lue), "séance illisible");
    principale.ouvrir_seance_dans_sa_fenetre(std::get<EtatRecupere>(lue));
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    exiger(fenetre->serie().tangentes().has_value(), "tangentes non reprises");
    QTest::qWait(300);
    ecran.capturer(QStringLiteral("seance-reprise"), {fenetre});
    fermer(fenetre);
}

// The plot full screen, opened by F11 in the window and closed by Escape.
void capturer_en_grand(Ecran& ecran, const QString& nom, FenetreMesures* fenetre) {
    fenetre->activateWindow();
    exiger(QTest::qWaitForWindowActive(fenetre), "fenêtre de mesures jamais active");
    QTest::keyClick(fenetre, Qt::Key_F11);
    QPointer<FenetreGrapheGrand> grand = fenetre->graphe_grand();
    exiger(grand && QTest::qWaitForWindowExposed(grand), "graphique en grand absent");
    exiger(QTest::qWaitForWindowActive(grand), "graphique en grand jamais actif");
    ecran.capturer(nom, {grand});
    QTest::keyClick(grand, Qt::Key_Escape);
    exiger(QTest::qWaitFor([&] { return grand.isNull(); }, attente_max_ms),
           "graphique en grand jamais fermé");
}

// After a change of the plot's tools: a point added from the full-screen view (its prompt over
// it), then a reading at 0 V pointed at, and both taken back.
void verifier_plein_ecran_et_bas_d_echelle(Ecran& ecran, FenetreMesures* fenetre,
                                           Instrument& instrument) {
    fenetre->activateWindow();
    exiger(QTest::qWaitForWindowActive(fenetre), "fenêtre de mesures jamais active");
    QTest::keyClick(fenetre, Qt::Key_F11);
    QPointer<FenetreGrapheGrand> grand = fenetre->graphe_grand();
    exiger(grand && QTest::qWaitForWindowActive(grand), "graphique en grand jamais actif");
    instrument.afficher(12.5, Echelle::du_ph());
    {
        const test::RepondeurDialogue saisie(
            QStringLiteral("saisie_valeur"),
            [&](QWidget* modale) {
                auto* entree = modale->findChild<QLineEdit*>(QStringLiteral("saisie"));
                entree->setText(QStringLiteral("21"));
                QTest::qWait(300);
                ecran.capturer(QStringLiteral("verification-plein-ecran-saisie"), {grand, modale});
                QTest::keyClick(entree, Qt::Key_Return);
            },
            attente_max_ms);
        QTest::keyClick(grand, Qt::Key_Insert);
        exiger(saisie.vu(), "saisie absente en plein écran");
    }
    QTest::qWait(300);
    ecran.capturer(QStringLiteral("verification-plein-ecran-point-ajoute"), {grand});
    QTest::keyClick(grand, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(grand, Qt::Key_Escape);
    exiger(QTest::qWaitFor([&] { return grand.isNull(); }, attente_max_ms),
           "graphique en grand jamais fermé");

    instrument.afficher(0, Echelle::du_ph());
    ajouter(fenetre, instrument, QStringLiteral("21"), 0, Echelle::du_ph());
    pointer(fenetre, {21, 0});
    ecran.capturer(QStringLiteral("verification-ph-0"), {fenetre});
    eloigner_pointeur();
    fenetre->annuler();
}

// The window's report as a PDF file, at a fixed moment so that its pages read the same on every
// run.
void ecrire_compte_rendu(const QString& chemin, FenetreMesures* fenetre, MomentCompteRendu moment) {
    QFile pdf(chemin);
    exiger(pdf.open(QIODevice::WriteOnly) &&
               pdf.write(compte_rendu_pdf(fenetre->compte_rendu(moment), *fenetre->graphe())) > 0,
           "compte rendu non écrit");
}

// The practical's report as "Enregistrer le compte rendu (PDF)…" writes it, dated at a fixed
// moment so that its pages read the same on every run; scripts/captures-guide makes pictures of
// its pages. Then the print dialog, opened by Ctrl+P, captured and cancelled.
void scene_compte_rendu(Ecran& ecran, const QDir& dossier, FenetreMesures* fenetre) {
    ecrire_compte_rendu(dossier.filePath(QStringLiteral("compte-rendu.pdf")), fenetre,
                        {15, 12, 2026, 14, 32});

    const test::RepondeurDialogue repondeur(
        QStringLiteral("dialogue_impression"),
        [&](QWidget* dialogue) {
            ecran.capturer(QStringLiteral("impression"), {dialogue});
            qobject_cast<QDialog*>(dialogue)->reject();
        },
        attente_max_ms);
    fenetre->activateWindow();
    exiger(QTest::qWaitForWindowActive(fenetre), "fenêtre de mesures jamais active");
    QTest::keyClick(fenetre, Qt::Key_P, Qt::ControlModifier);
    exiger(repondeur.vu(), "dialogue d'impression absent");
}

// Runs the plot menu's entry `texte` (a checkable one toggles).
void choisir_dans_le_menu(FenetreMesures* fenetre, const QString& texte) {
    exiger(test::choisir_dans_le_menu(*fenetre, texte), "entrée du menu absente");
}

// The pH titration halfway, with its line of advice; the settled reading switched on, the value
// live and stable; its criterion; a reading that does not settle, taken at the maximum wait and
// ringed; the same full screen.
void scene_lecture_stabilisee(Ecran& ecran, FenetrePrincipale& principale, Instrument& instrument) {
    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    std::vector<PointMesure> avant_le_saut;
    for (const PointMesure& point : outils::titrage_ph()) {
        if (point.abscisse <= 7) {
            avant_le_saut.push_back(point);
        }
    }
    ajouter_tous(fenetre, instrument, avant_le_saut, Echelle::du_ph());
    ecran.capturer(QStringLiteral("conseil-titrage"), {fenetre});
    instrument.afficher(5.38, Echelle::du_ph());
    choisir_dans_le_menu(fenetre, QStringLiteral("Lecture stabilisée"));
    exiger(
        QTest::qWaitFor(
            [&] { return fenetre->graphe()->texte_en_direct().endsWith(QStringLiteral("stable")); },
            4 * attente_max_ms),
        "valeur jamais stable");
    ecran.capturer(QStringLiteral("lecture-stabilisee"), {fenetre});
    {
        const test::RepondeurDialogue dialogue(
            QStringLiteral("dialogue_stabilite"),
            [&](QWidget* d) {
                ecran.capturer(QStringLiteral("critere-stabilite"), {d, fenetre});
                // For the picture of a wait that runs out, without waiting a minute.
                d->findChild<QLineEdit*>(QStringLiteral("attente_maximale"))
                    ->setText(QStringLiteral("10"));
                d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            },
            attente_max_ms);
        choisir_dans_le_menu(fenetre, QStringLiteral("Critère de stabilité"));
        exiger(dialogue.vu(), "dialogue du critère absent");
    }
    instrument.afficher(5.5, Echelle::du_ph());
    instrument.osciller(0.04);
    {
        const test::RepondeurDialogue saisie = test::repondre_saisie(QStringLiteral("8"));
        fenetre->ajouter_point();
    }
    const std::size_t avant = fenetre->donnees().size();
    {
        const test::RepondeurDialogue boite(
            QStringLiteral("boite_attente_depassee"),
            [&](QWidget* b) {
                ecran.capturer(QStringLiteral("attente-depassee"), {b, fenetre});
                for (QPushButton* bouton : b->findChildren<QPushButton*>()) {
                    if (bouton->text() == QStringLiteral("Prendre la valeur actuelle")) {
                        bouton->click();
                    }
                }
            },
            4 * attente_max_ms);
        exiger(QTest::qWaitFor([&] { return fenetre->donnees().size() == avant + 1; },
                               4 * attente_max_ms),
               "point non pris à l'attente maximale");
    }
    instrument.osciller(0);
    instrument.afficher(5.62, Echelle::du_ph());
    ecran.capturer(QStringLiteral("point-non-stabilise"), {fenetre});
    capturer_en_grand(ecran, QStringLiteral("lecture-stabilisee-en-grand"), fenetre);
    choisir_dans_le_menu(fenetre, QStringLiteral("Lecture stabilisée"));
    fermer(fenetre);
}

void scene_dosage_ph(Ecran& ecran, const QDir& dossier, FenetrePrincipale& principale,
                     Instrument& instrument, bool verification) {
    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    ajouter_tous(fenetre, instrument, outils::titrage_ph(), Echelle::du_ph());
    if (verification) {
        // The derivative's axis comes and goes: the plot must be redrawn whole each time.
        for (int fois = 1; fois <= 3; ++fois) {
            fenetre->afficher_derivee(true);
            ecran.capturer(QStringLiteral("verification-derivee-affichee-%1").arg(fois), {fenetre});
            fenetre->afficher_derivee(false);
            ecran.capturer(QStringLiteral("verification-derivee-masquee-%1").arg(fois), {fenetre});
        }
    }
    fenetre->afficher_derivee(true);
    capturer_boite(ecran, QStringLiteral("equivalence-ph"),
                   [&] { fenetre->rechercher_equivalence(); });
    exiger(fenetre->trace_equivalence().has_value(), "équivalence non trouvée");
    ecran.capturer(QStringLiteral("dosage-ph"), {fenetre});
    fenetre->afficher_derivee(false);
    capturer_boite(ecran, QStringLiteral("equivalence-tangentes"),
                   [&] { fenetre->methode_tangentes(); });
    exiger(fenetre->serie().tangentes().has_value(), "tangentes non tracées");
    ecran.capturer(QStringLiteral("tangentes"), {fenetre});
    capturer_en_grand(ecran,
                      verification ? QStringLiteral("verification-graphe-en-grand")
                                   : QStringLiteral("graphe-en-grand"),
                      fenetre);
    if (verification) {
        verifier_plein_ecran_et_bas_d_echelle(ecran, fenetre, instrument);
    }
    // The sample and the titrant of the practical, and the value the teacher prepared.
    capturer_incertitudes(
        ecran, QStringLiteral("incertitudes-ph"), fenetre, [](DialogueIncertitudes* dialogue) {
            dialogue->champ(champs::v_a)->setText(QStringLiteral("10"));
            dialogue->champ(champs::reference_c_a)->setText(QStringLiteral("0,1"));
        });
    scene_compte_rendu(ecran, dossier, fenetre);
    fermer(fenetre);
}

// The assistant's buttons by their text, and one of its labels.
void cliquer(QWidget* dialogue, const QString& texte) {
    for (QPushButton* bouton : dialogue->findChildren<QPushButton*>()) {
        if (bouton->text() == texte && bouton->isVisible()) {
            bouton->click();
            return;
        }
    }
    throw std::runtime_error("bouton de l'assistant absent");
}

QString etiquette(QWidget* dialogue, const char* nom) {
    return dialogue->findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

// The chain the scene calibrates reads 4 % low and 0.084 pH high (a meter 30 mV high).
double lu_par_la_chaine(double ph) {
    return 0.96 * ph + 0.084;
}

// In the assistant, once its solutions are chosen: each buffer dipped, its value live (pictured
// at `capture_en_lecture`), read once settled; then the result, pictured as `capture_resultat`.
void lire_les_tampons(Ecran& ecran, QWidget* d, const QWidget* fenetre, Instrument& instrument,
                      const std::vector<double>& ph, const QString& capture_en_lecture,
                      const QString& capture_resultat) {
    cliquer(d, QStringLiteral("Suivant"));
    for (std::size_t i = 0; i < ph.size(); ++i) {
        instrument.afficher(lu_par_la_chaine(ph[i]), Echelle::du_ph());
        exiger(
            QTest::qWaitFor(
                [&] { return etiquette(d, "valeur_en_direct").endsWith(QStringLiteral("stable")); },
                4 * attente_max_ms),
            "valeur de l'assistant jamais stable");
        if (i == 0 && !capture_en_lecture.isEmpty()) {
            ecran.capturer(capture_en_lecture, {d, fenetre});
        }
        const qsizetype avant = etiquette(d, "lectures").count(QStringLiteral(" : lu "));
        cliquer(d, QStringLiteral("Lire cette solution"));
        exiger(QTest::qWaitFor(
                   [&] { return etiquette(d, "lectures").count(QStringLiteral(" : lu ")) > avant; },
                   4 * attente_max_ms),
               "tampon jamais lu");
    }
    exiger(!etiquette(d, "resultat").isEmpty(), "résultat de l'assistant absent");
    ecran.capturer(capture_resultat, {d, fenetre});
}

// "Étalonner la chaîne de mesure…" from a pH titration's plot menu: its first step, a buffer
// read live, the result applied; the titration then read through it with its line, and its
// report; a second calibration with the bottles swapped, refused. The calibration forgotten at
// the end, so that it is nobody's.
void scene_etalonnage_chaine(Ecran& ecran, const QDir& dossier, FenetrePrincipale& principale,
                             Instrument& instrument) {
    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* fenetre = fenetre_ouverte<FenetreMesures>();
    {
        const test::RepondeurDialogue assistant(
            QStringLiteral("dialogue_etalonnage"),
            [&](QWidget* d) {
                d->findChild<QComboBox*>(QStringLiteral("choix_solutions"))->setCurrentIndex(2);
                ecran.capturer(QStringLiteral("etalonnage-chaine-solutions"), {d, fenetre});
                lire_les_tampons(ecran, d, fenetre, instrument, {4.00, 10.06},
                                 QStringLiteral("etalonnage-chaine-lecture"),
                                 QStringLiteral("etalonnage-chaine-resultat"));
                cliquer(d, QStringLiteral("Appliquer"));
            },
            8 * attente_max_ms);
        choisir_dans_le_menu(fenetre, QStringLiteral("Étalonner la chaîne de mesure"));
        exiger(assistant.vu(), "assistant d'étalonnage absent");
    }
    for (const PointMesure& point : outils::titrage_ph()) {
        const test::RepondeurDialogue saisie = test::repondre_saisie(texte_saisi(point.abscisse));
        instrument.afficher(lu_par_la_chaine(point.ordonnee), Echelle::du_ph());
        fenetre->ajouter_point();
    }
    exiger(!fenetre->graphe()->texte_etalonnage().isEmpty(), "ligne d'étalonnage absente");
    ecran.capturer(QStringLiteral("etalonnage-chaine-graphique"), {fenetre});
    ecrire_compte_rendu(dossier.filePath(QStringLiteral("compte-rendu-etalonnage.pdf")), fenetre,
                        {17, 12, 2026, 10, 20});
    {
        const test::RepondeurDialogue assistant(
            QStringLiteral("dialogue_etalonnage"),
            [&](QWidget* d) {
                d->findChild<QComboBox*>(QStringLiteral("choix_solutions"))->setCurrentIndex(2);
                lire_les_tampons(ecran, d, fenetre, instrument, {10.06, 4.00}, QString(),
                                 QStringLiteral("etalonnage-chaine-refuse"));
                cliquer(d, QStringLiteral("Annuler"));
            },
            8 * attente_max_ms);
        choisir_dans_le_menu(fenetre, QStringLiteral("Étalonner la chaîne de mesure"));
        exiger(assistant.vu(), "assistant d'étalonnage absent");
    }
    choisir_dans_le_menu(fenetre, QStringLiteral("Ne plus appliquer l'étalonnage"));
    fermer(fenetre);
}

// Until the line over the plot of the window following the class's folder begins with `debut`.
void attendre_ligne_classe(FenetreMesures* fenetre, const QString& debut) {
    exiger(QTest::qWaitFor([&] { return fenetre->graphe()->texte_classe().startsWith(debut); },
                           4 * attente_max_ms),
           "ligne de la classe jamais vue");
}

// The class on the projector: a pair drops its titration in the class's folder; eleven more have
// dropped theirs, and a conductimetric pair too; the teacher's window follows the folder, in the
// window, full screen and in the results' table; then the share goes away. On a 1024 × 768 screen.
void scene_classe_en_direct(Ecran& ecran, FenetrePrincipale& principale) {
    QTemporaryDir partage;
    exiger(partage.isValid(), "dossier temporaire impossible");
    const QString dossier = partage.filePath(QStringLiteral("Physique-chimie 1re B"));
    exiger(QDir().mkpath(dossier), "dossier de la classe impossible");
    garder_dossier_classe(dossier);
    const auto classe = outils::titrages_ph_classe(12);

    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* eleve = fenetre_ouverte<FenetreMesures>();
    for (const PointMesure& point : classe[0]) {
        eleve->enregistrer_point(point);
    }
    {
        const test::RepondeurDialogue noms(
            QStringLiteral("saisie_noms_binome"),
            [&](QWidget* invite) {
                auto* saisie = invite->findChild<QLineEdit*>();
                saisie->setText(QStringLiteral("Léa Martin et Zoé Dubois"));
                ecran.capturer(QStringLiteral("classe-direct-noms"), {invite, eleve});
                QTest::keyClick(saisie, Qt::Key_Return);
            },
            attente_max_ms);
        capturer_boite(ecran, QStringLiteral("classe-direct-depot"), [&] {
            choisir_dans_le_menu(eleve, QStringLiteral("Déposer dans le dossier de la classe"));
        });
        exiger(noms.vu(), "noms du binôme jamais demandés");
    }
    fermer(eleve);

    // Eleven more pairs, and a conductimetric one, dropped as the program drops them.
    const char* binomes[] = {"Hugo et Nina", "Adam et Jade",  "Louis et Emma", "Noé et Alice",
                             "Tom et Inès",  "Paul et Léna",  "Sacha et Rose", "Jules et Mila",
                             "Yanis et Lou", "Enzo et Manon", "Malo et Chloé"};
    int rang = 1;
    for (const char* noms : binomes) {
        const QString nom = QStringLiteral("%1 - Dosage pHmétrique - %2.csv")
                                .arg(QString::fromUtf8(noms),
                                     QString::fromStdString(jeton_depot(7919u * unsigned(rang))));
        exiger(!ecrire_fichier_entier(QDir(dossier).filePath(nom),
                                      QByteArray::fromStdString(ecrire_enregistrements(
                                          experience_dosage_ph.xlabel, experience_dosage_ph.ylabel,
                                          classe[std::size_t(rang)]))),
               "dépôt d'un binôme impossible");
        ++rang;
    }
    exiger(!ecrire_fichier_entier(QDir(dossier).filePath(QStringLiteral(
                                      "Ana et Bo - Dosage conductimétrique - K7Q2.csv")),
                                  "Volume (mL);σ (mS/cm)\r\n0;1,2\r\n"),
           "dépôt d'une autre pratique impossible");

    principale.bouton_experience(experience_dosage_ph)->click();
    FenetreMesures* professeur = fenetre_ouverte<FenetreMesures>();
    // The advice speaks to a pair titrating: off on the teacher's projector.
    choisir_dans_le_menu(professeur, QStringLiteral("Conseils pendant le titrage"));
    choisir_dans_le_menu(professeur, QStringLiteral("Suivre le dossier de la classe"));
    attendre_ligne_classe(professeur, QStringLiteral("12 binômes"));
    ecran.capturer(QStringLiteral("classe-direct-graphique"), {professeur});
    capturer_en_grand(ecran, QStringLiteral("classe-direct-en-grand"), professeur);
    {
        const test::RepondeurDialogue tableau(
            QStringLiteral("dialogue_classe"),
            [&](QWidget* modale) {
                ecran.capturer(QStringLiteral("classe-direct-tableau"), {modale});
                qobject_cast<QDialog*>(modale)->accept();
            },
            attente_max_ms);
        choisir_dans_le_menu(professeur, QStringLiteral("Résultats de la classe"));
        exiger(tableau.vu(), "tableau de la classe absent");
    }
    // The server's share gone.
    const QString ailleurs = dossier + QStringLiteral(" (déconnecté)");
    exiger(QDir().rename(dossier, ailleurs), "partage impossible à retirer");
    attendre_ligne_classe(professeur, QStringLiteral("Dossier de la classe inaccessible"));
    ecran.capturer(QStringLiteral("classe-direct-dossier-perdu"), {professeur});
    exiger(QDir().rename(ailleurs, dossier), "partage impossible à remettre");
    choisir_dans_le_menu(professeur, QStringLiteral("Effacer les autres séries"));
    fermer(professeur);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool verification = argc == 3 && QByteArray(argv[2]) == "--verification";
    // The class on the projector alone, on a screen of a projector's size.
    const bool classe = argc == 3 && QByteArray(argv[2]) == "--classe";
    if ((argc != 2 && !verification && !classe) ||
        !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fprintf(stderr, "Usage : melvorin-captures-guide DOSSIER_EXISTANT "
                             "[--verification | --classe]\n");
        return 2;
    }
    installer_traductions_qt(application);
    // The same draws on every run, so that the pictures come out the same.
    remplacer_graine_incertitudes(2026);
    // The recovery files of the scenes in a folder of their own, removed at the end.
    QTemporaryDir dossier_recuperations;
    remplacer_dossier_recuperation(dossier_recuperations.path());
    // And the settings the scenes change (the stability criterion), never the computer's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dossier_recuperations.path());

    Instrument instrument;
    exiger(!instrument.chemin().isEmpty(), "pseudo-terminal impossible");
    // The fake board first among the ports, as it would be the only board plugged in.
    outils::lister_en_tete(instrument.chemin());

    FenetrePrincipale principale(delais_captures);
    principale.ouvrir_application();
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    Ecran ecran(dossier);
    int code = 0;
    QTimer::singleShot(0, [&] {
        try {
            eloigner_pointeur();
            if (classe) {
                scene_classe_en_direct(ecran, principale);
                std::printf("%d captures.\n", ecran.nombre_captures());
                std::fflush(stdout);
                dossier_recuperations.remove();
                std::_Exit(0);
            }
            scene_fenetre_principale(ecran, principale);
            scene_mesures_directes(ecran, principale, instrument);
            scene_etalonnage(ecran, principale, instrument, verification);
            scene_dosage_conductimetrique(ecran, principale, instrument);
            scene_dilution(ecran, principale, instrument);
            scene_dosage_ph(ecran, dossier, principale, instrument, verification);
            scene_lecture_stabilisee(ecran, principale, instrument);
            scene_classe(ecran, principale, verification);
            scene_suivi_temporel(ecran, dossier, principale, instrument);
            scene_recuperation(ecran, principale);
            scene_seance(ecran, principale);
            // Last: while it applies, a calibration would show in every window.
            scene_etalonnage_chaine(ecran, dossier, principale, instrument);
            std::printf("%d captures.\n", ecran.nombre_captures());
        } catch (const std::exception& erreur) {
            std::fprintf(stderr, "Capture interrompue : %s\n", erreur.what());
            code = 1;
        }
        // The main window would ask before quitting; nothing here is worth keeping but the files.
        std::fflush(stdout);
        std::fflush(stderr);
        dossier_recuperations.remove();
        std::_Exit(code);
    });
    return QApplication::exec();
}
