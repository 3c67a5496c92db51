/*
 * Builds the window that follows a reaction in time and connects its buttons to the run, the fit
 * and the port list. The constructor applies the calibrations, sets up the table and the residual
 * plot, then stacks the settings, the commands and the plots beside the table and analysis column.
 * Each construire_ method returns a parentless panel for its caller to place, and leaves in
 * members the widgets that other methods need later. The model suivi_ holds the readings and
 * settings; the table looks at its points by address. Widgets must all exist before the settings
 * are shown and connected at the end of the constructor.
 */
#include "windows/fenetre_suivi_temporel.h"

#include "windows/reglages_etalonnage.h"

#include "common/texte_nombre.h"
#include "experience/affichage_suivi.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "ui/boites_message.h"
#include "ui/icones.h"
#include "ui/modele_tableau.h"
#include "ui/tableau_points.h"
#include "ui/texte_qt.h"
#include "windows/recuperation_fenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace melvorin {
namespace {

constexpr int largeur_colonne_tableau = 140;                             // px
// 2 × 140 + 24 = 304 px, given as a fixed width to both the table and the analysis panel below it,
// so that the two stay aligned and the plot takes any extra width.
constexpr int largeur_colonne_droite = 2 * largeur_colonne_tableau + 24; // the table's scroll bar

// Made without a parent: the layout it is added to hands it to the panel, which then deletes it.
QLabel* etiquette(const QString& texte_etiquette) {
    return new QLabel(texte_etiquette);
}

} // namespace

// The launchers go off before the constructor runs, so they are already disabled when the window
// is presented.
FenetreSuiviTemporel* FenetreSuiviTemporel::ouvrir(const ContexteFenetre& contexte) {
    contexte.activer_lanceurs(false);
    auto* fenetre = new FenetreSuiviTemporel(contexte);
    presenter(fenetre);
    return fenetre;
}

FenetreSuiviTemporel::FenetreSuiviTemporel(const ContexteFenetre& contexte)
    : CoquillePratique(contexte, QStringLiteral("fenetre_suivi_temporel"),
                       QStringLiteral("Suivi temporel")) {
    resize(1000, 700); // within a 1024 × 768 screen, frame included
    // The port is asked for once, at this moment; the calibrations applied are those read for the
    // port chosen as the window opens.
    suivi_.choisir_etalonnages(lire_etalonnages(contexte_.port_var()));

    residus_ = new GrapheResidus({}, nullptr, true); // decimal commas, as the window
    residus_->setFixedHeight(150);
    // A hidden widget takes no room in its layout, so the main plot has the full height until the
    // residuals are shown, then gives up their fixed 150 px.
    residus_->hide();
    // The table gets the address of the model's points, so the series must remain the same object
    // as long as the table uses it. The column title is that of the quantity set at opening.
    modele_tableau_ = new ModeleTableau(&suivi_.serie().donnees(), QStringLiteral("Temps (s)"),
                                        texte(experience_de(grandeur()).ylabel), this);
    modele_tableau_->suivre_les_ajouts_en_fin();
    // The period and the quantity are looked up at each call rather than captured, so cells
    // formatted after a change of settings follow the new ones. Column 0 is the time, the other
    // the value.
    modele_tableau_->changer_format([this](const PointMesure& point, int colonne) {
        return texte(colonne == 0 ? texte_temps_tableau(point.abscisse, suivi_.reglages().periode_s)
                                  : texte_valeur_suivie(grandeur(), point.ordonnee, false));
    });
    tableau_ = construire_tableau_points(modele_tableau_);
    // Narrower than the measurement windows' table: the plot is what a run is watched on.
    for (int colonne = 0; colonne < 2; ++colonne) {
        tableau_->setColumnWidth(colonne, largeur_colonne_tableau);
    }
    tableau_->setFixedWidth(largeur_colonne_droite);
    auto* droite = new QVBoxLayout;
    droite->addWidget(tableau_, 1);
    droite->addWidget(construire_analyse(), 1);
    auto* graphes = new QVBoxLayout;
    graphes->addWidget(graphe_, 1);
    graphes->addWidget(residus_);
    auto* centre = new QHBoxLayout;
    centre->addLayout(graphes, 1);
    centre->addLayout(droite, 0);

    // Installed on the window itself: widgets created above without a parent come under the
    // window, and so under its ownership, when their layout is added here.
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(construire_reglages());
    verrou_ = new QLabel;
    verrou_->setObjectName(QStringLiteral("verrou_reglages"));
    verrou_->setWordWrap(true);
    verrou_->hide();
    disposition->addWidget(verrou_);
    disposition->addWidget(construire_commandes());
    disposition->addLayout(centre, 1);
    etat_ = new QLabel;
    etat_->setObjectName(QStringLiteral("etat_suivi"));
    etat_->setWordWrap(true);
    disposition->addWidget(etat_);
    // The order counts: the settings' widgets, the lock line and the status label all exist by
    // now, and the model's values are shown before connecter_reglages is called.
    montrer_reglages();
    connecter_reglages();
    maj_etat();
}

