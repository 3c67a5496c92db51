// The table of kinds of practical: every experiment's session opens in its own kind's window, and
// a kind that only this test knows (readings plotted against their rank) is added by one line of
// the table. Its window holds its own button and nothing else: the shell gives it the session
// opened from the main window, the undo of its points, the plot full screen and the closing.
#include "acquisition/source_lectures.h"
#include "app/fenetre_principale.h"
#include "experience/compte_rendu.h"
#include "experience/seance_mesures.h"
#include "stockage/fichier_seance.h"
#include "support/boites_modales.h"
#include "support/carte_simulee.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "trace/fenetre_graphe_grand.h"
#include "windows/coquille_pratique.h"
#include "windows/sortes_pratiques.h"

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// ---- The minimal kind: its experiment, its model, its window, its line of the table. ----------
constexpr Experience experience_rangs{
    .identifiant = "rangs",
    .texte_lanceur = "Lectures par rang",
    .titre_fenetre = "Lectures par rang",
    .xlabel = "Rang",
    .ylabel = "Tension (V)",
    .abscisse = {"Rang", "", "n"},
    .ordonnee = {"Tension", "V", "U"},
    .resultat = {"", ""},
    .regle_calibre = RegleCalibre::tension,
    .analyses = {.chaine_incertitudes = false, .comparaison_classe = false},
};

// Each reading after the others, at the next rank.
struct PratiqueRangs {
    SerieMesures serie;
    void recevoir(double tension) {
        // The rank comes from the size before the addition: an empty series gives 1, a series of
        // two points gives 3. After an undo the size shrinks, so the next reading takes the freed
        // rank again.
        serie.ajouter({double(serie.donnees().size() + 1), tension}, false);
    }
};

class FenetreRangs : public CoquillePratique {
public:
    // The constructor is private, so a window of this kind is made here, through the function
    // stored in the table. The experiment passed in is ignored, since the class is tied to
    // experience_rangs.
    static CoquillePratique* ouvrir(const ContexteFenetre& contexte, const Experience&) {
        contexte.activer_lanceurs(false);
        auto* fenetre = new FenetreRangs(contexte);
        presenter(fenetre);
        return fenetre;
    }
    EtatRecupere etat_seance(std::int64_t horodatage) const override {
        return etat_de_seance(experience_rangs, pratique_.serie, {}, horodatage);
    }
    bool reprendre_seance(const EtatRecupere& etat) override {
        // The arguments are evaluated before remplacer runs, so etat_seance(0) still describes the
        // old points when ouvertures_.noter receives it beside the new state. Computed after the
        // replacement, it would describe the new points twice.
        pratique_.serie.remplacer(etat.points, etat.saturees,
                                  ouvertures_.noter(etat_seance(0), etat));
        donnees_changees();
        return true;
    }
    ContenuCompteRendu compte_rendu(MomentCompteRendu moment) const override {
        return contenu_compte_rendu(experience_rangs, pratique_.serie, moment);
    }
    // The point under the pointer is ignored: the menu is the same on a point and beside one.
    std::unique_ptr<QMenu> menu_graphe(std::optional<std::size_t>) override {
        auto menu = std::make_unique<QMenu>(this);
        ajouter_historique(*menu, true);
        return menu;
    }

protected:
    SceneGraphe scene_a_dessiner() const override {
        return construire_scene(experience_rangs, pratique_.serie, {});
    }
    const SerieMesures& serie_pratique() const override { return pratique_.serie; }
    bool annuler_dans_le_modele() override { return pratique_.serie.annuler(); }
    bool retablir_dans_le_modele() override { return pratique_.serie.retablir(); }
    void donnees_changees() override { maj_graphe(); }
    // This kind has no settings or fit around its points, so redrawing is all there is to restore.
    void restaurer_autour(const EtatRecupere&) override { donnees_changees(); }
    // Left empty, so that opening this window never asks about a recovered session.
    void proposer_recuperation() override {}
    bool est_de_cette_fenetre(const EtatRecupere& etat) const override {
        return etat.experience == experience_rangs.identifiant;
    }

private:
    explicit FenetreRangs(const ContexteFenetre& contexte)
        : CoquillePratique(contexte, QStringLiteral("fenetre_rangs"),
                           QStringLiteral("Lectures par rang")) {
        auto* lire = new QPushButton(QStringLiteral("Lire"));
        // The window is the parent of the source, which is therefore destroyed with it.
        auto* source = new LectureUnique(contexte.port_var, contexte.delais_lecture, this);
        connect(lire, &QPushButton::clicked, source, &LectureUnique::lire);
        // The first value of the reading is dropped because the abscissa here is the rank. Passing
        // the window as context ends the connection when it is destroyed, so the lambda cannot run
        // on a dead object.
        connect(source, &SourceLectures::lecture, this, [this](double, double tension) {
            pratique_.recevoir(tension);
            donnees_changees();
        });
        auto* disposition = new QVBoxLayout(this);
        // The stretch of 1 gives the plot the spare height. Adding the button to this layout also
        // makes it a child of the window, which owns it from then on and lets findChild reach it.
        disposition->addWidget(graphe_, 1);
        disposition->addWidget(lire);
    }
    PratiqueRangs pratique_;
};

// push_back returns nothing, so the comma and true give the constant a value to hold. Its
// initialisation at namespace scope adds the line at program start, before the tests look the kind
// up.
const bool sorte_rangs_ajoutee =
    (sortes_pratiques().push_back({{&experience_rangs}, &FenetreRangs::ouvrir}), true);
// ---- End of the minimal kind. -----------------------------------------------------------------

