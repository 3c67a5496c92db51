// The measurement window in its three variants, against the fake board: what each variant shows,
// adding points (typed abscissa, read ordinate on the current calibre or the pH scale), the
// refusals, a failed reading, the order of the points, clearing, closing and the calibre switch.
#include "instrument/liaison_carte.h"
#include "support/boites_modales.h"
#include "support/capture_sortie.h"
#include "support/carte_simulee.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures.h"

#include <QCategoryAxis>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <cmath>

using namespace melvorin;
using namespace std::chrono_literals;
using melvorin::test::CaptureSortie;
using melvorin::test::CarteSimulee;
using melvorin::test::Comportement;
using melvorin::test::DossierAssets;
using melvorin::test::PrincipaleSimulee;
using melvorin::test::repondant;
using melvorin::test::RepondeurBoite;
using melvorin::test::RepondeurDialogue;
using melvorin::test::repondre_saisie;
using melvorin::test::traiter_suppressions;

namespace {

// Used as a column type in the data tables, hence its metatype declaration after the namespace.
enum class Variante { etalon, conduct, ph };

FenetreMesures* ouvrir(Variante variante, const ContexteFenetre& contexte) {
    switch (variante) {
    case Variante::etalon:
        return FenetreMesures::ouvrir_fenetre_etalon(contexte);
    case Variante::conduct:
        return FenetreMesures::ouvrir_fenetre_dosage_conduct(contexte);
    // The pH case leaves the switch for the final return, so the function gives a window on each
    // path. A new variant without a case of its own would open the pH window.
    case Variante::ph:
        break;
    }
    return FenetreMesures::ouvrir_fenetre_dosage_ph(contexte);
}

// Reads the two cells through the model as display text, so the tests check the number format the
// user sees. Rows count in displayed order, not in the order the points were added.
QStringList ligne_du_tableau(const FenetreMesures* fenetre, int ligne) {
    const auto* modele = fenetre->findChild<QTableView*>(QStringLiteral("tableau"))->model();
    return {modele->index(ligne, 0).data().toString(), modele->index(ligne, 1).data().toString()};
}

// Counts the model's rows, including those scrolled out of sight.
int lignes_du_tableau(const FenetreMesures* fenetre) {
    return fenetre->findChild<QTableView*>(QStringLiteral("tableau"))->model()->rowCount();
}

QStringList boutons_de_la_barre(const FenetreMesures* fenetre) {
    QStringList noms;
    const QWidget* barre = fenetre->findChild<QWidget*>(QStringLiteral("frame_top"));
    QList<QToolButton*> boutons = barre->findChildren<QToolButton*>();
    // findChildren() follows the object tree, not the screen. Sorting by x gives the names from
    // left to right, so the comparison also checks the placing.
    std::sort(boutons.begin(), boutons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    for (const QToolButton* bouton : boutons) {
        noms.append(bouton->objectName());
    }
    return noms;
}

// Clicks the button whose label matches exactly. Clicking the calibre already chosen is allowed
// and still redraws the plot, which the painting test relies on. The pH window has no calibre
// frame to click in.
void choisir_calibre(FenetreMesures* fenetre, const QString& calibre) {
    for (QRadioButton* choix : fenetre->findChildren<QRadioButton*>()) {
        if (choix->text() == calibre) {
            QTest::mouseClick(choix, Qt::LeftButton);
        }
    }
}

// The board, the stand-in main window and an open window, closed (and answered yes) at the end.
struct Banc {
    // The order matters: the images and the board are ready before the window opens, and they are
    // destroyed after the destructor has closed it.
    DossierAssets dossier;
    CarteSimulee carte;
    PrincipaleSimulee principale;
    QPointer<FenetreMesures> fenetre;

    // The default reply of 1.21 V gives 1.21 × 2 / 5 = 0.484 mS/cm on the 2 mS/cm calibre.
    explicit Banc(Variante variante, Comportement comportement = repondant("1.21\r\n"))
        : carte(std::move(comportement)) {
        // Points the main window at the fake board's port before the measurement window is opened
        // from its context.
        principale.port = carte.chemin();
        fenetre = ouvrir(variante, principale.contexte());
    }
    ~Banc() {
        // Null when the test has already closed the window and let it be deleted.
        if (fenetre) {
            RepondeurBoite oui(QMessageBox::Yes);
            fenetre->close();
            // Closing only schedules the deletion. Running it here removes the window while the
            // board and the main window it works with still exist.
            traiter_suppressions();
        }
    }

    // Adds a point through the prompt; gives the box shown, if any.
    test::BoiteVue ajouter(const QString& texte) {
        // Both responders must be waiting before ajouter_point(), which blocks on the prompt and
        // then on a possible box. When no box appears, the result has vue at false.
        RepondeurDialogue saisie = repondre_saisie(texte);
        RepondeurBoite boite;
        fenetre->ajouter_point();
        return boite.boite();
    }
};

} // namespace
// Lets QFETCH and addColumn carry a Variante. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Variante)

class TestFenetreMesures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void variantes_data();
    void variantes();
    void au_dessus_de_la_principale();
    void marges_de_la_barre_d_outils();
    void ajout_d_un_point_data();
    void ajout_d_un_point();
    void abscisse_refusee_data();
    void abscisse_refusee();
    void saisie_annulee_en_silence();
    void lecture_echouee_ne_change_rien();
    void ordre_des_points_et_nan();
    void point_ajoute_peint_seul();
    void nouvelle_ligne_en_vue();
    void suppression_des_points();
    void fermeture_data();
    void fermeture();
    void changement_de_calibre();
    void nouvelle_fenetre_sur_2_mS();
    void icone_d_ajout_absente();
};

