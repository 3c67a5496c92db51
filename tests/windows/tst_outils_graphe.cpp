// The plot's tools for the classroom: the menu's fixed shape, a typed abscissa corrected,
// saturated readings marked and left out of the equivalence, the keyboard's way to add a point,
// the plot full screen following the window's data, and V_E written with its subscript.
#include "instrument/liaison_carte.h"
#include "support/banc_fenetre.h"
#include "trace/fenetre_graphe_grand.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace melvorin;
using namespace melvorin::test;
using namespace std::chrono_literals;

namespace {

const QString separateur = QStringLiteral("—");
const QStringList fichiers_et_vue = {
    separateur,
    QStringLiteral("Copier le graphique"),
    QStringLiteral("Enregistrer le graphique…"),
    QStringLiteral("Enregistrer le compte rendu (PDF)…"),
    QStringLiteral("Imprimer…"),
    QStringLiteral("Enregistrer la séance…"),
    QStringLiteral("Ouvrir une séance…"),
    QStringLiteral("Exporter pour la modélisation…"),
    QStringLiteral("Ouvrir des points…"),
    QStringLiteral("Déposer dans le dossier de la classe"),
    QStringLiteral("Comparer avec d'autres fichiers…"),
    QStringLiteral("Suivre le dossier de la classe"),
    QStringLiteral("Résultats de la classe… (inactive)"),
    QStringLiteral("Effacer les autres séries (inactive)"),
    QStringLiteral("Dossier de la classe…"),
    separateur,
    QStringLiteral("Afficher en grand"),
};

// The board's reply for a voltage at the top of its scale.
const QByteArray reponse_saturee = "5.000\r\n";

} // namespace

class TestOutilsGraphe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menu_de_forme_fixe();
    void modifier_l_abscisse();
    void modifier_l_abscisse_refuse_un_texte();
    void lecture_saturee_marquee();
    void equivalence_sans_les_lectures_saturees();
    void bas_de_l_echelle();
    void etalon_sature_signale();
    void raccourcis_d_ajout_data();
    void raccourcis_d_ajout();
    void graphe_en_grand();
    void v_e_en_indice();
    void travailler_en_plein_ecran();
};

// The same entries in the same places whatever the state: only their being enabled changes.
void TestOutilsGraphe::menu_de_forme_fixe() {
    Banc ph(experience_dosage_ph);
    const QStringList vide =
        QStringList{
            QStringLiteral("Supprimer ce point (inactive)"),
            QStringLiteral("Modifier l'abscisse de ce point… (inactive)"),
            separateur,
            QStringLiteral("Annuler (inactive)"),
            QStringLiteral("Rétablir (inactive)"),
            separateur,
            QStringLiteral("Lecture stabilisée"),
            QStringLiteral("Critère de stabilité…"),
            QStringLiteral("Étalonner la chaîne de mesure…"),
            QStringLiteral("Ne plus appliquer l'étalonnage (inactive)"),
            QStringLiteral("Conseils pendant le titrage"),
            separateur,
            QStringLiteral("Rechercher l'équivalence"),
            QStringLiteral("Méthode des tangentes"),
            QStringLiteral("Effacer l'équivalence (inactive)"),
            QStringLiteral("Afficher la dérivée dpH/dV"),
            QStringLiteral("Résultats et incertitudes…"),
        } +
        fichiers_et_vue;
    QCOMPARE(ph.menu_complet(), vide);
    ph.enregistrer(titrage_ph(4.76, 2));
    {
        RepondeurBoite boite;
        QVERIFY(ph.choisir(QStringLiteral("Rechercher l'équivalence")));
    }
    QVERIFY(ph.choisir(QStringLiteral("Annuler")));
    QStringList plein = ph.menu_complet(1);
    QCOMPARE(plein.size(), vide.size());
    for (qsizetype i = 0; i < plein.size(); ++i) {
        QCOMPARE(plein[i] == separateur, vide[i] == separateur);
    }
    QVERIFY(plein[0].startsWith(QStringLiteral("Supprimer ce point (1 ; ")));
    QCOMPARE(plein[1], QStringLiteral("Modifier l'abscisse de ce point…"));
    QVERIFY(plein[3].startsWith(QStringLiteral("Annuler l'ajout du point (")));
    QVERIFY(plein[4].startsWith(QStringLiteral("Rétablir l'ajout du point (")));
    QCOMPARE(plein.mid(6), vide.mid(6)); // undoing cleared the equivalence

    // The other windows: no equivalence in the calibration window, no derivative but in the pH
    // window, the results and their uncertainties in all three; the rest in the same order.
    const QStringList incertitudes = {QStringLiteral("Résultats et incertitudes…")};
    Banc etalon(experience_etalonnage);
    QCOMPARE(etalon.menu_complet(),
             vide.mid(0, 10) + QStringList{separateur} + incertitudes + fichiers_et_vue);
    Banc conduct(experience_dosage_conductimetrique);
    const QStringList dilution = {QStringLiteral("Corriger la dilution…"),
                                  QStringLiteral("Retirer la correction (inactive)")};
    QCOMPARE(conduct.menu_complet(),
             vide.mid(0, 13) + vide.mid(14, 1) + dilution + incertitudes + fichiers_et_vue);
}

