// The tools reached from the plot and the keyboard, in the three windows: pointing at a point,
// removing it through the plot's menu, undo and redo across added, removed and cleared points,
// the equivalence drawn and cleared, the derivative's axis; and the plot exactly as before when
// no analysis is shown.
#include "analyse/textes_analyse.h"
#include "instrument/liaison_carte.h"
#include "support/banc_fenetre.h"

#include <QCategoryAxis>
#include <QTimer>

using namespace melvorin;
using namespace melvorin::test;
using namespace std::chrono_literals;

// Drives whole windows on a test bench and checks that the data, the table, the plot and the menu
// agree after each action. A test builds a Banc for one kind of experiment, records points, then
// acts through the plot's menu, the keyboard or the window's own methods. Where an action opens a
// dialog, the object that answers it must be created before the action, because the dialog waits
// for its answer; it then keeps the title and text for the checks. Scoped blocks end one answerer
// before the next begins.
class TestAnalyseFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pointer_un_point();
    void supprimer_un_point_data();
    void supprimer_un_point();
    void annuler_et_retablir();
    void equivalence_conductimetrique();
    void equivalence_ph_et_derivee();
    void refus_de_l_equivalence();
    void entrees_selon_la_fenetre();
    void clic_droit_ouvre_le_menu();
};

void TestAnalyseFenetre::pointer_un_point() {
    Banc banc(experience_dosage_conductimetrique);
    // 1.21 × 2 / 5 is 0.484, so the point at index 1 is the one looked up below at (12.5, 0.484).
    banc.enregistrer({{10, 0.5}, {12.5, 1.21 * 2 / 5}, {15, 0.6}});
    GrapheMesures* graphe = banc.fenetre->graphe();
    const QPoint sur_le_point = graphe->position_vue({12.5, 0.484});
    // About 3.6 px off the point's centre: pointing must tolerate a small miss, not demand the
    // exact pixel.
    pointer(graphe, sur_le_point + QPoint(3, -2));
    QCOMPARE(graphe->point_survole(), std::optional<std::size_t>(1));
    QVERIFY(graphe->texte_survol().startsWith(QStringLiteral("(12.5 ; 0.484)\n")));
    QVERIFY(graphe->texte_survol().contains(QStringLiteral("clic droit")));
    // Away from every point: nothing highlighted.
    pointer(graphe, sur_le_point + QPoint(0, 40));
    QVERIFY(!graphe->point_survole());
    QVERIFY(graphe->texte_survol().isEmpty());
}

void TestAnalyseFenetre::supprimer_un_point_data() {
    QTest::addColumn<bool>("oui");
    QTest::newRow("oui") << true;
    QTest::newRow("non") << false;
}

// Runs the same removal with both answers, so the "non" row proves that declining leaves the data,
// the table, the plot and the calibration line untouched.
void TestAnalyseFenetre::supprimer_un_point() {
    QFETCH(bool, oui);
    Banc banc(experience_etalonnage);
    banc.enregistrer({{0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}, {110, 1.2}});
    {
        // The calibration opens a box of its own. The block ends this answerer before the
        // confirmation's one is created.
        RepondeurBoite boite;
        banc.fenetre->regression_lineaire();
    }
    // The line must exist at this point, or its absence at the end would prove nothing.
    QVERIFY(banc.fenetre->modele_regression());
    // 4 is the index of the last point, (110 ; 1.2). With a point under the pointer, its removal
    // comes first in the menu.
    const QStringList entrees = banc.entrees_du_menu(4);
    QCOMPARE(entrees.first(), QStringLiteral("Supprimer ce point (110 ; 1.2)"));
    RepondeurBoite boite(oui ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(banc.choisir(QStringLiteral("Supprimer ce point"), 4));
    QCOMPARE(boite.boite().titre, QStringLiteral("Confirmation"));
    QCOMPARE(boite.boite().texte, QStringLiteral("Supprimer le point (110 ; 1.2) ?"));
    // The data, the table's rows and the plotted points are three views of one set and must change
    // together: 4 after "oui", 5 after "non".
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(oui ? 4 : 5));
    QCOMPARE(banc.lignes_du_tableau(), oui ? 4 : 5);
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), std::size_t(oui ? 4 : 5));
    // A change of the data set clears the calibration line; "no" changes nothing.
    QCOMPARE(banc.fenetre->modele_regression().has_value(), !oui);
}

