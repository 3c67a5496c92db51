/*
 * Builds the main window once the splash screen's animation has ended, then opens the experiment
 * windows from it. The selected port is kept in port_var_, which the port list writes and
 * contexte_fenetre lends to the opened windows through a function. The launchers' enabled state
 * doubles as the lock between experiments: a window that receives the context can switch them off,
 * and the shortcuts and context menu test that same state before they act. lancer_splash comes
 * first, and its end signal runs ouvrir_application, which must load the icons before it builds
 * the port row and the launchers.
 */
#include "app/fenetre_principale.h"

#include "windows/dialogue_etalonnage.h"
#include "windows/reglages_classe.h"

#include "app/bouton_lanceur.h"
#include "app/ecran_demarrage.h"
#include "experience/seance_mesures.h"
#include "instrument/ports_serie.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "ui/tooltip.h"
#include "windows/fenetre_mesures.h"
#include "windows/fenetre_mesures_directes.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/seance_fenetre.h"
#include "windows/sortes_pratiques.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace melvorin {
namespace {

// Shared by the window's shortcuts and the context menu's entries, so the key shown in the menu
// stays the key that works.
const QKeySequence raccourci_suivi_temporel(Qt::CTRL | Qt::Key_T);
const QKeySequence raccourci_ouvrir_seance(Qt::CTRL | Qt::Key_O);

constexpr QSize taille_fenetre{800, 400};
// Frame and launcher margins add up because the grid has no spacing of its own. Across 800 px, 800
// - 2 × 10 = 780 px remain for three columns, or 260 px each when no cell needs more than its
// share, and 260 - 2 × 10 = 240 px are left for a launcher's width.
constexpr int marge_cadre = 10;           // px, padding of the frame around the grid
constexpr int marge_lanceur = 10;         // px around each launcher button
constexpr int marge_sous_ligne_port = 10; // px below the port row
constexpr int marge_gauche_rafraichir = 2;
constexpr int largeur_liste_ports = 25; // characters

// A grid cell holding one widget with margins around it.
QVBoxLayout* cellule_avec_marges(QWidget* widget, QMargins marges, Qt::Alignment alignement) {
    // The layout and its widget start without a parent: the caller must pass the result to the
    // grid's addLayout, which takes the layout over and gives the widget the frame as parent. An
    // empty alignment lets the widget fill the cell; a given one keeps it at its own size against
    // that side.
    auto* cellule = new QVBoxLayout;
    cellule->setContentsMargins(marges);
    cellule->addWidget(widget, 0, alignement);
    return cellule;
}

// One line of the launchers' table. The picture is a pointer to a member of IconesPrincipales, so
// the table names which icon to use and the pixmap itself is read from icones_ when the button is
// made.
struct Lanceur {
    const char* objet;
    QString texte;
    QPixmap IconesPrincipales::*icone;
    int ligne;
    int colonne;
};

} // namespace

FenetrePrincipale::FenetrePrincipale(DelaisLecture delais_lecture)
    : delais_lecture_(delais_lecture) {
    setObjectName(QStringLiteral("fenetre_principale"));
    setWindowTitle(QStringLiteral("Melvorin - Pilotage du conductimètre et du pHmètre Initio 2 "
                                  "de Jeulin"));
    setFixedSize(taille_fenetre);
}

void FenetrePrincipale::lancer_splash() {
    splash_ = new EcranDemarrage(this);
    connect(splash_, &EcranDemarrage::animation_terminee, this,
            &FenetrePrincipale::ouvrir_application);
    // A splash screen closed before its last frame (by the window system, or a session ending)
    // ends the program as closing the main window would: the user never saw a window to use.
    connect(splash_, &EcranDemarrage::fermeture_avant_la_fin, this,
            [] { QCoreApplication::exit(0); });
}