// 1.5 typed for 15: corrected from the menu with the "+" button's prompt, keeping the reading,
// without reading the board again; one change for undo and redo.
void TestOutilsGraphe::modifier_l_abscisse() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer({{0, 3.1}, {1.5, 8.73}, {10, 5.2}, {20, 11.9}});
    const std::vector<PointMesure> avant = banc.fenetre->donnees();
    {
        RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [](QWidget* invite) {
            auto* champ = invite->findChild<QLineEdit*>(QStringLiteral("saisie"));
            champ->setText(QStringLiteral(" 1.5e1 "));
            QTest::keyClick(champ, Qt::Key_Return);
        });
        QVERIFY(banc.choisir(QStringLiteral("Modifier l'abscisse de ce point"), 1));
        QVERIFY(saisie.vu());
        QCOMPARE(saisie.titre(), QStringLiteral("Volume (mL) :"));
    }
    QVERIFY(memes_donnees(banc.fenetre->donnees(), {{0, 3.1}, {10, 5.2}, {15, 8.73}, {20, 11.9}}));
    QCOMPARE(banc.carte.commandes_recues(), 0);
    auto* tableau = banc.fenetre->findChild<QTableView*>(QStringLiteral("tableau"));
    QCOMPARE(tableau->model()->index(2, 0).data().toString(), QStringLiteral("15"));
    QCOMPARE(tableau->model()->index(2, 1).data().toString(), QStringLiteral("8.73"));
    QCOMPARE(banc.fenetre->graphe()->points_traces()[2], QPointF(15, 8.73));
    QVERIFY(banc.entrees_du_menu().contains(
        QStringLiteral("Annuler la modification du point (1.5 ; 8.73)")));
    banc.taper(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(memes_donnees(banc.fenetre->donnees(), avant));
    banc.taper(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(banc.fenetre->donnees()[2].abscisse, 15.0);
}

// The "+" button's rules: a decimal comma is refused with its box and nothing changes; a
// cancelled prompt changes nothing either.
void TestOutilsGraphe::modifier_l_abscisse_refuse_un_texte() {
    Banc banc(experience_dosage_conductimetrique);
    banc.enregistrer({{1.5, 0.8}, {10, 0.5}});
    {
        auto saisie = repondre_saisie(QStringLiteral("15,0"));
        RepondeurBoite boite;
        banc.fenetre->modifier_abscisse(0);
        QCOMPARE(boite.boite().titre, QStringLiteral("Erreur"));
        QCOMPARE(boite.boite().texte, QStringLiteral("Valeurs numériques invalides."));
    }
    {
        RepondeurDialogue annulee(QStringLiteral("saisie_valeur"),
                                  [](QWidget* invite) { invite->close(); });
        banc.fenetre->modifier_abscisse(0);
    }
    QVERIFY(memes_donnees(banc.fenetre->donnees(), {{1.5, 0.8}, {10, 0.5}}));
    QCOMPARE(banc.entrees_du_menu(),
             (QStringList{QStringLiteral("Annuler l'ajout du point (10 ; 0.5)"),
                          QStringLiteral("Rechercher l'équivalence"),
                          QStringLiteral("Corriger la dilution…"),
                          QStringLiteral("Résultats et incertitudes…")}));
}

// A reading of 5 V is at the top of the 2 mS/cm calibre: recorded and tabled as the Part fixes
// it, marked on the plot and in its pointing label; a corrected abscissa keeps the mark.
void TestOutilsGraphe::lecture_saturee_marquee() {
    Banc banc(experience_dosage_conductimetrique);
    banc.carte.changer_comportement(repondant(reponse_saturee));
    {
        auto saisie = repondre_saisie(QStringLiteral("2"));
        banc.fenetre->ajouter_point();
    }
    banc.carte.changer_comportement(repondant("1.21\r\n"));
    {
        auto saisie = repondre_saisie(QStringLiteral("12.5"));
        banc.fenetre->ajouter_point();
    }
    QVERIFY(memes_donnees(banc.fenetre->donnees(), {{2, 2.0}, {12.5, 0.484}}));
    QVERIFY(banc.fenetre->serie().lectures_saturees().contient({2, 2.0}));
    QVERIFY(!banc.fenetre->serie().lectures_saturees().contient({12.5, 0.484}));
    GrapheMesures* graphe = banc.fenetre->graphe();
    pointer(graphe, graphe->position_vue({2, 2.0}) + QPoint(0, 3));
    QCOMPARE(graphe->texte_survol(),
             QStringLiteral("(2 ; 2)\nmesure saturée : refaites-la sur le calibre 20 "
                            "mS/cm\nclic droit : plus d'actions"));
    // On the marker itself, half of it above the plot area: pointed at all the same.
    pointer(graphe, graphe->position_vue({12.5, 0.484}));
    pointer(graphe, graphe->position_vue({2, 2.0}) - QPoint(0, 3));
    QVERIFY(graphe->texte_survol().contains(QStringLiteral("mesure saturée")));
    pointer(graphe, graphe->position_vue({12.5, 0.484}));
    QVERIFY(!graphe->texte_survol().contains(QStringLiteral("saturée")));
    {
        auto saisie = repondre_saisie(QStringLiteral("20"));
        banc.fenetre->modifier_abscisse(0);
    }
    QVERIFY(banc.fenetre->serie().lectures_saturees().contient({20, 2.0}));
    pointer(graphe, graphe->position_vue({20, 2.0}) + QPoint(0, 3));
    QVERIFY(graphe->texte_survol().contains(QStringLiteral("mesure saturée")));
}

// 0 V: on the pH scale, pH 0 or less, out of the scale like its top: marked, named in the label
// and left out of the derivative, which finds the jump that was measured. In the conductivity
// windows 0 V is a value, below the calibre's resolution.
void TestOutilsGraphe::bas_de_l_echelle() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 8));
    banc.carte.changer_comportement(repondant("0.000\r\n"));
    {
        auto saisie = repondre_saisie(QStringLiteral("21"));
        banc.fenetre->ajouter_point();
    }
    QVERIFY(banc.fenetre->serie().lectures_saturees().contient({21, 0.0}));
    GrapheMesures* graphe = banc.fenetre->graphe();
    pointer(graphe, graphe->position_vue({21, 0.0}));
    QVERIFY2(graphe->texte_survol().contains(
                 QStringLiteral("mesure hors de l'échelle de l'appareil : pH 0 ou moins")),
             qPrintable(graphe->texte_survol()));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
        QVERIFY2(boite.boite().texte.startsWith(QStringLiteral("Volume à l'équivalence")) &&
                     boite.boite().texte.endsWith(
                         QStringLiteral("1 mesure saturée (hors de l'échelle de l'appareil) a "
                                        "été laissée de côté.")),
                 qPrintable(boite.boite().texte));
    }
    QVERIFY(std::abs(*graphe->equivalence_tracee() - 10) <= 0.2);

    Banc conduct(experience_dosage_conductimetrique);
    conduct.carte.changer_comportement(repondant("0.000\r\n"));
    {
        auto saisie = repondre_saisie(QStringLiteral("0"));
        conduct.fenetre->ajouter_point();
    }
    QVERIFY(!conduct.fenetre->serie().lectures_saturees().contient({0, 0.0}));
    pointer(conduct.fenetre->graphe(), conduct.fenetre->graphe()->position_vue({0, 0.0}));
    QVERIFY2(conduct.fenetre->graphe()->texte_survol().contains(
                 QStringLiteral("mesure sous la résolution du calibre")),
             qPrintable(conduct.fenetre->graphe()->texte_survol()));
}