// Every change undone and redone, in order; undoing an added point takes no reading, and
// undoing a clearing confirmed by mistake brings every point back.
void TestAnalyseFenetre::annuler_et_retablir() {
    Banc banc(experience_dosage_conductimetrique);
    // Two identical points on purpose: the removal below must take one of them and not both, going
    // from 4 points to 3.
    banc.enregistrer({{5, 1.0}, {10, 0.8}, {10, 0.8}});
    // The first of three reference states, with quatre and sans_le_second, that undo and redo must
    // bring back.
    const auto trois = banc.fenetre->donnees();
    {
        // The volume to type is prepared first, since ajouter_point waits on its input dialog.
        auto saisie = repondre_saisie(QStringLiteral("12.5"));
        banc.fenetre->ajouter_point();
    }
    // The added point cost one command to the card. The count is checked again after the undos and
    // after the redos and must still be 1.
    QCOMPARE(banc.carte.commandes_recues(), 1);
    const auto quatre = banc.fenetre->donnees();
    {
        RepondeurBoite oui(QMessageBox::Yes);
        QVERIFY(banc.choisir(QStringLiteral("Supprimer ce point"), 2)); // the second (10 ; 0.8)
    }
    const auto sans_le_second = banc.fenetre->donnees();
    QCOMPARE(sans_le_second.size(), std::size_t(3));
    {
        RepondeurBoite oui(QMessageBox::Yes);
        banc.fenetre->supprimer_donnees();
    }
    QVERIFY(banc.fenetre->donnees().empty());
    QVERIFY(banc.entrees_du_menu().contains(
        QStringLiteral("Annuler la suppression de toutes les données")));

    // Undo goes from the latest change backwards: the clearing first, then the removal, then the
    // addition, each entry naming the change it would undo.
    banc.taper(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(memes_donnees(banc.fenetre->donnees(), sans_le_second));
    QCOMPARE(banc.lignes_du_tableau(), 3);
    QVERIFY(banc.entrees_du_menu().contains(
        QStringLiteral("Annuler la suppression du point (10 ; 0.8)")));
    QVERIFY(banc.choisir(QStringLiteral("Annuler la suppression du point")));
    QVERIFY(memes_donnees(banc.fenetre->donnees(), quatre));
    QVERIFY(banc.choisir(QStringLiteral("Annuler l'ajout du point (12.5 ; 0.484)")));
    QVERIFY(memes_donnees(banc.fenetre->donnees(), trois));
    QCOMPARE(banc.carte.commandes_recues(), 1);

    // Redone with both shortcuts, without reading again.
    QVERIFY(banc.entrees_du_menu().contains(
        QStringLiteral("Rétablir l'ajout du point (12.5 ; 0.484)")));
    // Redo follows the opposite order, addition, removal, clearing, here through both shortcuts
    // and then the menu.
    banc.taper(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(memes_donnees(banc.fenetre->donnees(), quatre));
    banc.taper(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(memes_donnees(banc.fenetre->donnees(), sans_le_second));
    QVERIFY(banc.choisir(QStringLiteral("Rétablir la suppression de toutes les données")));
    QVERIFY(banc.fenetre->donnees().empty());
    QCOMPARE(banc.carte.commandes_recues(), 1);
    // With everything redone, no entry of the menu may still offer a redo. Joining the texts lets
    // one search cover them together.
    QVERIFY(!banc.entrees_du_menu().join(QString()).contains(QStringLiteral("Rétablir")));
}

void TestAnalyseFenetre::equivalence_conductimetrique() {
    Banc banc(experience_dosage_conductimetrique);
    banc.enregistrer(titrage_conductimetrique(5));
    GrapheMesures* graphe = banc.fenetre->graphe();
    // Recording points draws no equivalence; it takes an explicit search.
    QVERIFY(!graphe->equivalence_tracee());
    RepondeurBoite boite;
    QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    QCOMPARE(boite.boite().titre, QStringLiteral("Équivalence"));
    // Checked before the value is dereferenced below.
    QVERIFY(graphe->equivalence_tracee());
    // Within half the 1 mL step of the 10 mL the chemistry gives.
    QVERIFY(std::abs(*graphe->equivalence_tracee() - 10) <= 0.5);
    // The box and the plot must give the same volume: the expected text is formatted from the
    // plotted value, not from a constant.
    QVERIFY2(boite.boite().texte.contains(
                 QString::fromStdString(texte_volume_equivalence(*graphe->equivalence_tracee()))),
             qPrintable(boite.boite().texte));
    QVERIFY(boite.boite().texte.contains(QStringLiteral("Droite avant l'équivalence")));
    QCOMPARE(graphe->droites_tracees().size(), std::size_t(2));
    // Each dashed line runs across its group and on to the crossing.
    for (const QLineF& droite : graphe->droites_tracees()) {
        QVERIFY(droite.p1().x() <= *graphe->equivalence_tracee());
        QVERIFY(droite.p2().x() >= *graphe->equivalence_tracee());
    }
    // The first line starts at 0 and the second ends at 20, so each reaches the outer end of its
    // side of the titration as well as the crossing.
    QCOMPARE(graphe->droites_tracees()[0].p1().x(), 0.0);
    QCOMPARE(graphe->droites_tracees()[1].p2().x(), 20.0);
    QVERIFY(banc.entrees_du_menu().contains(QStringLiteral("Effacer l'équivalence")));
    QVERIFY(banc.choisir(QStringLiteral("Effacer l'équivalence")));
    QVERIFY(!graphe->equivalence_tracee());
    QVERIFY(graphe->droites_tracees().empty());
    // Found again, then cleared by a new point, like the calibration line.
    {
        RepondeurBoite encore;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    }
    QVERIFY(graphe->equivalence_tracee());
    // Any result was computed from the old points, so recording one more must drop it both from
    // the plot and from the window's own record.
    banc.fenetre->enregistrer_point({20.5, 1.5});
    QVERIFY(!graphe->equivalence_tracee());
    QVERIFY(!banc.fenetre->trace_equivalence());
}

void TestAnalyseFenetre::equivalence_ph_et_derivee() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 6));
    GrapheMesures* graphe = banc.fenetre->graphe();
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
        QVERIFY2(boite.boite().texte.contains(QStringLiteral("pKa")),
                 qPrintable(boite.boite().texte));
        QVERIFY(boite.boite().texte.contains(QStringLiteral("pH à l'équivalence : ")));
    }
    QVERIFY(std::abs(*graphe->equivalence_tracee() - 10) < 0.1);
    // The pH search marks a volume without fitting straight lines, unlike the conductimetric one
    // with its two.
    QVERIFY(graphe->droites_tracees().empty());
    // The derivative on its own axis, on the right, then hidden again.
    QVERIFY(!graphe->axe_derivee()->isVisible());
    QVERIFY(banc.choisir(QStringLiteral("Afficher la dérivée dpH/dV")));
    QVERIFY(banc.fenetre->derivee_visible());
    QVERIFY(graphe->axe_derivee()->isVisible());
    QCOMPARE(graphe->axe_derivee()->titleText(), QStringLiteral("dpH/dV (mL⁻¹)"));
    QVERIFY(graphe->axe_derivee()->alignment() == Qt::AlignRight);
    QVERIFY(!graphe->derivee_tracee().empty());
    QVERIFY(graphe->axe_derivee()->max() > 1); // the jump: several pH units per mL
    // The menu is built again, with no point under the pointer, to read the entry's state after
    // the change. Its text is the same whether the curve is shown or hidden, so the check mark is
    // what tells them apart, and triggering it again hides the curve.
    const auto menu = banc.fenetre->menu_graphe(std::nullopt);
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Afficher la dérivée dpH/dV")) {
            QVERIFY(action->isCheckable() && action->isChecked());
            action->trigger();
        }
    }
    QVERIFY(!graphe->axe_derivee()->isVisible());
    // Hiding empties the curve as well as making its axis invisible.
    QVERIFY(graphe->derivee_tracee().empty());
}

