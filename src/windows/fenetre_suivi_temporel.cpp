#include "windows/fenetre_suivi_temporel.h"

#include "analyse/lecture_cinetique.h"
#include "common/echelles.h"
#include "common/texte_nombre.h"
#include "experience/scene_graphe.h"
#include "experience/textes_cinetique.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "ui/boites_message.h"
#include "ui/fenetre_transitoire.h"
#include "ui/icones.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_graphe_grand.h"
#include "windows/modele_tableau.h"
#include "windows/recuperation_fenetre.h"
#include "windows/tableau_points.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace melvorin {
namespace {

constexpr int largeur_colonne_tableau = 140;                             // px
constexpr int largeur_colonne_droite = 2 * largeur_colonne_tableau + 24; // the table's scroll bar

// "2 min 05 s", or "45 s" under a minute.
QString duree_lisible(double secondes) {
    const int total = int(std::floor(std::max(0.0, secondes)));
    if (total < 60) {
        return QStringLiteral("%1 s").arg(total);
    }
    return QStringLiteral("%1 min %2 s").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

// " mS/cm" after a value of the quantity, nothing for the pH.
QString suffixe_unite(GrandeurSuivie grandeur) {
    const std::string_view unite = experience_de(grandeur).ordonnee.unite;
    return unite.empty() ? QString() : QLatin1Char(' ') + texte(unite);
}

} // namespace

FenetreSuiviTemporel* FenetreSuiviTemporel::ouvrir(const ContexteFenetre& contexte) {
    contexte.activer_lanceurs(false);
    auto* fenetre = new FenetreSuiviTemporel(contexte);
    fenetre->show();
    fenetre->maj_graphe();
    // Once the window is on screen, so that the question stands over it.
    QTimer::singleShot(0, fenetre, &FenetreSuiviTemporel::proposer_recuperation);
    return fenetre;
}

FenetreSuiviTemporel::FenetreSuiviTemporel(const ContexteFenetre& contexte)
    : QWidget(contexte.fenetre_principale, Qt::Window)
    , contexte_(contexte) {
    setObjectName(QStringLiteral("fenetre_suivi_temporel"));
    setWindowTitle(QStringLiteral("Suivi temporel"));
    setWindowModality(Qt::ApplicationModal);
    rendre_transitoire(this, contexte.fenetre_principale);
    appliquer_icone_fenetre(this);
    resize(1000, 700); // within a 1024 × 768 screen, frame included

    graphe_ = new GrapheMesures;
    connect(graphe_, &GrapheMesures::menu_demande, this, &FenetreSuiviTemporel::ouvrir_menu_graphe);
    connect(graphe_, &GrapheMesures::poignee_deplacee, this, &FenetreSuiviTemporel::deplacer_borne);
    residus_ = new GrapheResidus({});
    residus_->setFixedHeight(150);
    residus_->hide();
    modele_tableau_ = new ModeleTableau(&serie_.donnees(), QStringLiteral("Temps (s)"),
                                        texte(experience_de(grandeur()).ylabel), this);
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

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(construire_reglages());
    disposition->addWidget(construire_commandes());
    disposition->addLayout(centre, 1);
    etat_ = new QLabel;
    etat_->setObjectName(QStringLiteral("etat_suivi"));
    etat_->setWordWrap(true);
    disposition->addWidget(etat_);
    installer_raccourcis();
    maj_etat();
}

// A Monte-Carlo run stops between two draws: waiting for it costs at most one fit.
FenetreSuiviTemporel::~FenetreSuiviTemporel() {
    arreter_tirages();
}

QWidget* FenetreSuiviTemporel::construire_reglages() {
    auto* cadre = new QWidget;
    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 0, 0, 0);
    grandeur_ = new QComboBox;
    grandeur_->setObjectName(QStringLiteral("grandeur"));
    for (const GrandeurSuivie choix : grandeurs_suivies) {
        grandeur_->addItem(texte(texte_grandeur(choix)), int(choix));
    }
    periode_ = new QDoubleSpinBox;
    periode_->setObjectName(QStringLiteral("periode"));
    periode_->setRange(0.5, 600);
    periode_->setDecimals(1);
    periode_->setValue(5);
    periode_->setSuffix(QStringLiteral(" s"));
    duree_ = new QSpinBox;
    duree_->setObjectName(QStringLiteral("duree"));
    duree_->setRange(1, 600);
    duree_->setValue(15);
    duree_->setSuffix(QStringLiteral(" min"));
    sans_fin_ = new QCheckBox(QStringLiteral("jusqu'à l'arrêt"));
    connect(sans_fin_, &QCheckBox::toggled, duree_, &QWidget::setDisabled);
    // The planned span sets the time axis.
    connect(sans_fin_, &QCheckBox::toggled, this, [this] { maj_graphe(); });
    connect(duree_, &QSpinBox::valueChanged, this, [this] { maj_graphe(); });
    titre_ = new QLineEdit;
    titre_->setPlaceholderText(QStringLiteral("Titre du suivi"));
    const auto etiquette = [](const QString& texte_etiquette) {
        return new QLabel(texte_etiquette);
    };
    ligne->addWidget(etiquette(QStringLiteral("Grandeur :")));
    ligne->addWidget(grandeur_);
    ligne->addWidget(etiquette(QStringLiteral("Période :")));
    ligne->addWidget(periode_);
    ligne->addWidget(etiquette(QStringLiteral("Durée :")));
    ligne->addWidget(duree_);
    ligne->addWidget(sans_fin_);
    ligne->addWidget(titre_, 1);
    connect(grandeur_, &QComboBox::currentIndexChanged, this, [this] {
        modele_tableau_->changer_entetes(QStringLiteral("Temps (s)"),
                                         texte(experience_de(grandeur()).ylabel));
        seuil_depart_->setSuffix(suffixe_unite(grandeur()));
        maj_graphe();
    });
    return cadre;
}