void FenetrePrincipale::ouvrir_application() {
    // A second run would load a second layout's worth of widgets into the window, so the flag is
    // raised before any work starts.
    if (ouverte_) {
        return;
    }
    ouverte_ = true;
    if (splash_) {
        // This runs from the splash screen's own timer: hide it now, free it once back in the
        // event loop.
        splash_->hide();
        splash_->deleteLater();
    }
    // The port row and the launchers copy their pictures from icones_ while they are built, hence
    // the loading ahead of both.
    icones_ = charger_icones();
    show();
    appliquer_icone_fenetre(this);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* frame_boutons = new QWidget(this);
    frame_boutons->setObjectName(QStringLiteral("frame_boutons"));
    disposition->addWidget(frame_boutons);
    auto* grille = new QGridLayout(frame_boutons);
    grille->setContentsMargins(marge_cadre, marge_cadre, marge_cadre, marge_cadre);
    grille->setSpacing(0);

    const QStringList ports = detecter_ports();
    // value(0) gives an empty text when no port was detected, where first() would require a
    // non-empty list.
    port_var_ = ports.value(0);
    construire_ligne_port(grille);
    // Filled after construire_ligne_port has connected the list: the first entry becomes current
    // by itself and the signal writes it to port_var_. With no port there is no signal and
    // port_var_ keeps its empty text.
    combo_ports_->addItems(ports);
    construire_lanceurs(grille);
    // These shortcuts stay active when the launchers are disabled, so the methods they call check
    // lanceurs_actifs themselves.
    auto* suivi = new QShortcut(raccourci_suivi_temporel, this);
    connect(suivi, &QShortcut::activated, this, &FenetrePrincipale::ouvrir_suivi_temporel);
    auto* seance = new QShortcut(raccourci_ouvrir_seance, this);
    connect(seance, &QShortcut::activated, this, &FenetrePrincipale::ouvrir_seance);

    // Row 0 keeps its natural height; rows 1 and 2 and the three columns share what is left.
    grille->setRowStretch(1, 1);
    grille->setRowStretch(2, 1);
    for (int colonne = 0; colonne < 3; ++colonne) {
        grille->setColumnStretch(colonne, 1);
    }
    // Emitted last, when the port list and all the launchers exist for whoever listens.
    Q_EMIT application_ouverte();
}

void FenetrePrincipale::construire_ligne_port(QGridLayout* grille) {
    auto* etiquette = new QLabel(QStringLiteral("Port COM Arduino : "));
    etiquette->setFont(QFont(QStringLiteral("Arial"), 10));
    grille->addLayout(cellule_avec_marges(etiquette, QMargins(0, 0, 0, marge_sous_ligne_port),
                                          Qt::AlignRight | Qt::AlignVCenter),
                      0, 0);

    combo_ports_ = new QComboBox;
    combo_ports_->setObjectName(QStringLiteral("combo_ports"));
    combo_ports_->setEditable(false);
    combo_ports_->setMinimumContentsLength(largeur_liste_ports);
    // 25 characters, with no room kept for an icon: the entries are device names without one
    // (the policy "with icon" always adds that room). A longer name present at the first show
    // widens the list once, so that it is not cut.
    combo_ports_->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // Follows the user's choices and the changes made by refresh_ports alike, an emptied list
    // giving an empty text.
    connect(combo_ports_, &QComboBox::currentTextChanged, this,
            [this](const QString& port) { port_var_ = port; });
    grille->addLayout(cellule_avec_marges(combo_ports_, QMargins(0, 0, 0, marge_sous_ligne_port),
                                          Qt::AlignLeft | Qt::AlignVCenter),
                      0, 1);

    btn_refresh_ = new QToolButton;
    btn_refresh_->setObjectName(QStringLiteral("btn_refresh"));
    btn_refresh_->setIcon(QIcon(icones_.icone_refresh));
    btn_refresh_->setIconSize(taille_icone_rafraichir);
    btn_refresh_->setAccessibleName(QStringLiteral("Rafraîchir la liste des ports COM"));
    connect(btn_refresh_, &QToolButton::clicked, this, &FenetrePrincipale::refresh_ports);
    ToolTip::attacher(btn_refresh_, QStringLiteral("Rafraîchir la liste des ports COM"));
    grille->addLayout(
        cellule_avec_marges(btn_refresh_,
                            QMargins(marge_gauche_rafraichir, 0, 0, marge_sous_ligne_port),
                            Qt::AlignLeft | Qt::AlignVCenter),
        0, 2);
}