void TestFenetreMesures::variantes_data() {
    QTest::addColumn<Variante>("variante");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QStringList>("entetes");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<bool>("calibre");
    // The top of the empty plot's ordinate axis: the default calibre's 2 mS/cm for the
    // conductivity windows, the full 14 of the scale for pH.
    QTest::addColumn<double>("y_max");
    // Only the calibration window has the regression and interpolation buttons. The lists are in
    // left-to-right order, as boutons_de_la_barre() returns them.
    const QStringList six = {"bouton_add",           "bouton_delete", "bouton_regression",
                             "bouton_interpolation", "bouton_save",   "bouton_exit"};
    const QStringList quatre = {"bouton_add", "bouton_delete", "bouton_save", "bouton_exit"};
    QTest::newRow("etalonnage") << Variante::etalon
                                << QStringLiteral("Dosage conductimétrique par étalonnage")
                                << QStringList{"Concentration (mol/L)", "Conductivité (mS/cm)"}
                                << six << true << 2.0;
    QTest::newRow("dosage conductimetrique")
        << Variante::conduct << QStringLiteral("Dosage conductimétrique")
        << QStringList{"Volume (en mL)", "Conductivité (mS/cm)"} << quatre << true << 2.0;
    // The header here is "Volume (mL)", where the conductimetric one reads "Volume (en mL)". Both
    // are compared exactly.
    QTest::newRow("dosage pH") << Variante::ph << QStringLiteral("Dosage pHmétrique")
                               << QStringList{"Volume (mL)", "pH"} << quatre << false << 14.0;
}

