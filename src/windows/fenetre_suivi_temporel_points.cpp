// The kinetics window's points beyond the readings: a point removed from the plot, the history,
// exported points opened again, and the plot full screen. None of them during a run, whose
// readings are added at the end of the table, the plot and the recovery file one at a time.
#include "analyse/textes_analyse.h"
#include "common/texte_nombre.h"
#include "stockage/lecture_fichier_points.h"
#include "trace/graphe_mesures.h"
#include "ui/boites_message.h"
#include "ui/modele_tableau.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/fichiers_fenetre.h"
#include "windows/recuperation_fenetre.h"

#include <QLabel>

#include <algorithm>

namespace melvorin {

void FenetreSuiviTemporel::donnees_changees() {
    ++generation_ajustement_;
    arreter_tirages();
    modele_tableau_->maj_tableau();
    sauvegarder_recuperation();
    montrer_reglages();
    montrer_ajustement();
    maj_graphe();
    maj_etat();
}

void FenetreSuiviTemporel::supprimer_point(std::size_t indice) {
    if (!suivi_.permet(ActionSuivi::modifier_points) || indice >= serie().donnees().size()) {
        return;
    }
    const QString point = texte(texte_point(serie().donnees()[indice]));
    if (!demander_confirmation(this, QStringLiteral("Supprimer le point %1 ?").arg(point))) {
        return;
    }
    suivi_.supprimer(indice);
    donnees_changees();
}

void FenetreSuiviTemporel::restaurer_autour(const EtatRecupere& autour) {
    arreter_tirages();
    suivi_.restaurer_autour_des_points(autour);
    montrer_run_restaure();
}

namespace {

// Two readings at one time: a run has one reading an instant, and a law fitted on both would
// count that instant twice. The first such time, or nothing.
std::optional<double> temps_en_double(const std::vector<PointMesure>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].abscisse == points[i - 1].abscisse) {
            return points[i].abscisse;
        }
    }
    return std::nullopt;
}

} // namespace

void FenetreSuiviTemporel::ouvrir_points() {
    if (!suivi_.permet(ActionSuivi::modifier_points)) {
        return;
    }
    const QStringList choisis = choisir_fichiers_csv(this, QStringLiteral("Ouvrir des points"),
                                                     QStringLiteral("dialogue_ouverture"), false);
    if (choisis.isEmpty()) {
        return;
    }
    // The header says the quantity: the window's own first, so that a conductivity keeps its
    // calibre, then the others.
    std::vector<GrandeurSuivie> candidates{grandeur()};
    for (const GrandeurSuivie autre : grandeurs_suivies) {
        if (autre != grandeur()) {
            candidates.push_back(autre);
        }
    }
    std::optional<QString> premier_echec;
    for (const GrandeurSuivie candidate : candidates) {
        const Experience& experience = experience_de(candidate);
        auto lecture = lire_fichier_points(choisis.constFirst(), texte(experience.xlabel),
                                           texte(experience.ylabel));
        if (const auto* echec = std::get_if<QString>(&lecture)) {
            premier_echec = premier_echec.value_or(*echec);
            continue;
        }
        auto& points = std::get<std::vector<PointMesure>>(lecture);
        std::stable_sort(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return a.abscisse < b.abscisse; });
        if (const std::optional<double> double_t = temps_en_double(points)) {
            afficher_erreur(QStringLiteral("Impossible d'ouvrir les points :\ndeux mesures ont le "
                                           "même temps, t = %1 s ; un suivi n'a qu'une mesure à "
                                           "chaque instant. Gardez-en une dans le fichier.")
                                .arg(texte(avec_virgules_decimales(texte_temps(*double_t)))));
            return;
        }
        if (!accepter_remplacement(this, serie().donnees().size(), points.size())) {
            return;
        }
        arreter_tirages();
        suivi_.remplacer_points(candidate, std::move(points));
        origine_.reset(); // a file's points are not a run to resume
        valeur_->setText(QStringLiteral("—"));
        recuperation_ = std::make_unique<RecuperationFenetre>(experience_de(candidate));
        donnees_changees();
        return;
    }
    afficher_erreur(QStringLiteral("Impossible d'ouvrir les points :\n") + *premier_echec);
}

} // namespace melvorin