void FenetrePrincipale::construire_lanceurs(QGridLayout* grille) {
    // The order of this table is a contract: the connections below go by index, and
    // bouton_experience expects the button of experiences[i] at place i. A new launcher therefore
    // goes after the first three, with its own connection.
    const Lanceur lanceurs[] = {
        // The three experiments, in the list's order.
        {"btn_etalon", texte(experiences[0]->texte_lanceur), &IconesPrincipales::icone_etalon, 1,
         0},
        {"btn_conduct", texte(experiences[1]->texte_lanceur), &IconesPrincipales::icone_conduct, 1,
         1},
        {"btn_ph", texte(experiences[2]->texte_lanceur), &IconesPrincipales::icone_ph, 1, 2},
        {"btn_mesures", QStringLiteral("Mesures directes"), &IconesPrincipales::icone_measure, 2,
         0},
        {"btn_apropos", QStringLiteral("À propos"), &IconesPrincipales::icone_apropos, 2, 1},
        {"btn_quitter", QStringLiteral("Quitter"), &IconesPrincipales::icone_quitter, 2, 2},
    };
    btn_refs_.clear();
    for (const Lanceur& lanceur : lanceurs) {
        auto* bouton = new BoutonLanceur(lanceur.texte, icones_.*lanceur.icone);
        bouton->setObjectName(QString::fromLatin1(lanceur.objet));
        grille->addLayout(
            cellule_avec_marges(
                bouton, QMargins(marge_lanceur, marge_lanceur, marge_lanceur, marge_lanceur), {}),
            lanceur.ligne, lanceur.colonne);
        btn_refs_.append(bouton);
    }
    connect(btn_refs_[0], &QPushButton::clicked, this, &FenetrePrincipale::ouvrir_fenetre_etalon);
    connect(btn_refs_[1], &QPushButton::clicked, this,
            &FenetrePrincipale::ouvrir_fenetre_dosage_conduct);
    connect(btn_refs_[2], &QPushButton::clicked, this,
            &FenetrePrincipale::ouvrir_fenetre_dosage_ph);
    connect(btn_refs_[3], &QPushButton::clicked, this, &FenetrePrincipale::ouvrir_mesures_directes);
    connect(btn_refs_[4], &QPushButton::clicked, this, &FenetrePrincipale::afficher_a_propos);
    connect(btn_refs_[5], &QPushButton::clicked, this, &FenetrePrincipale::quitter_application);
}

// Finds the experiment by address, not by content, so a copy of an Experience gives null. Before
// the launchers are built, value() on the empty list gives null too.
BoutonLanceur* FenetrePrincipale::bouton_experience(const Experience& experience) const {
    for (std::size_t i = 0; i < experiences.size(); ++i) {
        if (experiences[i] == &experience) {
            return btn_refs_.value(qsizetype(i));
        }
    }
    return nullptr;
}

// The functions capture this window and read its state when called: a port selected after an
// experiment window has opened is the one that window gets at its next call. They must not be
// called once this window is destroyed.
ContexteFenetre FenetrePrincipale::contexte_fenetre() {
    return ContexteFenetre{
        this,
        [this] { return port_var_; },
        [this](bool actifs) { activer_lanceurs(actifs); },
        delais_lecture_,
        [this](const EtatRecupere& etat) { ouvrir_seance_dans_sa_fenetre(etat); },
    };
}

// Sets every launcher alike, which is what lets lanceurs_actifs look at the first one alone.
void FenetrePrincipale::activer_lanceurs(bool actifs) {
    for (BoutonLanceur* bouton : btn_refs_) {
        bouton->setEnabled(actifs);
    }
}

// No lock test here or in the next three methods: a disabled button emits no click. Code that
// calls them directly skips that protection.
void FenetrePrincipale::ouvrir_fenetre_etalon() {
    FenetreMesures::ouvrir_fenetre_etalon(contexte_fenetre());
}

void FenetrePrincipale::ouvrir_fenetre_dosage_conduct() {
    FenetreMesures::ouvrir_fenetre_dosage_conduct(contexte_fenetre());
}

void FenetrePrincipale::ouvrir_fenetre_dosage_ph() {
    FenetreMesures::ouvrir_fenetre_dosage_ph(contexte_fenetre());
}

void FenetrePrincipale::ouvrir_mesures_directes() {
    FenetreMesuresDirectes::ouvrir_mesures_directes(contexte_fenetre());
}

void FenetrePrincipale::ouvrir_suivi_temporel() {
    // As a launcher would: not while another experiment's window is open.
    if (lanceurs_actifs()) {
        FenetreSuiviTemporel::ouvrir(contexte_fenetre());
    }
}

bool FenetrePrincipale::lanceurs_actifs() const {
    // With no launcher built yet there is no experiment window to wait for, so the empty list
    // counts as active.
    return btn_refs_.isEmpty() || btn_refs_.constFirst()->isEnabled();
}