void TestFenetreMesures::variantes() {
    QFETCH(Variante, variante);
    QFETCH(QString, titre);
    QFETCH(QStringList, entetes);
    QFETCH(QStringList, boutons);
    QFETCH(bool, calibre);
    QFETCH(double, y_max);
    Banc banc(variante);
    FenetreMesures* fenetre = banc.fenetre;
    QCOMPARE(fenetre->windowTitle(), titre);
    QCOMPARE(fenetre->size(), QSize(1100, 600));
    // Equal minimum and maximum sizes mean the window can't be resized.
    QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());
    QCOMPARE(fenetre->windowModality(), Qt::ApplicationModal);
    // The launcher buttons stay disabled while a measurement window is open, so a second one can't
    // be started from them.
    QVERIFY(banc.principale.lanceurs_actifs(false));
    QCOMPARE(boutons_de_la_barre(fenetre), boutons);
    auto* tableau = fenetre->findChild<QTableView*>(QStringLiteral("tableau"));
    QCOMPARE(tableau->model()->headerData(0, Qt::Horizontal).toString(), entetes[0]);
    QCOMPARE(tableau->model()->headerData(1, Qt::Horizontal).toString(), entetes[1]);
    QCOMPARE(tableau->columnWidth(0), 230);
    QCOMPARE(tableau->columnWidth(1), 230);
    // The frame's presence is turned into a bool so that one check serves the variants with
    // calibres and the pH one without.
    QCOMPARE(fenetre->findChild<QGroupBox*>(QStringLiteral("cadre_radio")) != nullptr, calibre);
    // Holds for the pH window too: the calibre has its default value even where no button shows
    // it.
    QCOMPARE(fenetre->calibre_var(), QStringLiteral("2 mS/cm"));
    // The window opens on empty axes.
    GrapheMesures* graphe = fenetre->graphe();
    QCOMPARE(graphe->axe_y()->max(), y_max);
    QCOMPARE(graphe->axe_x()->titleText(), entetes[0]);
    // Only the windows with a calibre give the plot a title, since the title names the calibre.
    QCOMPARE(graphe->chart()->title().isEmpty(), !calibre);

    // Closing an empty window asks nothing and gives the launcher buttons back.
    fenetre->quitter_fenetre();
    QVERIFY(banc.principale.lanceurs_actifs(true));
    // quitter_fenetre() leaves the deletion pending. Once it has run, the QPointer is null, which
    // shows that the window was really destroyed and not just hidden.
    traiter_suppressions();
    QVERIFY(!banc.fenetre);
}

// Kept above the main window: transient for it, as a dialog-type window (the only type for
// which X11 window managers get WM_TRANSIENT_FOR). The value prompt is transient for the window.
void TestFenetreMesures::au_dessus_de_la_principale() {
    Banc banc(Variante::ph);
    QWindow* fenetre = banc.fenetre->windowHandle();
    // A widget has a window handle only once its native window exists, so this must hold before
    // the transient parent can be read.
    QVERIFY(fenetre);
    QCOMPARE(fenetre->transientParent(), banc.principale.fenetre.windowHandle());
    QCOMPARE(fenetre->type(), Qt::Dialog);
    QVERIFY(banc.fenetre->windowFlags() & Qt::WindowCloseButtonHint);
    // The prompt exists only while ajouter_point() is running, so its parent has to be checked
    // inside the responder. It is then closed without a value, which takes no reading.
    RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [fenetre](QWidget* dialogue) {
        QCOMPARE(dialogue->windowHandle()->transientParent(), fenetre);
        dialogue->close();
    });
    banc.fenetre->ajouter_point();
    // Without this, a prompt that never opened would leave the check inside the responder unrun
    // and the test would pass.
    QVERIFY(saisie.vu());
}