QWidget* FenetreSuiviTemporel::construire_commandes() {
    auto* cadre = new QWidget;
    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 0, 0, 0);
    bouton_demarrer_ = new QPushButton(QStringLiteral("Démarrer (t = 0)"));
    bouton_arreter_ = new QPushButton(QStringLiteral("Arrêter"));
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
    seuil_depart_->setRange(0.001, 100);
    seuil_depart_->setValue(0.05);
    seuil_depart_->setEnabled(false);
    seuil_depart_->setSuffix(suffixe_unite(grandeur()));
    seuil_depart_->setFixedWidth(110);
    connect(depart_automatique_, &QCheckBox::toggled, seuil_depart_, &QWidget::setEnabled);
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
    defilement->setWidgetResizable(true);
    // The time window of the fit, the whole run from t = 0 by default.
    debut_ajustement_ = new QDoubleSpinBox;
    debut_ajustement_->setObjectName(QStringLiteral("debut_ajustement"));
    debut_ajustement_->setRange(-600, 1e7);
    debut_ajustement_->setValue(0);
    debut_ajustement_->setSuffix(QStringLiteral(" s"));
    fin_ajustement_ = new QDoubleSpinBox;
    fin_ajustement_->setObjectName(QStringLiteral("fin_ajustement"));
    fin_ajustement_->setRange(0, 1e7);
    fin_ajustement_->setSpecialValueText(QStringLiteral("la fin"));
    fin_ajustement_->setSuffix(QStringLiteral(" s"));
    auto* intervalle = new QHBoxLayout;
    intervalle->addWidget(new QLabel(QStringLiteral("De")));
    intervalle->addWidget(debut_ajustement_, 1);
    intervalle->addWidget(new QLabel(QStringLiteral("à")));
    intervalle->addWidget(fin_ajustement_, 1);
    bouton_comparer_ = new QPushButton(QStringLiteral("Comparer les lois…"));
    bouton_comparer_->setObjectName(QStringLiteral("comparer_lois"));
    bouton_comparer_->setEnabled(false);
    connect(bouton_comparer_, &QPushButton::clicked, this, &FenetreSuiviTemporel::comparer_lois);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ajuster, 1);
    boutons->addWidget(bouton_comparer_, 1);
    colonne->addLayout(intervalle);
    colonne->addLayout(boutons);
    colonne->addWidget(defilement, 1);
    return cadre;
}

GrandeurSuivie FenetreSuiviTemporel::grandeur() const {
    return grandeur_ ? GrandeurSuivie(grandeur_->currentData().toInt())
                     : GrandeurSuivie::conductivite_2;
}

std::optional<double> FenetreSuiviTemporel::duree_s() const {
    return sans_fin_->isChecked() ? std::nullopt : std::optional(duree_->value() * 60.0);
}

void FenetreSuiviTemporel::demarrer() {
    if ((suivi_ && suivi_->en_cours()) ||
        (!serie_.donnees().empty() &&
         !demander_confirmation(this, QStringLiteral("Effacer les mesures et recommencer ?")))) {
        return;
    }
    arreter_tirages();
    lignes_resultats_.clear();
    oublier_ajustement();
    serie_.effacer();
    serie_.choisir_calibre(calibre_de(grandeur()));
    modele_tableau_->maj_tableau();
    manquees_ = 0;
    sautes_ = 0;
    raison_arret_.clear();
    resultats_->clear();
    recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(grandeur()));
    seuil_du_depart_.reset();
    if (depart_automatique_->isChecked()) {
        declenchement_.emplace(seuil_depart_->value());
        seuil_du_depart_ = seuil_depart_->value();
    }
    lancer(SuiviTemporel::Horloge::now());
    maj_graphe();
}