// A standard read at the top of the 2 mS/cm calibre stays in the fit, as the Part fixes it; the
// plot and the report say so with the advice, the report's table marks it, and the uncertainties'
// fit leaves it out, saying so.
void TestOutilsGraphe::etalon_sature_signale() {
    Banc banc(experience_etalonnage);
    banc.enregistrer({{0.002, 0.3}, {0.004, 0.6}, {0.008, 1.2}});
    banc.fenetre->enregistrer_point({0.02, 2.0}, true);
    {
        RepondeurBoite boite;
        banc.fenetre->regression_lineaire();
    }
    const QString attendu = QStringLiteral("1 mesure saturée est incluse dans la régression :\n"
                                           "refaites-la sur le calibre 20 mS/cm");
    QCOMPARE(banc.fenetre->graphe()->texte_avertissement(), attendu);
    // The line runs to 1.1 × 0.02: every concentration label fits between its neighbours, none
    // is cut short by the chart ("0.00…").
    QCategoryAxis* axe = banc.fenetre->graphe()->axe_x();
    const QStringList etiquettes = axe->categoriesLabels();
    QVERIFY(etiquettes.size() >= 3);
    // Qt Charts gives each label the axis's length shared among the labels and the start.
    const double place_px =
        banc.fenetre->graphe()->chart()->plotArea().width() / double(etiquettes.size() + 1) - 4;
    for (const QString& etiquette : etiquettes) {
        QVERIFY2(QFontMetricsF(axe->labelsFont()).horizontalAdvance(etiquette) < place_px,
                 qPrintable(etiquettes.join(QLatin1Char(' '))));
    }
    const ContenuCompteRendu contenu = banc.fenetre->compte_rendu({15, 12, 2026, 14, 32});
    QCOMPARE(contenu.lignes.back().ordonnee, std::string("2 *"));
    QCOMPARE(contenu.lignes.front().ordonnee, std::string("0,3"));
    bool dans_le_compte_rendu = false;
    for (const ResultatCompteRendu& resultat : contenu.resultats) {
        for (const std::string& ligne : resultat.lignes) {
            dans_le_compte_rendu =
                dans_le_compte_rendu ||
                ligne == "1 mesure saturée est incluse dans la régression : refaites-la sur le "
                         "calibre 20 mS/cm.";
        }
    }
    QVERIFY(dans_le_compte_rendu);
    // Without a line there is nothing to warn of; without the saturated standard, nothing either.
    banc.taper(Qt::Key_Z, Qt::ControlModifier);
    {
        RepondeurBoite boite;
        banc.fenetre->regression_lineaire();
    }
    QCOMPARE(banc.fenetre->graphe()->texte_avertissement(), QString());
}