void TestAnalyseFenetre::refus_de_l_equivalence() {
    Banc conduct(experience_dosage_conductimetrique);
    // Five points, one short of the six that the message asks for. The entry can still be chosen;
    // the refusal comes as an error box.
    conduct.enregistrer({{0, 1}, {1, 0.9}, {2, 0.8}, {3, 0.85}, {4, 0.9}});
    {
        RepondeurBoite boite;
        QVERIFY(conduct.choisir(QStringLiteral("Rechercher l'équivalence")));
        QCOMPARE(boite.boite().titre, QStringLiteral("Erreur"));
        QVERIFY(boite.boite().texte.contains(QStringLiteral("6 points")));
    }
    // A refused search must leave no trace on the plot.
    QVERIFY(!conduct.fenetre->graphe()->equivalence_tracee());
    Banc ph(experience_dosage_ph);
    // The pH method asks for four points, so three are again one short.
    ph.enregistrer({{0, 3}, {1, 3.2}, {2, 3.4}});
    RepondeurBoite boite;
    QVERIFY(ph.choisir(QStringLiteral("Rechercher l'équivalence")));
    QVERIFY(boite.boite().texte.contains(QStringLiteral("4 points")));
}

// Only the entries that apply: no equivalence in the calibration window, the derivative only in
// the pH window, undo and redo only when there is something to undo or redo.
void TestAnalyseFenetre::entrees_selon_la_fenetre() {
    Banc etalon(experience_etalonnage);
    const QString incertitudes = QStringLiteral("Résultats et incertitudes…");
    // Whole lists are compared here and below, so an entry too many or out of order fails as much
    // as a missing one.
    QCOMPARE(etalon.entrees_du_menu(), QStringList{incertitudes});
    etalon.enregistrer({{0.002, 0.28}});
    QCOMPARE(
        etalon.entrees_du_menu(),
        (QStringList{QStringLiteral("Annuler l'ajout du point (0.002 ; 0.28)"), incertitudes}));
    Banc conduct(experience_dosage_conductimetrique);
    QCOMPARE(conduct.entrees_du_menu(),
             (QStringList{QStringLiteral("Rechercher l'équivalence"),
                          QStringLiteral("Corriger la dilution…"), incertitudes}));
    Banc ph(experience_dosage_ph);
    QCOMPARE(ph.entrees_du_menu(),
             (QStringList{QStringLiteral("Rechercher l'équivalence"),
                          QStringLiteral("Méthode des tangentes"),
                          QStringLiteral("Afficher la dérivée dpH/dV"), incertitudes}));
    // Without any analysis, the plot is the plain one.
    ph.enregistrer(titrage_ph(-1, 7));
    QVERIFY(!ph.fenetre->graphe()->axe_derivee()->isVisible());
    QVERIFY(!ph.fenetre->graphe()->equivalence_tracee());
}