// The toolbar frame's 8 px left and right and 6 px above and below, plus 6 px on each side of
// every button: the first button 14 px from the window's left edge, 12 px between buttons.
void TestFenetreMesures::marges_de_la_barre_d_outils() {
    Banc banc(Variante::etalon);
    const QWidget* barre = banc.fenetre->findChild<QWidget*>(QStringLiteral("frame_top"));
    QList<QToolButton*> boutons = barre->findChildren<QToolButton*>();
    std::sort(boutons.begin(), boutons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    QCOMPARE(boutons.size(), 6);
    // Mapped to the window, because x() alone is relative to the button's parent: 8 px of frame
    // plus 6 px of button margin make 14.
    QCOMPARE(boutons.first()->mapTo(banc.fenetre, QPoint(0, 0)).x(), 14);
    for (int i = 1; i < boutons.size(); ++i) {
        // QRect::right() is x + width − 1, hence the extra − 1. A button at 14 and 40 wide has
        // right() at 53, so the next one at 66 gives 66 − 53 − 1 = 12.
        QCOMPARE(boutons[i]->x() - boutons[i - 1]->geometry().right() - 1, 12);
    }
    for (const QToolButton* bouton : boutons) {
        QCOMPARE(bouton->y(), 6);
        // The same correction applies to bottom(), leaving the 6 px between the button and the
        // lower edge of the bar.
        QCOMPARE(barre->height() - bouton->geometry().bottom() - 1, 6);
    }
    // 4 px above the toolbar.
    QCOMPARE(barre->y(), 4);
}

// The board replies in volts out of 5, scaled to the calibre or to pH 14. So 1.21 V is 0.484 on
// calibre 2 and 4.84 on calibre 20, and 2.5 V is pH 7.
void TestFenetreMesures::ajout_d_un_point_data() {
    QTest::addColumn<Variante>("variante");
    QTest::addColumn<QString>("calibre");
    QTest::addColumn<QByteArray>("reponse");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<double>("abscisse");
    QTest::addColumn<double>("ordonnee");
    QTest::addColumn<QStringList>("ligne");
    QTest::newRow("calibre 2") << Variante::conduct << "2 mS/cm" << QByteArray("1.21\r\n") << "12.5"
                               << 12.5 << 0.484 << QStringList{"12.5", "0.484"};
    QTest::newRow("calibre 20") << Variante::etalon << "20 mS/cm" << QByteArray("1.21\r\n")
                                << "0.002" << 0.002 << 4.84 << QStringList{"0.002", "4.84"};
    // An empty calibre means that none is clicked, as the pH window has no such buttons.
    QTest::newRow("pH") << Variante::ph << "" << QByteArray("2.5\r\n") << "10" << 10.0 << 7.0
                        << QStringList{"10", "7"};
    // Blanks around the number are ignored, while blanks alone are refused in abscisse_refusee().
    QTest::newRow("blancs autour") << Variante::conduct << "2 mS/cm" << QByteArray("1.21\r\n")
                                   << " 12.5  " << 12.5 << 0.484 << QStringList{"12.5", "0.484"};
    QTest::newRow("exposant") << Variante::conduct << "2 mS/cm" << QByteArray("1.21\r\n")
                              << "1.25e1" << 12.5 << 0.484 << QStringList{"12.5", "0.484"};
    // A very small abscissa is shown in exponent form, and its digits must survive in the table:
    // 0.00001234 becomes "1.234e-05".
    QTest::newRow("petite abscisse")
        << Variante::etalon << "2 mS/cm" << QByteArray("0.11\r\n") << "0.00001234" << 1.234e-5
        << 0.044 << QStringList{"1.234e-05", "0.044"};
}

void TestFenetreMesures::ajout_d_un_point() {
    QFETCH(Variante, variante);
    QFETCH(QString, calibre);
    QFETCH(QByteArray, reponse);
    QFETCH(QString, saisie);
    QFETCH(double, abscisse);
    QFETCH(double, ordonnee);
    QFETCH(QStringList, ligne);
    Banc banc(variante, repondant(reponse));
    if (!calibre.isEmpty()) {
        // The calibre has to be chosen before the point is added, because the reading is converted
        // with the calibre current at that moment.
        choisir_calibre(banc.fenetre, calibre);
        QCOMPARE(banc.fenetre->calibre_var(), calibre);
    }
    const test::BoiteVue boite = banc.ajouter(saisie);
    // If a box did appear, its text is printed with the failure and tells which refusal or board
    // error it was.
    QVERIFY2(!boite.vue, qPrintable(boite.texte));
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(1));
    QCOMPARE(banc.fenetre->donnees()[0].abscisse, abscisse);
    QCOMPARE(banc.fenetre->donnees()[0].ordonnee, ordonnee);
    QCOMPARE(lignes_du_tableau(banc.fenetre), 1);
    QCOMPARE(ligne_du_tableau(banc.fenetre, 0), ligne);
    // The point must reach the data, the table and the plot alike, so each is checked.
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), std::size_t(1));
    // One point costs exactly one request to the board.
    QCOMPARE(banc.carte.commandes_recues(), 1);
}

void TestFenetreMesures::abscisse_refusee_data() {
    QTest::addColumn<QString>("saisie");
    QTest::newRow("vide") << QString();
    // Only the decimal point is accepted when typing, although the export writes decimal commas.
    QTest::newRow("virgule decimale") << QStringLiteral("12,5");
    QTest::newRow("blancs seuls") << QStringLiteral("   ");
    // The whole text must be a number. A leading "12" is not enough.
    QTest::newRow("unite") << QStringLiteral("12 mL");
}