// A Monte-Carlo run stops between two draws: waiting for it costs at most one fit.
FenetreSuiviTemporel::~FenetreSuiviTemporel() {
    // Stopped here, while the members are still alive: Qt aborts the program when a QThread is
    // destroyed while running, and fil_tirages_ owns one.
    arreter_tirages();
}

QWidget* FenetreSuiviTemporel::construire_reglages() {
    auto* cadre = new QWidget;
    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 0, 0, 0);
    grandeur_ = new QComboBox;
    grandeur_->setObjectName(QStringLiteral("grandeur"));
    for (const GrandeurSuivie choix : grandeurs_suivies) {
        // The enum value travels as the item's data, so a choice can be read back without relying
        // on its text or its place in the list.
        grandeur_->addItem(texte(texte_grandeur(choix)), int(choix));
    }
    periode_ = new QDoubleSpinBox;
    periode_->setObjectName(QStringLiteral("periode"));
    // A value outside the range is brought back to the nearest bound: setting 0.2 s gives 0.5 s.
    periode_->setRange(0.5, 600);
    periode_->setDecimals(1);
    periode_->setSuffix(QStringLiteral(" s"));
    duree_ = new QSpinBox;
    duree_->setObjectName(QStringLiteral("duree"));
    // In minutes, while the period is in seconds: the longest run, 600 min, is 36 000 s, or about
    // 72 000 readings at the shortest period of 0.5 s.
    duree_->setRange(1, 600);
    duree_->setValue(15);
    duree_->setSuffix(QStringLiteral(" min"));
    sans_fin_ = new QCheckBox(QStringLiteral("jusqu'à l'arrêt"));
    sans_fin_->setObjectName(QStringLiteral("sans_fin"));
    titre_ = new QLineEdit;
    titre_->setPlaceholderText(QStringLiteral("Titre du suivi"));
    ligne->addWidget(etiquette(QStringLiteral("Grandeur :")));
    ligne->addWidget(grandeur_);
    ligne->addWidget(etiquette(QStringLiteral("Période :")));
    ligne->addWidget(periode_);
    ligne->addWidget(etiquette(QStringLiteral("Durée :")));
    ligne->addWidget(duree_);
    ligne->addWidget(sans_fin_);
    ligne->addWidget(titre_, 1);
    ligne->addWidget(construire_port());
    return cadre;
}

// The window's own port, the main window's list to begin with: a board unplugged and plugged
// again under another name can go on from here, the main window being behind this modal one.
QWidget* FenetreSuiviTemporel::construire_port() {
    auto* cadre = new QWidget;
    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(2);
    ports_ = new QComboBox;
    ports_->setObjectName(QStringLiteral("port_suivi"));
    ports_->setMinimumContentsLength(8);
    // The width follows the eight characters asked for above, not the longest item, so a long port
    // name cannot widen the settings row.
    ports_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rafraichir_ = new QToolButton;
    rafraichir_->setObjectName(QStringLiteral("rafraichir_ports_suivi"));
    rafraichir_->setText(QStringLiteral("⟳"));
    rafraichir_->setToolTip(QStringLiteral("Rafraîchir la liste des ports COM"));
    // The button shows just a symbol, which a screen reader could not announce usefully without
    // this name.
    rafraichir_->setAccessibleName(QStringLiteral("Rafraîchir la liste des ports COM"));
    connect(rafraichir_, &QToolButton::clicked, this, &FenetreSuiviTemporel::rafraichir_ports);
    ligne->addWidget(etiquette(QStringLiteral("Port :")));
    ligne->addWidget(ports_);
    ligne->addWidget(rafraichir_);
    // Fills the list for the first time through the same method as the button, so it comes after
    // ports_ and rafraichir_ are created.
    rafraichir_ports();
    return cadre;
}

