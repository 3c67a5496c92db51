/*
 * Runs the life of a practical's window: opening, drawing, key bindings, context menu, undo
 * history and closing. The same scene feeds the window's plot and, while it is open, the enlarged
 * one; keys, menu and handle moves from either plot come back to this object, so both act on one
 * series. Opening the menu, undoing, redoing and closing check action_en_cours_ first, since a
 * message box runs its own event loop and lets such requests in while an action is unfinished. A
 * finished window goes through presenter(), which installs the keys and draws the plot.
 */
#include "windows/coquille_pratique.h"

#include "trace/fenetre_graphe_grand.h"
#include "trace/graphe_mesures.h"
#include "ui/boites_message.h"
#include "ui/fenetre_transitoire.h"
#include "ui/icones.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_etalonnage.h"
#include "windows/recuperation_fenetre.h"
#include "windows/reglages_etalonnage.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace melvorin {

// An invalid size, such as a default QSize() of -1 × -1, leaves the window resizable. Modality and
// the transient link are set here because both must be in place before the window is first shown.
CoquillePratique::CoquillePratique(const ContexteFenetre& contexte, const QString& nom_objet,
                                   const QString& titre, QSize taille_fixe)
    : QWidget(contexte.fenetre_principale, Qt::Window)
    , contexte_(contexte) {
    setObjectName(nom_objet);
    setWindowTitle(titre);
    if (taille_fixe.isValid()) {
        setFixedSize(taille_fixe);
    }
    setWindowModality(Qt::ApplicationModal);
    rendre_transitoire(this, contexte.fenetre_principale);
    appliquer_icone_fenetre(this);
    graphe_ = new GrapheMesures;
    relier_graphe(graphe_);
    auto* plein_ecran = new QShortcut(QKeySequence(Qt::Key_F11), this);
    plein_ecran->setContext(Qt::WindowShortcut);
    connect(plein_ecran, &QShortcut::activated, this, &CoquillePratique::afficher_en_grand);
}

CoquillePratique::~CoquillePratique() = default;

FenetreGrapheGrand* CoquillePratique::graphe_grand() const {
    return graphe_grand_;
}

// The zero-delay timer runs its lambda once control is back in the event loop; with the window as
// context object, the call is dropped if the window is destroyed first.
void CoquillePratique::presenter(CoquillePratique* fenetre) {
    fenetre->installer_raccourcis_sur(fenetre);
    fenetre->show();
    fenetre->maj_graphe();
    // Once the window is on screen, so that the question stands over it.
    QTimer::singleShot(0, fenetre, [fenetre] { fenetre->proposer_recuperation(); });
}

// An empty series closes without a question. Otherwise the guard held during the question refuses
// a second close request, and its destructor lifts it on both answers.
void CoquillePratique::closeEvent(QCloseEvent* evenement) {
    // A close request while an action waits in one of its boxes would pull the window from
    // under it: the action finishes first.
    if (action_en_cours_ || fermeture_acceptee_) {
        evenement->ignore();
        return;
    }
    if (!serie_pratique().donnees().empty()) {
        const ActionEnCours action = occuper();
        if (!demander_confirmation(
                this, QStringLiteral("Voulez-vous vraiment quitter cette fenêtre ?"))) {
            evenement->ignore();
            return;
        }
    }
    // From here further close requests are ignored, so the closing steps run once although the
    // object lives on until the event loop carries out deleteLater(). Deleting it directly would
    // destroy the window inside its own event handler.
    fermeture_acceptee_ = true;
    avant_fermeture();
    evenement->accept();
    contexte_.activer_lanceurs(true);
    deleteLater();
}

// The scene built once for the window's plot and its full-screen view.
void CoquillePratique::maj_graphe() {
    SceneGraphe scene = scene_a_dessiner();
    if (graphe_grand_) {
        graphe_grand_->graphe()->dessiner(scene);
    }
    // The scene is moved away here, so the enlarged view has to be drawn before this line.
    graphe_->dessiner(std::move(scene));
    apres_dessin();
    montrer_ligne_etalonnage();
}

// The text is computed once against the current time and given to both plots, so that they cannot
// disagree.
void CoquillePratique::montrer_ligne_etalonnage() {
    const QString ligne =
        texte(ligne_etalonnage(QDateTime::currentSecsSinceEpoch(), lire_validite_jours()));
    graphe_->montrer_etalonnage(ligne);
    if (graphe_grand_) {
        graphe_grand_->graphe()->montrer_etalonnage(ligne);
    }
}

// The dialog receives the port function itself, not a port read beforehand; exec() holds the
// caller until it is closed.
void CoquillePratique::ouvrir_assistant_etalonnage(ChaineMesure chaine) {
    DialogueEtalonnage dialogue(proprietaire_boites(), contexte_.port_var, contexte_.delais_lecture,
                                chaine);
    dialogue.exec();
}

void CoquillePratique::oublier_etalonnage_de(ChaineMesure chaine) {
    oublier_etalonnage(contexte_.port_var(), chaine);
}

// A box opened over the ordinary window would be hidden behind the enlarged view, so that view is
// the owner while visible.
QWidget* CoquillePratique::proprietaire_boites() {
    if (graphe_grand_ && graphe_grand_->isVisible()) {
        return graphe_grand_;
    }
    return this;
}