void TestFenetreMesures::abscisse_refusee() {
    QFETCH(QString, saisie);
    Banc banc(Variante::conduct);
    const test::BoiteVue boite = banc.ajouter(saisie);
    QVERIFY(boite.vue);
    QCOMPARE(boite.titre, QStringLiteral("Erreur"));
    QCOMPARE(boite.texte, QStringLiteral("Valeurs numériques invalides."));
    QVERIFY(banc.fenetre->donnees().empty());
    QCOMPARE(banc.carte.commandes_recues(), 0); // no reading taken
}

void TestFenetreMesures::saisie_annulee_en_silence() {
    Banc banc(Variante::etalon);
    // Both ways out of the prompt must behave alike: its cancel button and its title bar.
    for (const bool par_la_barre_de_titre : {false, true}) {
        RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [&](QWidget* dialogue) {
            if (par_la_barre_de_titre) {
                dialogue->close();
            } else {
                dialogue->findChild<QPushButton*>(QStringLiteral("bouton_annuler"))->click();
            }
        });
        // Set up only to notice a box. Cancelling is not an error, so none may appear.
        RepondeurBoite boite(QMessageBox::Ok, 500);
        banc.fenetre->ajouter_point();
        QVERIFY(saisie.vu());
        QVERIFY(!boite.boite().vue);
    }
    QVERIFY(banc.fenetre->donnees().empty());
    // The board is asked only after a valid abscissa has been given, so cancelling leaves it
    // untouched.
    QCOMPARE(banc.carte.commandes_recues(), 0);
}

void TestFenetreMesures::lecture_echouee_ne_change_rien() {
    Banc banc(Variante::conduct);
    QVERIFY(!banc.ajouter(QStringLiteral("1")).vue);
    // Stored after the first point, since adding a point clears the fit.
    banc.fenetre->stocker_regression({0.4, 1.0});
    // From here on the board receives the request but gives no reply, so the second reading fails
    // after its abscissa has been accepted.
    Comportement silencieuse;
    silencieuse.silencieuse = true;
    banc.carte.changer_comportement(silencieuse);
    const test::BoiteVue boite = banc.ajouter(QStringLiteral("2"));
    QCOMPARE(boite.texte, QStringLiteral("Aucune donnée reçue de l'Arduino."));
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(1));
    QCOMPARE(lignes_du_tableau(banc.fenetre), 1);
    // The fit is cleared only when a point is really added, so a failed reading keeps both the
    // model and its line.
    QVERIFY(banc.fenetre->modele_regression().has_value());
    QVERIFY(banc.fenetre->graphe()->ligne_presente());
}

bool ligne_visible(QTableView* tableau, int ligne) {
    const QRect rectangle = tableau->visualRect(tableau->model()->index(ligne, 0));
    // The row must be inside the viewport entirely. One cut by the edge counts as not visible.
    return tableau->viewport()->rect().contains(rectangle);
}

// The newest point's row is scrolled into sight, wherever it lands, and nothing is selected.
void TestFenetreMesures::nouvelle_ligne_en_vue() {
    Banc banc(Variante::ph);
    auto* tableau = banc.fenetre->findChild<QTableView*>(QStringLiteral("tableau"));
    // The abscissas rise from 0.5 to 20, so point i lands on the last row, i − 1, and the table
    // has to follow it down.
    for (int i = 1; i <= 40; ++i) {
        banc.fenetre->enregistrer_point({i * 0.5, 7.0});
        QVERIFY2(ligne_visible(tableau, i - 1), qPrintable(QString::number(i)));
    }
    // Shows that 40 rows don't fit and the table really scrolled. Otherwise the checks in the loop
    // would prove nothing.
    QVERIFY(!ligne_visible(tableau, 0));
    // A point that sorts first brings the top back into sight.
    banc.fenetre->enregistrer_point({0.0, 3.0});
    QVERIFY(ligne_visible(tableau, 0));
    banc.fenetre->enregistrer_point({15.25, 9.0});
    // After the point at 0, the row number is twice the abscissa: 15.0 is on row 30, so 15.25 goes
    // to row 31, ahead of 15.5.
    QVERIFY(ligne_visible(tableau, 31));
    QVERIFY(!tableau->selectionModel()->hasSelection());
    // The row is brought into sight by scrolling alone. Making it the current cell would show a
    // focus mark and could move the selection.
    QVERIFY(!tableau->currentIndex().isValid());
}