// The first readings of a strong acid on the 2 mS/cm calibre are above its top: the two-line
// method works on the others and says how many it left out.
void TestOutilsGraphe::equivalence_sans_les_lectures_saturees() {
    Banc banc(experience_dosage_conductimetrique);
    const Titrage acide{0.1, 10, 150, 0.1, -1}; // 2.66 mS/cm at the start, V_E = 10 mL
    for (double v = 0; v <= 18; v += 1) {
        const double sigma = conductivite(acide, v);
        banc.fenetre->enregistrer_point({v, std::min(sigma, 2.0)}, sigma >= 2.0);
    }
    RepondeurBoite boite;
    QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    QVERIFY2(boite.boite().texte.endsWith(
                 QStringLiteral("\n\n4 mesures saturées (hors de l'échelle de l'appareil) ont "
                                "été laissées de côté.")),
             qPrintable(boite.boite().texte));
    QVERIFY(std::abs(*banc.fenetre->graphe()->equivalence_tracee() - 10) <= 0.5);
    // The table and the export keep every reading.
    QCOMPARE(banc.lignes_du_tableau(), 19);
}

void TestOutilsGraphe::raccourcis_d_ajout_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::newRow("Inser") << int(Qt::Key_Insert) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier);
}

void TestOutilsGraphe::raccourcis_d_ajout() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    Banc banc(experience_dosage_conductimetrique);
    {
        auto saisie = repondre_saisie(QStringLiteral("12.5"));
        banc.taper(Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QVERIFY(saisie.vu());
        QCOMPARE(saisie.titre(), QStringLiteral("Volume (en mL) :"));
    }
    QVERIFY(memes_donnees(banc.fenetre->donnees(), {{12.5, 0.484}}));
}