template <typename Fenetre> Fenetre* fenetre_nommee(const QString& nom) {
    // Hidden windows are in this list too, hence the visibility test, which passes over one closed
    // but not yet deleted. The result is null both when no window matches and when the match is
    // not a Fenetre.
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre->objectName() == nom && fenetre->isVisible()) {
            return dynamic_cast<Fenetre*>(fenetre);
        }
    }
    return nullptr;
}

} // namespace

class TestSortesPratiques : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chaque_experience_a_sa_sorte_data();
    void chaque_experience_a_sa_sorte();
    void sorte_ajoutee_par_une_ligne();
};

// Qt Test runs the function of the same name without _data once for each row. An empty window name
// marks an identifier that must not be found.
void TestSortesPratiques::chaque_experience_a_sa_sorte_data() {
    QTest::addColumn<QString>("identifiant");
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("étalonnage") << "etalonnage"
                                << "fenetre_mesures";
    QTest::newRow("conductimétrie") << "dosage_conductimetrique"
                                    << "fenetre_mesures";
    QTest::newRow("pH") << "dosage_ph"
                        << "fenetre_mesures";
    QTest::newRow("suivi σ") << "suivi_conductivite"
                             << "fenetre_suivi_temporel";
    QTest::newRow("suivi pH") << "suivi_ph"
                              << "fenetre_suivi_temporel";
    QTest::newRow("suivi U") << "suivi_tension"
                             << "fenetre_suivi_temporel";
    QTest::newRow("inconnue") << "dosage_redox"
                              << "";
    QTest::newRow("vide") << ""
                          << "";
}

// Each identifier finds its experiment, and the kind's window opens for it.
void TestSortesPratiques::chaque_experience_a_sa_sorte() {
    QFETCH(QString, identifiant);
    QFETCH(QString, fenetre);
    const auto pratique = trouver_pratique(identifiant.toStdString());
    QCOMPARE(pratique.has_value(), !fenetre.isEmpty());
    if (!pratique) {
        return;
    }
    // The length is passed explicitly, so the conversion does not depend on a terminating zero.
    QCOMPARE(QString::fromUtf8(pratique->experience->identifiant.data(),
                               qsizetype(pratique->experience->identifiant.size())),
             identifiant);
    DossierAssets assets;
    PrincipaleSimulee principale;
    // The QPointer turns null when the window is destroyed, which is how the end of the test sees
    // that closing deleted it.
    QPointer<CoquillePratique> ouverte =
        pratique->sorte->ouvrir(principale.contexte(), *pratique->experience);
    QCOMPARE(ouverte->objectName(), fenetre);
    QVERIFY(principale.lanceurs_actifs(false));
    ouverte->close();
    traiter_suppressions();
    QVERIFY(!ouverte);
    QVERIFY(principale.lanceurs_actifs(true));
}

void TestSortesPratiques::sorte_ajoutee_par_une_ligne() {
    QVERIFY(sorte_rangs_ajoutee);
    // A session of the new kind, opened from the main window: its own window, with its points.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("rangs.melvorin"));
    SerieMesures serie;
    serie.ajouter({1, 1.25}, false);
    serie.ajouter({2, 1.5}, false);
    // The write returns something true on failure, hence the negation.
    QVERIFY(
        !ecrire_fichier_seance(chemin, etat_de_seance(experience_rangs, serie, {}, 1765809120)));
    DossierAssets assets;
    {
        FenetrePrincipale principale;
        principale.ouvrir_application();
        {
            // The answer must be in place before ouvrir_seance brings up the file dialog.
            RepondeurDialogue dialogue =
                repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
            principale.ouvrir_seance();
            QVERIFY(dialogue.vu());
        }
        auto* ouverte = fenetre_nommee<CoquillePratique>(QStringLiteral("fenetre_rangs"));
        QVERIFY(ouverte);
        QCOMPARE(ouverte->etat_seance(0).points.size(), std::size_t(2));
        RepondeurBoite oui(QMessageBox::Yes);
        ouverte->close();
        traiter_suppressions();
        QVERIFY(oui.boite().vue); // it had points: the shell asked first
    }

    // A reading by the kind's own button, at the next rank; the shell's Ctrl+Z takes it back and
    // its F11 shows the plot full screen.
    CarteSimulee carte(repondant("2.5\r\n"));
    PrincipaleSimulee principale;
    // The port is set before the window opens, because its reading source is built from the
    // context's port_var.
    principale.port = carte.chemin();
    QPointer<CoquillePratique> fenetre =
        trouver_pratique("rangs")->sorte->ouvrir(principale.contexte(), experience_rangs);
    // Ranks 1 and 2 are filled first, so the reading made by the button must land at 3.
    fenetre->reprendre_seance(etat_de_seance(experience_rangs, serie, {}, 0));
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
    // No name is needed while the window holds a single button. The checks below follow without
    // waiting, so they rely on the reading being delivered before the click returns.
    QTest::mouseClick(fenetre->findChild<QPushButton*>(), Qt::LeftButton);
    QCOMPARE(fenetre->etat_seance(0).points.back().abscisse, 3.0);
    QCOMPARE(fenetre->etat_seance(0).points.back().ordonnee, 2.5);
    QTest::keyClick(fenetre, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fenetre->etat_seance(0).points.size(), std::size_t(2));
    QTest::keyClick(fenetre, Qt::Key_F11);
    QVERIFY(fenetre->graphe_grand());
    QTest::keyClick(fenetre->graphe_grand(), Qt::Key_F11);
    traiter_suppressions();
    RepondeurBoite oui(QMessageBox::Yes);
    // The undo left two points, so closing asks for confirmation and needs the answer prepared
    // above.
    fenetre->close();
    traiter_suppressions();
    QVERIFY(!fenetre);
    QVERIFY(principale.lanceurs_actifs(true));
}

QTEST_MAIN(TestSortesPratiques)
#include "tst_sortes_pratiques.moc"