void TestFenetreMesures::ordre_des_points_et_nan() {
    Banc banc(Variante::conduct);
    // (10, a), (5, b), (10, c), then a typed nan.
    const QList<QPair<QString, QByteArray>> entrees = {
        {"10", "1\r\n"}, {"5", "2\r\n"}, {"10", "3\r\n"}, {"nan", "4\r\n"}};
    for (const auto& [abscisse, reponse] : entrees) {
        // Each point gets its own voltage, so its ordinate identifies it after sorting: 1, 2, 3
        // and 4 V give 0.4, 0.8, 1.2 and 1.6 mS/cm.
        banc.carte.changer_comportement(repondant(reponse));
        QVERIFY(!banc.ajouter(abscisse).vue);
    }
    QCOMPARE(lignes_du_tableau(banc.fenetre), 4);
    QCOMPARE(ligne_du_tableau(banc.fenetre, 0), (QStringList{"5", "0.8"}));
    // Points with equal abscissas stay in the order they were added: 0.4 was read before 1.2.
    QCOMPARE(ligne_du_tableau(banc.fenetre, 1), (QStringList{"10", "0.4"}));
    QCOMPARE(ligne_du_tableau(banc.fenetre, 2), (QStringList{"10", "1.2"}));
    // "nan" parses as a number and is accepted. NaN compares false with every number, so an
    // ordinary "less than" gives it no place. The data set puts it last.
    QCOMPARE(ligne_du_tableau(banc.fenetre, 3), (QStringList{"nan", "1.6"}));
    // The nan point is kept but not drawn.
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), std::size_t(3));
}

// What the screen shows of the plot, as painted so far (not painted again for the picture).
QImage ecran_du_graphe(const FenetreMesures* fenetre) {
    // Lets the paint events already queued run, so that the picture includes the newest point.
    QCoreApplication::processEvents();
    const QWidget* graphe = fenetre->graphe();
    // grabWindow() takes the top-level window's id, so the plot's corner has to be expressed in
    // that window's coordinates.
    const QPoint coin = graphe->mapTo(graphe->window(), QPoint(0, 0));
    return graphe->screen()
        ->grabWindow(graphe->window()->winId(), coin.x(), coin.y(), graphe->width(),
                     graphe->height())
        .toImage();
}

// A point added between the others, the ranges unchanged, is painted alone where it is drawn;
// the screen then shows what painting the whole plot again shows (clicking the calibre already
// chosen redraws it).
void TestFenetreMesures::point_ajoute_peint_seul() {
    Banc banc(Variante::conduct);
    // The first two points set the abscissas' extent, 0 to 10, and the next two fall inside it.
    // The ordinates, 0.6, 0.2, 0.4 and 0.5, stay below the calibre's 2.
    const QList<QPair<QString, QByteArray>> entrees = {
        {"0", "1.5\r\n"}, {"10", "0.5\r\n"}, {"5", "1\r\n"}, {"7.5", "1.25\r\n"}};
    // Null at first, so the first comparison holds whatever is painted. From the second point on,
    // each picture must differ from the one before.
    QImage avant;
    for (const auto& [abscisse, reponse] : entrees) {
        banc.carte.changer_comportement(repondant(reponse));
        QVERIFY(!banc.ajouter(abscisse).vue);
        const QImage apres = ecran_du_graphe(banc.fenetre);
        QVERIFY(apres != avant);
        avant = apres;
    }
    choisir_calibre(banc.fenetre, QStringLiteral("2 mS/cm"));
    // Compared pixel by pixel: a point painted alone must leave no trace that differs from a full
    // redraw, such as a different edge or a covered grid line.
    QCOMPARE(ecran_du_graphe(banc.fenetre), avant);
}