// F11 opens the plot full screen, magnified, following the window's data; Escape closes it and
// the window is as it was.
void TestOutilsGraphe::graphe_en_grand() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 3));
    const QSize taille_fenetre = banc.fenetre->size();
    banc.taper(Qt::Key_F11, Qt::NoModifier);
    FenetreGrapheGrand* grand = banc.fenetre->graphe_grand();
    QVERIFY(grand);
    QVERIFY(QTest::qWaitForWindowExposed(grand));
    QVERIFY(grand->isFullScreen());
    GrapheMesures* graphe = grand->graphe();
    QCOMPARE(graphe->points_traces().size(), banc.fenetre->donnees().size());

    // On a 1024 × 768 screen the tick labels' digits are at least 20 px tall.
    grand->showNormal();
    grand->resize(1024, 768);
    QTRY_VERIFY(graphe->viewport()->width() == 1024);
    const double hauteur_chiffres_px =
        QFontMetricsF(graphe->axe_x()->labelsFont()).tightBoundingRect("0123456789").height() *
        graphe->echelle();
    QVERIFY2(hauteur_chiffres_px >= 20, qPrintable(QString::number(hauteur_chiffres_px)));
    QCOMPARE(banc.fenetre->graphe()->echelle(), 1.0);

    // Live: a point added, removed, undone.
    banc.fenetre->enregistrer_point({25, 12.3});
    QCOMPARE(graphe->points_traces().size(), banc.fenetre->donnees().size());
    QCOMPARE(graphe->points_traces().back(), QPointF(25, 12.3));
    banc.fenetre->annuler();
    QCOMPARE(graphe->points_traces().size(), banc.fenetre->donnees().size());
    banc.fenetre->afficher_derivee(true);
    QVERIFY(graphe->axe_derivee()->isVisible());

    grand->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grand));
    QPointer<FenetreGrapheGrand> suivi = grand;
    QTest::keyClick(grand, Qt::Key_Escape);
    QTRY_VERIFY(!suivi);
    QVERIFY(!banc.fenetre->graphe_grand());
    QCOMPARE(banc.fenetre->size(), taille_fenetre);
    // Opened again from the menu, closed by F11.
    QVERIFY(banc.choisir(QStringLiteral("Afficher en grand")));
    suivi = banc.fenetre->graphe_grand();
    QVERIFY(suivi);
    suivi->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(suivi));
    QTest::keyClick(suivi, Qt::Key_F11);
    QTRY_VERIFY(!suivi);
}

// The full-screen view is no dead end: it says how to leave, and the window's keys and the plot's
// menu work there, their prompts coming above it.
void TestOutilsGraphe::travailler_en_plein_ecran() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 5));
    const std::size_t avant = banc.fenetre->donnees().size();
    banc.taper(Qt::Key_F11, Qt::NoModifier);
    QPointer<FenetreGrapheGrand> grand = banc.fenetre->graphe_grand();
    QVERIFY(grand);
    grand->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grand));
    auto* indice = grand->findChild<QLabel*>(QStringLiteral("indice_sortie"));
    QVERIFY(indice && indice->isVisible());
    QCOMPARE(indice->text(), QStringLiteral("Échap : revenir à la fenêtre"));

    // Insert: the value prompt, over the full-screen view, then the reading.
    {
        QWidget* proprietaire = nullptr;
        RepondeurDialogue saisie(QStringLiteral("saisie_valeur"), [&](QWidget* modale) {
            proprietaire = modale->parentWidget();
            modale->findChild<QLineEdit*>(QStringLiteral("saisie"))->setText(QStringLiteral("21"));
            QTest::keyClick(modale->findChild<QLineEdit*>(QStringLiteral("saisie")),
                            Qt::Key_Return);
        });
        QTest::keyClick(grand, Qt::Key_Insert);
        QVERIFY(saisie.vu());
        QCOMPARE(proprietaire, static_cast<QWidget*>(grand.data()));
    }
    QCOMPARE(banc.fenetre->donnees().size(), avant + 1);
    QCOMPARE(grand->graphe()->points_traces().size(), avant + 1);
    // Ctrl+Z there takes it back, Ctrl+Y makes it again.
    grand->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grand));
    QTest::keyClick(grand, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(banc.fenetre->donnees().size(), avant);
    QTest::keyClick(grand, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(banc.fenetre->donnees().size(), avant + 1);

    // A right click on the full-screen plot opens the plot's menu.
    bool menu_vu = false;
    QTimer::singleShot(200, [&] {
        if (auto* ouvert = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu_vu = ouvert->actions().size() > 5;
            ouvert->close();
        }
    });
    GrapheMesures* graphe = grand->graphe();
    const QPoint centre = graphe->viewport()->rect().center();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, centre,
                           graphe->viewport()->mapToGlobal(centre));
    QCoreApplication::sendEvent(graphe->viewport(), &clic);
    QVERIFY(menu_vu);
    QTest::keyClick(grand, Qt::Key_Escape);
    QTRY_VERIFY(!grand);
}

void TestOutilsGraphe::v_e_en_indice() {
    Banc banc(experience_dosage_conductimetrique);
    banc.enregistrer(titrage_conductimetrique(5));
    QCOMPARE(banc.fenetre->graphe()->texte_etiquette_equivalence(), QString());
    RepondeurBoite boite;
    QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    const QString etiquette = banc.fenetre->graphe()->texte_etiquette_equivalence();
    QVERIFY2(etiquette.startsWith(QStringLiteral("VE = ")) && etiquette.endsWith(" mL"),
             qPrintable(etiquette));
    // The box keeps its plain text.
    QVERIFY(boite.boite().texte.contains(QStringLiteral("V_E = ")));
}

QTEST_MAIN(TestOutilsGraphe)
#include "tst_outils_graphe.moc"