QWidget* FenetreSuiviTemporel::construire_commandes() {
    auto* cadre = new QWidget;
    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 0, 0, 0);
    bouton_demarrer_ = new QPushButton(QStringLiteral("Démarrer (t = 0)"));
    bouton_demarrer_->setObjectName(QStringLiteral("demarrer"));
    bouton_arreter_ = new QPushButton(QStringLiteral("Arrêter"));
    bouton_arreter_->setObjectName(QStringLiteral("arreter"));
    bouton_reprendre_ = new QPushButton(QStringLiteral("Reprendre"));
    bouton_reprendre_->setObjectName(QStringLiteral("reprendre"));
    connect(bouton_demarrer_, &QPushButton::clicked, this, &FenetreSuiviTemporel::demarrer);
    connect(bouton_arreter_, &QPushButton::clicked, this, &FenetreSuiviTemporel::arreter);
    connect(bouton_reprendre_, &QPushButton::clicked, this, &FenetreSuiviTemporel::reprendre);
    valeur_ = new QLabel(QStringLiteral("—"));
    valeur_->setObjectName(QStringLiteral("valeur_courante"));
    QFont grande = valeur_->font();
    grande.setPointSize(24);
    grande.setBold(true);
    valeur_->setFont(grande);
    // The value takes the room the row leaves, never more: the window stays within 1024 px.
    valeur_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // An explicit minimum replaces the one the label would derive from its text, so a long value
    // in 24-point type is cut rather than pushing the row wider.
    valeur_->setMinimumWidth(1);
    temps_ = new QLabel;
    temps_->setObjectName(QStringLiteral("temps_suivi"));
    nombre_ = new QLabel;
    nombre_->setObjectName(QStringLiteral("nombre_points"));
    depart_automatique_ = new QCheckBox(QStringLiteral("Départ auto. si écart >"));
    depart_automatique_->setObjectName(QStringLiteral("depart_automatique"));
    depart_automatique_->setToolTip(
        QStringLiteral("« Démarrer » arme le suivi : t = 0 est la première lecture qui s'écarte "
                       "de la première de plus de cet écart ; les 10 s d'avant sont gardées, en "
                       "temps négatifs."));
    seuil_depart_ = new QDoubleSpinBox;
    seuil_depart_->setObjectName(QStringLiteral("seuil_depart"));
    seuil_depart_->setDecimals(3);
    // The lower bound needs the three decimals set above, as two would round 0.001 to 0.00. It
    // also keeps the threshold above zero.
    seuil_depart_->setRange(0.001, 100);
    seuil_depart_->setFixedWidth(110);
    // The list's type is spelled out because the pointers are of different widget classes, from
    // which a bare braced list could not deduce a common one. The order is that of the row, left
    // to right.
    for (QWidget* element :
         std::initializer_list<QWidget*>{bouton_demarrer_, bouton_arreter_, bouton_reprendre_,
                                         depart_automatique_, seuil_depart_}) {
        ligne->addWidget(element);
    }
    ligne->addSpacing(12);
    ligne->addWidget(valeur_, 1);
    auto* colonne = new QVBoxLayout;
    colonne->setSpacing(0);
    colonne->addWidget(temps_);
    colonne->addWidget(nombre_);
    ligne->addLayout(colonne);
    return cadre;
}

// Under the table: the button that fits the laws, and their results, scrolled when long.
QWidget* FenetreSuiviTemporel::construire_analyse() {
    auto* cadre = new QWidget;
    cadre->setFixedWidth(largeur_colonne_droite);
    auto* colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* ajuster = new QPushButton(QStringLiteral("Ajuster les lois"));
    ajuster->setObjectName(QStringLiteral("ajuster_lois"));
    connect(ajuster, &QPushButton::clicked, this, &FenetreSuiviTemporel::ajuster_lois);
    resultats_ = new QLabel;
    resultats_->setObjectName(QStringLiteral("resultats_cinetique"));
    resultats_->setWordWrap(true);
    resultats_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    resultats_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* defilement = new QScrollArea;
    defilement->setWidget(resultats_);
    // The label takes the width of the scroll area, so its text wraps there and long results
    // scroll downwards; otherwise it would keep a size of its own.
    defilement->setWidgetResizable(true);
    // The time window of the fit, the whole run from t = 0 by default; never before the first
    // reading, which the model enforces.
    debut_ajustement_ = new QDoubleSpinBox;
    debut_ajustement_->setObjectName(QStringLiteral("debut_ajustement"));
    // Negative times are allowed because an automatic start keeps readings from before t = 0. The
    // box's initial value, 0, lies within the range, hence a fit from t = 0 by default.
    debut_ajustement_->setRange(-600, 1e7);
    debut_ajustement_->setDecimals(2);
    debut_ajustement_->setSuffix(QStringLiteral(" s"));
    fin_ajustement_ = new QDoubleSpinBox;
    fin_ajustement_->setObjectName(QStringLiteral("fin_ajustement"));
    fin_ajustement_->setRange(0, 1e7);
    fin_ajustement_->setDecimals(2);
    // Shown in place of the number when the box is at its minimum, 0, which thus means no upper
    // bound. A fit cannot then be asked to end exactly at t = 0.
    fin_ajustement_->setSpecialValueText(QStringLiteral("la fin"));
    fin_ajustement_->setSuffix(QStringLiteral(" s"));
    auto* intervalle = new QHBoxLayout;
    intervalle->addWidget(etiquette(QStringLiteral("De")));
    intervalle->addWidget(debut_ajustement_, 1);
    intervalle->addWidget(etiquette(QStringLiteral("à")));
    intervalle->addWidget(fin_ajustement_, 1);
    bouton_comparer_ = new QPushButton(QStringLiteral("Comparer les lois…"));
    bouton_comparer_->setObjectName(QStringLiteral("comparer_lois"));
    // Comparing works on the last fit, and there is none when the window opens. The button is kept
    // in a member so that its state can change later.
    bouton_comparer_->setEnabled(false);
    connect(bouton_comparer_, &QPushButton::clicked, this, &FenetreSuiviTemporel::comparer_lois);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ajuster, 1);
    boutons->addWidget(bouton_comparer_, 1);
    colonne->addLayout(intervalle);
    colonne->addLayout(boutons);
    // The results alone stretch, so the time window and the buttons keep their height when the
    // column grows.
    colonne->addWidget(defilement, 1);
    return cadre;
}

} // namespace melvorin