void TestFenetreMesures::suppression_des_points() {
    Banc banc(Variante::etalon);
    {
        RepondeurBoite boite;
        banc.fenetre->supprimer_donnees();
        QCOMPARE(boite.boite().titre, QStringLiteral("Information"));
        QCOMPARE(boite.boite().texte, QStringLiteral("Aucune donnée à supprimer."));
    }
    QVERIFY(!banc.ajouter(QStringLiteral("0.001")).vue);
    // A fit is needed here so that both answers can be checked for what they do to it: No keeps
    // it, Yes removes it.
    banc.fenetre->stocker_regression({480, 1.0});
    {
        RepondeurBoite non(QMessageBox::No);
        banc.fenetre->supprimer_donnees();
        QCOMPARE(non.boite().titre, QStringLiteral("Confirmation"));
        QCOMPARE(non.boite().texte, QStringLiteral("Supprimer toutes les données ?"));
    }
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(1));
    QVERIFY(banc.fenetre->modele_regression().has_value());
    // Moved off the default so that the last check can tell "calibre kept" from "calibre reset to
    // 2 mS/cm".
    choisir_calibre(banc.fenetre, QStringLiteral("20 mS/cm"));
    {
        RepondeurBoite oui(QMessageBox::Yes);
        banc.fenetre->supprimer_donnees();
        QVERIFY(oui.boite().vue);
    }
    QVERIFY(banc.fenetre->donnees().empty());
    // The fit goes with the points it was made from.
    QVERIFY(!banc.fenetre->modele_regression().has_value());
    QCOMPARE(lignes_du_tableau(banc.fenetre), 0);
    QVERIFY(banc.fenetre->graphe()->points_traces().empty());
    QCOMPARE(banc.fenetre->calibre_var(), QStringLiteral("20 mS/cm"));
}

void TestFenetreMesures::fermeture_data() {
    QTest::addColumn<bool>("par_le_bouton");
    QTest::newRow("bouton de sortie") << true;
    QTest::newRow("barre de titre") << false;
}

void TestFenetreMesures::fermeture() {
    QFETCH(bool, par_le_bouton);
    Banc banc(Variante::ph);
    QVERIFY(!banc.ajouter(QStringLiteral("3")).vue);
    // Closing by the toolbar button and by the title bar must ask the same question and obey the
    // same answer, so both data rows run the same steps.
    const auto fermer = [&] {
        if (par_le_bouton) {
            QTest::mouseClick(banc.fenetre->findChild<QToolButton*>(QStringLiteral("bouton_exit")),
                              Qt::LeftButton);
        } else {
            banc.fenetre->close();
        }
    };
    {
        RepondeurBoite non(QMessageBox::No);
        fermer();
        QCOMPARE(non.boite().texte, QStringLiteral("Voulez-vous vraiment quitter cette fenêtre ?"));
    }
    // Runs pending deletions after the refusal: had the window been scheduled for deletion in
    // spite of the No, it would disappear here and the next check would fail.
    traiter_suppressions();
    QVERIFY(banc.fenetre);
    QVERIFY(banc.fenetre->isVisible());
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(1));
    // The launcher buttons must stay disabled after a refused close, as the window is still open.
    QVERIFY(banc.principale.lanceurs_actifs(false));
    {
        RepondeurBoite oui(QMessageBox::Yes);
        fermer();
        QVERIFY(oui.boite().vue);
    }
    // They come back as soon as the close is accepted, before the window object itself is deleted.
    QVERIFY(banc.principale.lanceurs_actifs(true));
    traiter_suppressions();
    QVERIFY(!banc.fenetre);
}

