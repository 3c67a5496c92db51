// The kinetics window's practical kept for another day: the session file with the run's settings,
// its readings and its fit's time window (the laws fitted again on opening), and the readings
// handed to the modelling program with each one's u. Not during a run.
#include "experience/export_modelisation.h"
#include "experience/recuperation_serie.h"
#include "experience/seance_suivi.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/fichiers_fenetre.h"
#include "windows/recuperation_fenetre.h"
#include "windows/seance_fenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

namespace melvorin {

EtatRecupere FenetreSuiviTemporel::etat_seance(std::int64_t horodatage) const {
    ReglagesSeanceSuivi reglages;
    reglages.grandeur = grandeur();
    reglages.periode_s = periode_->value();
    if (!sans_fin_->isChecked()) {
        reglages.duree_min = duree_->value();
    }
    reglages.titre = titre_->text().toStdString();
    reglages.depart_automatique = depart_automatique_->isChecked();
    reglages.seuil_depart = seuil_depart_->value();
    reglages.seuil_du_depart = seuil_du_depart_;
    reglages.debut_ajustement_s = debut_ajustement_->value();
    if (fin_ajustement_->value() > fin_ajustement_->minimum()) {
        reglages.fin_ajustement_s = fin_ajustement_->value();
    }
    reglages.lois_ajustees = lois_.has_value();
    return etat_de_suivi(serie_, reglages, horodatage);
}

void FenetreSuiviTemporel::enregistrer_seance() {
    enregistrer_seance_de(this, windowTitle(), etat_seance(QDateTime::currentSecsSinceEpoch()));
}

void FenetreSuiviTemporel::ouvrir_seance() {
    if (en_cours()) {
        return;
    }
    const std::optional<EtatRecupere> etat = choisir_seance(this);
    if (!etat) {
        return;
    }
    if (reglages_de_suivi(*etat)) {
        reprendre_seance(*etat);
        return;
    }
    if (proposer_autre_fenetre(this, contexte_, *etat)) {
        passer_a_sa_fenetre(this, contexte_, *etat);
    }
}

// The settings' widgets as the session had them; the quantity first, which sets the table's
// headings and the threshold's unit.
void FenetreSuiviTemporel::montrer_reglages(const ReglagesSeanceSuivi& reglages) {
    grandeur_->setCurrentIndex(grandeur_->findData(int(reglages.grandeur)));
    periode_->setValue(reglages.periode_s);
    sans_fin_->setChecked(!reglages.duree_min);
    if (reglages.duree_min) {
        duree_->setValue(int(std::lround(*reglages.duree_min)));
    }
    titre_->setText(QString::fromStdString(reglages.titre));
    depart_automatique_->setChecked(reglages.depart_automatique);
    seuil_depart_->setValue(reglages.seuil_depart);
    seuil_du_depart_ = reglages.seuil_du_depart;
    debut_ajustement_->setValue(reglages.debut_ajustement_s);
    fin_ajustement_->setValue(reglages.fin_ajustement_s.value_or(fin_ajustement_->minimum()));
}

bool FenetreSuiviTemporel::reprendre_seance(const EtatRecupere& etat) {
    const std::optional<ReglagesSeanceSuivi> reglages = reglages_de_suivi(etat);
    if (en_cours() || !reglages ||
        !accepter_remplacement(this, serie_.donnees().size(), etat.points.size())) {
        return false;
    }
    arreter_tirages();
    montrer_reglages(*reglages);
    restaurer_serie(serie_, etat);
    origine_.reset(); // a session's readings are not a run to resume
    manquees_ = 0;
    sautes_ = 0;
    raison_arret_.clear();
    valeur_->setText(QStringLiteral("—"));
    recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(reglages->grandeur));
    donnees_changees();
    if (reglages->lois_ajustees) {
        ajuster_lois();
    }
    return true;
}

void FenetreSuiviTemporel::exporter_pour_modelisation() {
    const std::vector<PointMesure>& points = serie_.donnees();
    const Experience& experience = experience_de(grandeur());
    const QString titre = titre_->text().trimmed().isEmpty() ? windowTitle() : titre_->text();
    exporter_texte_modelisation_de(
        this, titre, points.empty(),
        texte_modelisation(titre.toStdString(), experience, points,
                           incertitudes_des_lectures(grandeur(), points)));
}

} // namespace melvorin