// The shortcuts belong to `cible` and disappear with it, but their actions run on this window.
// Call it once per target: Qt treats the same key bound twice in one window as ambiguous and
// activates neither.
void CoquillePratique::installer_raccourcis_sur(QWidget* cible) {
    const auto raccourci = [this, cible](QKeySequence touches, void (CoquillePratique::*action)()) {
        auto* raccourci = new QShortcut(touches, cible);
        raccourci->setContext(Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Z), &CoquillePratique::annuler);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Y), &CoquillePratique::retablir);
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &CoquillePratique::retablir);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_P), &CoquillePratique::imprimer);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_S), &CoquillePratique::enregistrer_seance);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_O), &CoquillePratique::ouvrir_seance);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_D), &CoquillePratique::deposer_dans_dossier_classe);
    installer_raccourcis_propres(cible);
}

// A plot of the window's (its own, or the full-screen one): its menu and its handles act here.
void CoquillePratique::relier_graphe(GrapheMesures* graphe) {
    connect(graphe, &GrapheMesures::menu_demande, this, &CoquillePratique::ouvrir_menu_graphe);
    connect(graphe, &GrapheMesures::poignee_deplacee, this,
            [this](int indice, double abscisse) { deplacer_poignee(indice, abscisse); });
}

// A negative index means that no point was under the pointer: -1 gives an empty optional, 0 the
// first point.
void CoquillePratique::ouvrir_menu_graphe(QPoint position_globale, qint64 indice_point) {
    if (action_en_cours_) {
        return;
    }
    const std::unique_ptr<QMenu> menu =
        menu_graphe(indice_point >= 0 ? std::optional(std::size_t(indice_point)) : std::nullopt);
    if (!menu->isEmpty()) {
        menu->exec(position_globale);
    }
}

// Works as a toggle: a second call closes the view. A 1000 × 600 viewport is laid out at 650 × 390
// before being magnified.
void CoquillePratique::afficher_en_grand() {
    if (graphe_grand_) {
        graphe_grand_->close();
        return;
    }
    // The window's plot, laid out a little smaller and magnified to the screen: on a 1024 × 768
    // projector its digits come out over 20 px tall, twice the window's, and the ticks stay as
    // few as the window's.
    constexpr double reduction_avant_agrandissement = 0.65;
    graphe_grand_ = new FenetreGrapheGrand(
        graphe_->viewport()->size() * reduction_avant_agrandissement, windowTitle(), this);
    // The teacher works in it as in the window: the same keys, the same menu.
    installer_raccourcis_sur(graphe_grand_);
    relier_graphe(graphe_grand_->graphe());
    graphe_grand_->afficher(graphe_->scene());
    // These steps come after graphe_grand_ is set, since they reach the enlarged plot through it.
    apres_dessin();
    montrer_ligne_etalonnage();
    graphe_grand_->graphe()->montrer_classe(ligne_classe_);
}

// The mark is read before the model steps back, because afterwards it would describe another step.
// A running action stops the test before the model is touched.
void CoquillePratique::annuler() {
    const std::uint64_t marque = serie_pratique().marque_a_annuler();
    if (!action_en_cours_ && annuler_dans_le_modele()) {
        historique_parcouru(marque, true);
    }
}

void CoquillePratique::retablir() {
    const std::uint64_t marque = serie_pratique().marque_a_retablir();
    if (!action_en_cours_ && retablir_dans_le_modele()) {
        historique_parcouru(marque, false);
    }
}

// A session's opening taken back brings back what the window showed before it; made again, the
// session's.
void CoquillePratique::historique_parcouru(std::uint64_t marque, bool annule) {
    const EtatRecupere* autour = ouvertures_.autour_des_points(marque, annule);
    if (!autour) {
        donnees_changees();
        return;
    }
    restaurer_autour(*autour);
}

QAction* CoquillePratique::ajouter_entree(QMenu& menu, const QString& texte_entree, bool active,
                                          std::function<void()> action,
                                          const QKeySequence& touches) {
    QAction* nouvelle = menu.addAction(texte_entree);
    nouvelle->setEnabled(active);
    nouvelle->setShortcut(touches);
    QObject::connect(nouvelle, &QAction::triggered, nouvelle, std::move(action));
    return nouvelle;
}

// With nothing to undo the entry reads "Annuler" alone and is greyed; with a step named "ajout" it
// would read "Annuler ajout", enabled only if `libre` is true too.
void CoquillePratique::ajouter_historique(QMenu& menu, bool libre) {
    const auto entree = [&](const QString& verbe, const std::optional<std::string>& quoi,
                            void (CoquillePratique::*action)(), const QKeySequence& touches) {
        ajouter_entree(
            menu, quoi ? verbe + QLatin1Char(' ') + texte(*quoi) : verbe, libre && quoi,
            [this, action] { (this->*action)(); }, touches);
    };
    entree(QStringLiteral("Annuler"), serie_pratique().ce_qu_annuler(), &CoquillePratique::annuler,
           QKeySequence(Qt::CTRL | Qt::Key_Z));
    entree(QStringLiteral("Rétablir"), serie_pratique().ce_que_retablir(),
           &CoquillePratique::retablir, QKeySequence(Qt::CTRL | Qt::Key_Y));
}

} // namespace melvorin
