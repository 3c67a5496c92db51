// The kinetics window's run: its settings forwarded to the model and locked as its state says,
// the port chosen in the window, the worker started, stopped and resumed on the run's clock, and
// each reading the model keeps shown at the end of the table and the plot and appended to the
// recovery file.
#include "experience/affichage_suivi.h"
#include "instrument/ports_serie.h"
#include "trace/fenetre_graphe_grand.h"
#include "trace/graphe_mesures.h"
#include "ui/boites_message.h"
#include "ui/modele_tableau.h"
#include "ui/tableau_points.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/recuperation_fenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace melvorin {
namespace {

// " mS/cm" after a value of the quantity, nothing for the pH.
QString suffixe_unite(GrandeurSuivie grandeur) {
    const std::string_view unite = experience_de(grandeur).ordonnee.unite;
    return unite.empty() ? QString() : QLatin1Char(' ') + texte(unite);
}

} // namespace

void FenetreSuiviTemporel::connecter_reglages() {
    const auto modifies = [this] { reglages_modifies(); };
    connect(grandeur_, &QComboBox::currentIndexChanged, this, modifies);
    connect(periode_, &QDoubleSpinBox::valueChanged, this, modifies);
    connect(duree_, &QSpinBox::valueChanged, this, modifies);
    connect(sans_fin_, &QCheckBox::toggled, this, modifies);
    connect(depart_automatique_, &QCheckBox::toggled, this, modifies);
    connect(seuil_depart_, &QDoubleSpinBox::valueChanged, this, modifies);
    connect(titre_, &QLineEdit::textChanged, this, modifies);
    // The title is written to the recovery file once typed, not at each key.
    connect(titre_, &QLineEdit::editingFinished, this, [this] { sauvegarder_recuperation(); });
    // The fit's bounds once typed (or stepped), not at each digit.
    for (QDoubleSpinBox* borne : {debut_ajustement_, fin_ajustement_}) {
        borne->setKeyboardTracking(false);
        connect(borne, &QDoubleSpinBox::valueChanged, this,
                &FenetreSuiviTemporel::fenetre_ajustement_modifiee);
    }
}

void FenetreSuiviTemporel::reglages_modifies() {
    if (montre_reglages_) {
        return;
    }
    ReglagesSuiviCinetique reglages;
    reglages.grandeur = GrandeurSuivie(grandeur_->currentData().toInt());
    reglages.periode_s = periode_->value();
    reglages.duree_min =
        sans_fin_->isChecked() ? std::nullopt : std::optional<double>(duree_->value());
    reglages.titre = titre_->text().toStdString();
    reglages.depart_automatique = depart_automatique_->isChecked();
    reglages.seuil_depart = seuil_depart_->value();
    const bool grandeur_changee = reglages.grandeur != grandeur();
    // A setting the state locks goes back to the model's value.
    suivi_.regler(reglages);
    montrer_reglages();
    if (grandeur_changee && grandeur() == reglages.grandeur) {
        recuperation_.reset(); // the recovery file is named by the experiment
    }
    maj_graphe();
}

// The widgets as the model has its settings, each enabled as its state allows.
void FenetreSuiviTemporel::montrer_reglages() {
    montre_reglages_ = true;
    const ReglagesSuiviCinetique& reglages = suivi_.reglages();
    grandeur_->setCurrentIndex(grandeur_->findData(int(reglages.grandeur)));
    periode_->setValue(reglages.periode_s);
    sans_fin_->setChecked(!reglages.duree_min);
    if (reglages.duree_min) {
        duree_->setValue(int(std::lround(*reglages.duree_min)));
    }
    if (titre_->text().toStdString() != reglages.titre) {
        titre_->setText(QString::fromStdString(reglages.titre));
    }
    depart_automatique_->setChecked(reglages.depart_automatique);
    seuil_depart_->setValue(reglages.seuil_depart);
    seuil_depart_->setSuffix(suffixe_unite(reglages.grandeur));
    modele_tableau_->changer_entetes(QStringLiteral("Temps (s)"),
                                     texte(experience_de(reglages.grandeur).ylabel));
    const FenetreAjustement& fenetre = suivi_.fenetre_ajustement();
    debut_ajustement_->setValue(fenetre.debut_s);
    fin_ajustement_->setValue(fenetre.fin_s.value_or(fin_ajustement_->minimum()));
    const bool reglable = suivi_.permet(ActionSuivi::regler);
    grandeur_->setEnabled(suivi_.permet(ActionSuivi::changer_grandeur));
    for (QWidget* reglage : std::initializer_list<QWidget*>{
             periode_, sans_fin_, titre_, depart_automatique_, ports_, rafraichir_}) {
        reglage->setEnabled(reglable);
    }
    duree_->setEnabled(reglable && reglages.duree_min.has_value());
    seuil_depart_->setEnabled(reglable && reglages.depart_automatique);
    const std::optional<std::string> verrou = suivi_.raison_verrou();
    verrou_->setVisible(verrou.has_value());
    verrou_->setText(verrou ? texte(*verrou) : QString());
    montre_reglages_ = false;
}