void FenetreSuiviTemporel::proposer_recuperation() {
    // One file name a quantity's experiment; the conductivity's says its calibre.
    for (const GrandeurSuivie choix :
         {GrandeurSuivie::conductivite_2, GrandeurSuivie::ph, GrandeurSuivie::tension}) {
        auto recuperation = std::make_unique<RecuperationFenetre>(experience_de(choix));
        if (!recuperation->proposer(this, serie_)) {
            continue;
        }
        const GrandeurSuivie retrouvee =
            choix == GrandeurSuivie::conductivite_2 && serie_.calibre() == Calibre::calibre_20
                ? GrandeurSuivie::conductivite_20
                : choix;
        grandeur_->setCurrentIndex(grandeur_->findData(int(retrouvee)));
        recuperation_ = std::move(recuperation);
        recuperation_->sauvegarder(serie_);
        modele_tableau_->maj_tableau();
        maj_graphe();
        maj_etat();
        return;
    }
}

void FenetreSuiviTemporel::reprendre() {
    if (origine_ && !(suivi_ && suivi_->en_cours())) {
        raison_arret_.clear();
        lancer(*origine_);
        maj_graphe();
    }
}

void FenetreSuiviTemporel::arreter() {
    if (suivi_) {
        suivi_->arreter();
    }
}

void FenetreSuiviTemporel::lancer(SuiviTemporel::Horloge::time_point origine) {
    origine_ = origine;
    decalage_s_ = 0;
    ReglagesSuivi reglages;
    reglages.port = contexte_.port_var ? contexte_.port_var() : QString();
    reglages.periode = std::chrono::milliseconds(std::lround(periode_->value() * 1000));
    reglages.delais = contexte_.delais_lecture;
    suivi_ = std::make_unique<SuiviTemporel>(reglages);
    connect(suivi_.get(), &SuiviTemporel::lecture, this, &FenetreSuiviTemporel::recevoir_lecture);
    connect(suivi_.get(), &SuiviTemporel::lecture_manquee, this,
            &FenetreSuiviTemporel::recevoir_manquee);
    connect(suivi_.get(), &SuiviTemporel::echantillons_sautes, this, [this](int nombre) {
        sautes_ += nombre;
        maj_etat();
    });
    connect(suivi_.get(), &SuiviTemporel::arret_force, this,
            [this](const QString& raison) { raison_arret_ = raison; });
    connect(suivi_.get(), &SuiviTemporel::termine, this, &FenetreSuiviTemporel::fin_du_suivi);
    suivi_->demarrer(origine);
    grandeur_->setEnabled(false);
    maj_etat();
}

void FenetreSuiviTemporel::recevoir_lecture(double t, double tension) {
    if (declenchement_) {
        recevoir_lecture_armee(t, tension);
        return;
    }
    ajouter_lecture(t - decalage_s_, tension);
    if (const auto duree = duree_s(); duree && t - decalage_s_ >= *duree) {
        arreter();
    }
    maj_etat();
}

// The run's clock moves to the reading that departed, and the readings kept come in first.
void FenetreSuiviTemporel::recevoir_lecture_armee(double t, double tension) {
    const double valeur = valeur_de_la_tension(grandeur(), tension);
    valeur_->setText(texte(formater_g(valeur)) + suffixe_unite(grandeur()));
    const auto gardees = declenchement_->recevoir({t, valeur, tension});
    if (!gardees) {
        maj_etat();
        return;
    }
    decalage_s_ = declenchement_->instant_du_depart();
    *origine_ += std::chrono::duration_cast<SuiviTemporel::Horloge::duration>(
        std::chrono::duration<double>(decalage_s_));
    declenchement_.reset();
    for (const LectureArmee& gardee : *gardees) {
        ajouter_lecture(gardee.t, gardee.tension);
    }
    maj_etat();
}

// A reading: its value on the chosen scale, added at the end of the series, of the table and of
// the plot, and appended to the recovery file.
void FenetreSuiviTemporel::ajouter_lecture(double t, double tension) {
    const GrandeurSuivie choix = grandeur();
    const PointMesure point{t, valeur_de_la_tension(choix, tension)};
    const bool saturee = experience_de(choix).lecture_hors_echelle(tension);
    modele_tableau_->inserer(int(serie_.donnees().size()), [&] { serie_.ajouter(point, saturee); });
    montrer_ligne(tableau_, int(serie_.donnees().size()) - 1);
    graphe_->ajouter_point(point, saturee);
    if (graphe_grand_) {
        graphe_grand_->graphe()->ajouter_point(point, saturee);
    }
    if (recuperation_) {
        recuperation_->sauvegarder(serie_, RecuperationFenetre::PointAjoute{point, saturee});
    }
    valeur_->setText(texte(formater_g(point.ordonnee)) + suffixe_unite(choix));
}