// The real path: a right click on a point opens the menu over it.
void TestAnalyseFenetre::clic_droit_ouvre_le_menu() {
    Banc banc(experience_dosage_conductimetrique);
    banc.enregistrer({{10, 0.5}, {12.5, 0.484}});
    GrapheMesures* graphe = banc.fenetre->graphe();
    QStringList vues;
    // The menu holds up the sendEvent call below until it closes, so its texts must be read from a
    // timer that fires while it is open. The timer also closes it, without which the test would
    // not go on.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    vues.append(action->text());
                }
            }
            menu->close();
        }
    });
    const QPoint position = graphe->position_vue({12.5, 0.484});
    // The event carries the same spot twice, in the viewport's coordinates to find the point and
    // in the screen's to place the menu.
    QContextMenuEvent evenement(QContextMenuEvent::Mouse, position,
                                graphe->viewport()->mapToGlobal(position));
    QCoreApplication::sendEvent(graphe->viewport(), &evenement);
    // value(0) yields an empty string when no menu opened, so the test fails on the comparison
    // rather than on an index out of range.
    QCOMPARE(vues.value(0), QStringLiteral("Supprimer ce point (12.5 ; 0.484)"));
    QVERIFY(vues.contains(QStringLiteral("Rechercher l'équivalence")));
    // Opening the menu and closing it without a choice must remove nothing.
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(2));
}

QTEST_MAIN(TestAnalyseFenetre)
#include "tst_analyse_fenetre.moc"