// The first time, the main window's choice exactly (none when it has none: a port is never taken
// on a guess); on a refresh, the port chosen if it is still there, else the first, as the main
// window's refresh does.
void FenetreSuiviTemporel::rafraichir_ports() {
    const bool premiere_fois = ports_->count() == 0 && ports_->currentText().isEmpty();
    const QString choisi =
        premiere_fois && contexte_.port_var ? contexte_.port_var() : ports_->currentText();
    QStringList ports = detecter_ports();
    // The main window's port may be one the system does not list (a simulated board).
    if (!choisi.isEmpty() && !ports.contains(choisi)) {
        ports.prepend(choisi);
    }
    ports_->clear();
    ports_->addItems(ports);
    const int rang = int(ports.indexOf(choisi));
    ports_->setCurrentIndex(rang >= 0 || premiere_fois ? rang : (ports.isEmpty() ? -1 : 0));
}

void FenetreSuiviTemporel::oublier_lectures_precedentes() {
    manquees_ = 0;
    sautes_ = 0;
    raison_arret_.clear();
    message_.clear();
    valeur_->setText(QStringLiteral("—"));
    recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(grandeur()));
}

void FenetreSuiviTemporel::demarrer() {
    if (!suivi_.permet(ActionSuivi::demarrer) ||
        (suivi_.demarrer_efface() &&
         !demander_confirmation(this, QStringLiteral("Effacer les %1 mesures et recommencer ?")
                                          .arg(suivi_.serie().donnees().size())))) {
        return;
    }
    arreter_tirages();
    suivi_.demarrer(QDateTime::currentMSecsSinceEpoch());
    oublier_lectures_precedentes();
    modele_tableau_->maj_tableau();
    montrer_ajustement();
    origine_ = SuiviTemporel::Horloge::now();
    lancer(*origine_);
}

SuiviTemporel::Horloge::time_point FenetreSuiviTemporel::origine_pour_reprendre() const {
    if (origine_) {
        return *origine_;
    }
    // A run of a session or of a crash: its t = 0 on the wall clock, brought to the steady one.
    const auto depuis = std::chrono::milliseconds(QDateTime::currentMSecsSinceEpoch() -
                                                  suivi_.origine_ms().value_or(0));
    return SuiviTemporel::Horloge::now() - depuis;
}

void FenetreSuiviTemporel::reprendre() {
    if (!suivi_.permet(ActionSuivi::reprendre)) {
        return;
    }
    const auto origine = origine_pour_reprendre();
    suivi_.reprendre();
    origine_ = origine;
    raison_arret_.clear();
    message_.clear();
    if (!recuperation_) {
        recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(grandeur()));
    }
    sauvegarder_recuperation();
    lancer(origine);
}

void FenetreSuiviTemporel::arreter() {
    if (lecteur_ && suivi_.en_marche()) {
        lecteur_->arreter(); // the model learns how the run ended from the worker's end
    }
}

void FenetreSuiviTemporel::lancer(SuiviTemporel::Horloge::time_point origine) {
    ReglagesSuivi reglages;
    reglages.port = ports_->currentText();
    reglages.periode = std::chrono::milliseconds(std::lround(suivi_.reglages().periode_s * 1000));
    reglages.delais = contexte_.delais_lecture;
    lecteur_ = std::make_unique<SuiviTemporel>(reglages);
    connect(lecteur_.get(), &SuiviTemporel::lecture, this, &FenetreSuiviTemporel::recevoir_lecture);
    connect(lecteur_.get(), &SuiviTemporel::lecture_manquee, this,
            &FenetreSuiviTemporel::recevoir_manquee);
    connect(lecteur_.get(), &SuiviTemporel::echantillons_sautes, this, [this](int nombre) {
        sautes_ += nombre;
        maj_etat();
    });
    connect(lecteur_.get(), &SuiviTemporel::arret_force, this,
            [this](const QString& raison) { raison_arret_ = raison; });
    connect(lecteur_.get(), &SuiviTemporel::termine, this, &FenetreSuiviTemporel::fin_du_suivi);
    lecteur_->demarrer(origine);
    montrer_reglages();
    maj_graphe();
    maj_etat();
}

