// The kinetics window's practical kept for another day: the session file with the run's settings,
// its readings and its fit's time window (the laws fitted again on opening), and the readings
// handed to the modelling program with each one's u. Not during a run.
#include "experience/export_modelisation.h"
#include "experience/recuperation_serie.h"
#include "experience/seance_suivi.h"
#include "fichiers/approche_windows_1252.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/fichiers_fenetre.h"
#include "windows/recuperation_fenetre.h"
#include "windows/seance_fenetre.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>

namespace melvorin {

EtatRecupere FenetreSuiviTemporel::etat_seance(std::int64_t horodatage) const {
    return suivi_.etat_fichier(GenreFichier::seance, horodatage);
}

void FenetreSuiviTemporel::seance_enregistree(const QString& chemin) {
    message_ = QStringLiteral("Séance enregistrée dans %1.").arg(QDir::toNativeSeparators(chemin));
    maj_etat();
}

bool FenetreSuiviTemporel::est_de_cette_fenetre(const EtatRecupere& etat) const {
    return reglages_de_suivi(etat).has_value();
}

bool FenetreSuiviTemporel::reprendre_seance(const EtatRecupere& etat) {
    if (!suivi_.permet(ActionSuivi::modifier_points) || !reglages_de_suivi(etat) ||
        !accepter_remplacement(this, serie().donnees().size(), etat.points.size())) {
        return false;
    }
    arreter_tirages();
    suivi_.restaurer(etat, ouvertures_.noter(suivi_.etat_fichier(GenreFichier::seance, 0), etat));
    oublier_lectures_precedentes();
    montrer_run_restaure();
    return true;
}

void FenetreSuiviTemporel::montrer_run_restaure() {
    // The run's clock is on the wall clock now: resuming it brings it to the worker's.
    origine_.reset();
    donnees_changees();
    if (suivi_.lois()) {
        lancer_tirages();
    }
}

void FenetreSuiviTemporel::proposer_recuperation() {
    // One file name a quantity's experiment; the conductivity's says its calibre.
    for (const GrandeurSuivie choix :
         {GrandeurSuivie::conductivite_2, GrandeurSuivie::ph, GrandeurSuivie::tension}) {
        auto recuperation = std::make_unique<RecuperationFenetre>(experience_de(choix));
        const std::optional<EtatRecupere> etat = recuperation->proposer_etat(this);
        if (!etat) {
            continue;
        }
        suivi_.restaurer(*etat);
        origine_.reset();
        recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(grandeur()));
        donnees_changees();
        if (suivi_.lois()) {
            lancer_tirages();
        }
        return;
    }
}

// The modelling program reads Windows-1252: the title's characters that the page lacks are
// written as their nearest letters (CO₂ → CO2), and one that has none is named.
void FenetreSuiviTemporel::exporter_pour_modelisation() {
    const std::vector<PointMesure>& points = serie().donnees();
    const Experience& experience = experience_de(grandeur());
    // The comment line says the calibration the readings were read through, if any.
    const QString titre = titre_fichier();
    const QString commentaire =
        titre + (serie().etalonnage()
                     ? QStringLiteral(" — ") + texte(texte_etalonnage(*serie().etalonnage(), false))
                     : QString());
    const auto approche = approcher_windows_1252(commentaire.toStdString());
    if (const auto* sans = std::get_if<CaractereSansEquivalent>(&approche)) {
        afficher_erreur(QStringLiteral("Impossible d'exporter pour la modélisation :\nle caractère "
                                       "« %1 » du titre du suivi n'existe pas dans l'encodage "
                                       "Windows-1252 que lit le logiciel de modélisation. "
                                       "Remplacez-le dans le titre.")
                            .arg(QString::fromStdString(sans->caractere)));
        return;
    }
    exporter_texte_modelisation_de(
        this, titre, points.empty(),
        texte_modelisation(std::get<std::string>(approche), experience, points,
                           incertitudes_des_lectures(grandeur(), points, serie().etalonnage())));
}

} // namespace melvorin