void FenetrePrincipale::ouvrir_seance() {
    if (!lanceurs_actifs()) {
        return;
    }
    // An empty result opens nothing and leaves the window as it was.
    if (const std::optional<EtatRecupere> etat = choisir_seance(this)) {
        ouvrir_seance_dans_sa_fenetre(*etat);
    }
}

// The window of the session's experiment, opened as its launcher opens it, with the session in.
void FenetrePrincipale::ouvrir_seance_dans_sa_fenetre(const EtatRecupere& etat) {
    // An unknown experiment is reported before the lock is tested, so the message appears even
    // while the launchers are disabled. The lock is tested here again because opened windows reach
    // this method through their context, without passing by ouvrir_seance.
    const std::optional<PratiqueTrouvee> pratique = trouver_pratique(etat.experience);
    if (!pratique) {
        afficher_erreur(texte_experience_inconnue(etat));
        return;
    }
    if (!lanceurs_actifs()) {
        return;
    }
    pratique->sorte->ouvrir(contexte_fenetre(), *pratique->experience)->reprendre_seance(etat);
}

void FenetrePrincipale::contextMenuEvent(QContextMenuEvent* evenement) {
    if (!ouverte_) {
        return;
    }
    QMenu menu(this);
    QMenu* autres = menu.addMenu(QStringLiteral("Autres expériences"));
    QAction* suivi = autres->addAction(QStringLiteral("Suivi temporel…"), this,
                                       &FenetrePrincipale::ouvrir_suivi_temporel);
    suivi->setShortcut(raccourci_suivi_temporel);
    // The state is taken when the menu is built, and the menu is built anew at each request, so it
    // follows the launchers. The class folder's entry alone stays available while an experiment is
    // open.
    suivi->setEnabled(lanceurs_actifs());
    QAction* seance = menu.addAction(QStringLiteral("Ouvrir une séance…"), this,
                                     &FenetrePrincipale::ouvrir_seance);
    seance->setShortcut(raccourci_ouvrir_seance);
    seance->setEnabled(lanceurs_actifs());
    QAction* etalonner = menu.addAction(QStringLiteral("Étalonner la chaîne de mesure…"), this,
                                        &FenetrePrincipale::etalonner_chaine);
    etalonner->setEnabled(lanceurs_actifs());
    // Chosen once on each computer: where the pairs drop their files and the teacher follows them.
    menu.addAction(QStringLiteral("Dossier de la classe…"), this,
                   [this] { choisir_dossier_classe(this); });
    menu.exec(evenement->globalPos());
}

void FenetrePrincipale::etalonner_chaine() {
    // Not while a window holds the board.
    if (!lanceurs_actifs()) {
        return;
    }
    // The dialog lives on the stack and exec() blocks until it closes. It receives the port as a
    // function, like the experiment windows, and starts on the pH chain.
    DialogueEtalonnage dialogue(
        this, [this] { return port_var_; }, delais_lecture_, ChaineMesure::ph);
    dialogue.exec();
}

void FenetrePrincipale::refresh_ports() {
    const QStringList ports = detecter_ports();
    // Clearing and refilling both signal the change: with COM3 and COM7 present and COM7 selected,
    // port_var_ goes from COM7 to empty, then to COM3. The assignment at the end states the result
    // whatever signals were sent.
    combo_ports_->clear();
    combo_ports_->addItems(ports);
    // The selection always returns to the first port, even when the one chosen before remains.
    combo_ports_->setCurrentIndex(ports.isEmpty() ? -1 : 0);
    port_var_ = ports.value(0);
}

void FenetrePrincipale::afficher_a_propos() {
    // MELVORIN_VERSION must expand to a string literal, since it is joined to its neighbours at
    // compile time.
    QMessageBox::information(this, QStringLiteral("À propos"),
                             QStringLiteral("Melvorin v" MELVORIN_VERSION "\n"
                                            "\n"
                                            "Réalisé par l'équipe Melvorin\n"
                                            "Travaux pratiques de chimie, lycée\n"
                                            "Août 2025"));
}

void FenetrePrincipale::quitter_application() {
    close();
    // Closing this window ends the event loop by itself only if no other window remains visible;
    // exit(0) ends it in either case.
    QCoreApplication::exit(0);
}

} // namespace melvorin