void FenetreSuiviTemporel::recevoir_lecture(double t, double tension) {
    const SuiviCinetique::Reception reception = suivi_.recevoir(t, tension);
    montrer_lectures(reception);
    if (reception.duree_atteinte) {
        lecteur_->arreter();
    }
    maj_etat();
}

void FenetreSuiviTemporel::montrer_lectures(const SuiviCinetique::Reception& reception) {
    if (reception.valeur) {
        valeur_->setText(texte(texte_valeur_suivie(grandeur(), *reception.valeur)));
    }
    if (reception.ajoutees.empty()) {
        return;
    }
    modele_tableau_->ajouts_en_fin();
    // A run's readings come at the end: the table follows them. Laying out the whole table again
    // for each reading (as montrer_ligne does for a point added anywhere) would cost some 180
    // bytes a reading that the layout never gives back.
    tableau_->scrollToBottom();
    const std::size_t avant = suivi_.serie().donnees().size() - reception.ajoutees.size();
    // Each reading appended to the recovery file; where that cannot be, the file written whole
    // once, with this reception's readings all in it.
    bool ecrit_entier = false;
    for (std::size_t i = 0; i < reception.ajoutees.size(); ++i) {
        const LectureSuivie& lecture = reception.ajoutees[i];
        graphe_->ajouter_point(lecture.point, lecture.saturee);
        if (graphe_grand_) {
            graphe_grand_->graphe()->ajouter_point(lecture.point, lecture.saturee);
        }
        if (ecrit_entier) {
            continue;
        }
        if (recuperation_ && recuperation_->fichier().peut_ajouter(avant + i)) {
            recuperation_->ajouter(lecture.point, lecture.saturee);
        } else {
            sauvegarder_recuperation();
            ecrit_entier = true;
        }
    }
    // The first readings kept: the settings are now those of readings taken.
    if (avant == 0) {
        montrer_reglages();
    }
}

void FenetreSuiviTemporel::recevoir_manquee(double t, const QString& raison) {
    ++manquees_;
    derniere_manquee_ =
        QStringLiteral("à %1 : %2").arg(texte(duree_lisible(suivi_.temps_du_suivi(t))), raison);
    maj_etat();
}

void FenetreSuiviTemporel::fin_du_suivi() {
    suivi_.fin_du_travailleur(!raison_arret_.isEmpty());
    if (suivi_.etat() == EtatSuivi::non_demarre) {
        origine_.reset(); // an armed run that never departed: nothing to go on with
    }
    sauvegarder_recuperation();
    montrer_reglages();
    maj_etat();
    maj_graphe();
    if (!raison_arret_.isEmpty()) {
        afficher_erreur(QStringLiteral("Le suivi s'est arrêté, les points lus sont gardés :\n") +
                        raison_arret_ +
                        QStringLiteral("\nRebranchez la carte, choisissez son port dans la "
                                       "fenêtre puis « Reprendre » : le suivi continue avec la "
                                       "même horloge."));
    }
}

// The buttons, the elapsed and remaining times, the count and the missed readings.
void FenetreSuiviTemporel::maj_etat() {
    maj_commandes();
    const std::size_t n = suivi_.serie().donnees().size();
    nombre_->setText(
        QStringLiteral("%1 point%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString()));
    QString temps;
    if (origine_ && suivi_.etat() != EtatSuivi::arme && suivi_.etat() != EtatSuivi::non_demarre) {
        const double ecoule = suivi_.temps_du_suivi(
            std::chrono::duration<double>(SuiviTemporel::Horloge::now() - *origine_).count());
        temps = QStringLiteral("t = ") + texte(duree_lisible(ecoule));
        if (const auto duree = suivi_.reglages().duree_min; duree && en_cours()) {
            temps += QStringLiteral("\nreste ") + texte(duree_lisible(*duree * 60 - ecoule));
        }
    }
    temps_->setText(temps);
    QString etat = texte(texte_etat_suivi(suivi_));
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
    if (!message_.isEmpty()) {
        etat += QLatin1Char(' ') + message_;
    }
    etat_->setText(etat);
}

void FenetreSuiviTemporel::maj_commandes() {
    bouton_demarrer_->setEnabled(suivi_.permet(ActionSuivi::demarrer));
    bouton_arreter_->setEnabled(suivi_.permet(ActionSuivi::arreter));
    bouton_reprendre_->setEnabled(suivi_.permet(ActionSuivi::reprendre));
}

void FenetreSuiviTemporel::sauvegarder_recuperation() {
    if (!recuperation_) {
        if (suivi_.serie().donnees().empty()) {
            return;
        }
        recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(grandeur()));
    }
    recuperation_->ecrire(
        suivi_.etat_fichier(GenreFichier::recuperation, QDateTime::currentSecsSinceEpoch()));
}

} // namespace melvorin