void TestFenetreMesures::changement_de_calibre() {
    Banc banc(Variante::etalon);
    QVERIFY(!banc.ajouter(QStringLiteral("0.002")).vue);
    banc.fenetre->stocker_regression({242, 1.0});
    // A copy, so that the ordinates can be compared after the switch.
    const std::vector<PointMesure> avant = banc.fenetre->donnees();
    choisir_calibre(banc.fenetre, QStringLiteral("20 mS/cm"));
    GrapheMesures* graphe = banc.fenetre->graphe();
    QCOMPARE(graphe->chart()->title(), QStringLiteral("Calibre sélectionné : 20 mS/cm"));
    QCOMPARE(graphe->axe_y()->max(), 20.0);
    // Switching the calibre rescales the axis but does not convert stored readings: 0.484 stays
    // 0.484 and does not become 4.84.
    QCOMPARE(banc.fenetre->donnees()[0].ordonnee, avant[0].ordonnee);
    QCOMPARE(ligne_du_tableau(banc.fenetre, 0), (QStringList{"0.002", "0.484"}));
    // The fit is in mS/cm whatever the calibre, so the switch keeps both the model and the line.
    QVERIFY(banc.fenetre->modele_regression().has_value());
    QVERIFY(graphe->ligne_presente());
    choisir_calibre(banc.fenetre, QStringLiteral("2 mS/cm"));
    QCOMPARE(graphe->axe_y()->max(), 2.0);
    // The next reading uses the calibre chosen now; adding it clears the line.
    choisir_calibre(banc.fenetre, QStringLiteral("20 mS/cm"));
    QVERIFY(!banc.ajouter(QStringLiteral("0.004")).vue);
    // The same 1.21 V now counts as 1.21 × 20 / 5 = 4.84, while the first point keeps its old
    // value. A data set can thus mix readings from both calibres.
    QCOMPARE(banc.fenetre->donnees()[1].ordonnee, 4.84);
    QVERIFY(!banc.fenetre->modele_regression().has_value());
    QVERIFY(!graphe->ligne_presente());
}

void TestFenetreMesures::nouvelle_fenetre_sur_2_mS() {
    DossierAssets dossier;
    PrincipaleSimulee principale;
    QPointer<FenetreMesures> premiere = ouvrir(Variante::conduct, principale.contexte());
    choisir_calibre(premiere, QStringLiteral("20 mS/cm"));
    // No point was added, so the window closes without a question and needs no responder.
    premiere->quitter_fenetre();
    traiter_suppressions();
    // The other conductivity variant is opened on purpose: the choice made in the first window
    // must not carry over to a new one of either kind.
    QPointer<FenetreMesures> seconde = ouvrir(Variante::etalon, principale.contexte());
    QCOMPARE(seconde->calibre_var(), QStringLiteral("2 mS/cm"));
    // The checked button and calibre_var() must agree, otherwise the user would see one calibre
    // and measure on another.
    QVERIFY(seconde->findChildren<QRadioButton*>().first()->isChecked());
    seconde->quitter_fenetre();
}

void TestFenetreMesures::icone_d_ajout_absente() {
    DossierAssets dossier;
    // Removed before the window opens, since the icons are loaded at that point. Banc opens its
    // window in its constructor, so this test sets up its parts by hand.
    dossier.retirer(QStringLiteral("add.png"));
    CarteSimulee carte;
    PrincipaleSimulee principale;
    principale.port = carte.chemin();
    QPointer<FenetreMesures> fenetre;
    QStringList lignes;
    {
        // The capture covers the opening only, so the single line counted below can only come from
        // building the window.
        CaptureSortie sortie;
        fenetre = ouvrir(Variante::conduct, principale.contexte());
        lignes = sortie.lignes();
    }
    QCOMPARE(lignes.size(), 1);
    // Only the start is compared, because the reason after it depends on how the load failed.
    QVERIFY(lignes[0].startsWith(QStringLiteral("\u26A0\uFE0F Erreur chargement add.png : ")));
    auto* ajouter = fenetre->findChild<QToolButton*>(QStringLiteral("bouton_add"));
    // The button stays without an icon but still works, as the click below shows by adding a
    // point.
    QVERIFY(ajouter->icon().isNull());
    {
        RepondeurDialogue saisie = repondre_saisie(QStringLiteral("1"));
        QTest::mouseClick(ajouter, Qt::LeftButton);
    }
    QCOMPARE(fenetre->donnees().size(), std::size_t(1));
    // The window now holds a point, so quitting asks for confirmation and needs this answer.
    RepondeurBoite oui(QMessageBox::Yes);
    fenetre->quitter_fenetre();
}

QTEST_MAIN(TestFenetreMesures)
#include "tst_fenetre_mesures.moc"