void FenetreSuiviTemporel::recevoir_manquee(double t, const QString& raison) {
    ++manquees_;
    derniere_manquee_ = QStringLiteral("à %1 : %2").arg(duree_lisible(t), raison);
    maj_etat();
}

void FenetreSuiviTemporel::fin_du_suivi() {
    if (declenchement_) {
        // Stopped before the start: nothing was measured, nothing to resume.
        declenchement_.reset();
        origine_.reset();
    }
    grandeur_->setEnabled(true);
    maj_etat();
    maj_graphe();
    if (!raison_arret_.isEmpty()) {
        afficher_erreur(QStringLiteral("Le suivi s'est arrêté, les points lus sont gardés :\n") +
                        raison_arret_);
    }
}

// The buttons, the elapsed and remaining times, the count and the missed readings.
void FenetreSuiviTemporel::maj_etat() {
    const bool en_cours = suivi_ && suivi_->en_cours();
    bouton_demarrer_->setEnabled(!en_cours);
    bouton_arreter_->setEnabled(en_cours);
    bouton_reprendre_->setEnabled(!en_cours && origine_.has_value());
    const std::size_t n = serie_.donnees().size();
    nombre_->setText(
        QStringLiteral("%1 point%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString()));
    const double ecoule =
        origine_ ? std::chrono::duration<double>(SuiviTemporel::Horloge::now() - *origine_).count()
                 : 0.0;
    QString temps = QStringLiteral("t = ") + duree_lisible(ecoule);
    if (const auto duree = duree_s(); duree && en_cours) {
        temps += QStringLiteral("\nreste ") + duree_lisible(*duree - ecoule);
    }
    temps_->setText(origine_ && !declenchement_ ? temps : QString());
    QString etat = en_cours ? QStringLiteral("Suivi en cours.") : QStringLiteral("Suivi arrêté.");
    if (declenchement_ && en_cours) {
        etat = QStringLiteral("En attente du départ : t = 0 à la première lecture qui s'écarte de "
                              "plus de %1 de la première%2.")
                   .arg(texte(formater_g(seuil_depart_->value())),
                        declenchement_->reference() ? QStringLiteral(" (%1)").arg(texte(
                                                          formater_g(*declenchement_->reference())))
                                                    : QString());
    }
    if (manquees_ > 0) {
        etat += QStringLiteral(" %1 lecture%2 manquée%2 (dernière %3).")
                    .arg(manquees_)
                    .arg(manquees_ > 1 ? QStringLiteral("s") : QString())
                    .arg(derniere_manquee_);
    }
    if (sautes_ > 0) {
        etat += QStringLiteral(" %1 échantillon%2 sauté%2 : la carte répond plus lentement que la "
                               "période.")
                    .arg(sautes_)
                    .arg(sautes_ > 1 ? QStringLiteral("s") : QString());
    }
    etat_->setText(etat);
}

// While a run goes (or before one), the plot shows its planned span, so that its axis does not
// move at each reading; once stopped, the readings themselves. The time in minutes from a span of
// 5 minutes; the table and the files keep seconds.
VueGraphe FenetreSuiviTemporel::vue_graphe() const {
    constexpr double premiere_etendue_s = 600;
    constexpr double minutes_a_partir_de_s = 300;
    VueGraphe vue;
    const double prevue = duree_s().value_or(premiere_etendue_s);
    const bool en_cours = suivi_ && suivi_->en_cours();
    if (en_cours || serie_.donnees().empty()) {
        vue.duree_prevue = prevue;
    }
    const double etendue = vue.duree_prevue ? prevue : serie_.donnees().back().abscisse;
    vue.temps_en_minutes = etendue >= minutes_a_partir_de_s;
    vue.modele = modele_;
    vue.construction = construction_;
    return vue;
}

void FenetreSuiviTemporel::maj_graphe() {
    SceneGraphe scene = construire_scene(experience_de(grandeur()), serie_, vue_graphe());
    if (graphe_grand_) {
        graphe_grand_->graphe()->dessiner(scene);
    }
    graphe_->dessiner(std::move(scene));
}

bool FenetreSuiviTemporel::en_cours() const {
    return suivi_ && suivi_->en_cours();
}

void FenetreSuiviTemporel::closeEvent(QCloseEvent* evenement) {
    if (fermeture_acceptee_) {
        evenement->ignore();
        return;
    }
    if (!serie_.donnees().empty() &&
        !demander_confirmation(this,
                               QStringLiteral("Voulez-vous vraiment quitter cette fenêtre ?"))) {
        evenement->ignore();
        return;
    }
    fermeture_acceptee_ = true;
    suivi_.reset(); // the thread ends on its own, the window does not wait for it
    evenement->accept();
    contexte_.activer_lanceurs(true);
    deleteLater();
}

} // namespace melvorin
