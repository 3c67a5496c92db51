// The measurement window's files beyond the export: the plot copied or saved as a picture, and
// exported points opened again. Reached from the plot's menu; the reading itself is pure
// (fichiers/lecture_csv), the writing goes through the same safe whole-file write as the export.
#include "common/echelles.h"
#include "experience/export_modelisation.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/lecture_csv.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/export_points.h"
#include "stockage/lecture_fichier_points.h"
#include "ui/boites_message.h"
#include "windows/dialogue_classe.h"
#include "windows/dialogue_fichier.h"
#include "windows/fenetre_mesures.h"
#include "windows/fichiers_fenetre.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace melvorin {
void FenetreMesures::ouvrir_points() {
    const ActionEnCours action = occuper();
    const QStringList choisis =
        choisir_fichiers_csv(proprietaire_boites(), QStringLiteral("Ouvrir des points"),
                             QStringLiteral("dialogue_ouverture"), false);
    if (choisis.isEmpty()) {
        return;
    }
    const QString chemin = choisis.constFirst();
    auto lecture = lire_fichier_points(chemin, libelles_.xlabel, libelles_.ylabel);
    if (const auto* echec = std::get_if<QString>(&lecture)) {
        afficher_erreur(QStringLiteral("Impossible d'ouvrir les points :\n") + *echec);
        return;
    }
    auto& points = std::get<std::vector<PointMesure>>(lecture);
    if (!accepter_remplacement(proprietaire_boites(), serie_.donnees().size(), points.size())) {
        return;
    }
    // The file holds no calibre: only a value at the top of the window's largest scale is surely
    // a saturated reading (20 mS/cm); on the pH scale, pH 14 and pH 0 are out of it.
    std::vector<PointMesure> saturees =
        points_hors_echelle(experience_.echelle(Calibre::calibre_20), points);
    serie_.remplacer(std::move(points), saturees);
    donnees_changees();
}

void FenetreMesures::comparer_fichiers() {
    const ActionEnCours action = occuper();
    const QStringList choisis = choisir_fichiers_csv(
        proprietaire_boites(), QStringLiteral("Comparer avec d'autres fichiers"),
        QStringLiteral("dialogue_comparaison"), true);
    if (!choisis.isEmpty()) {
        comparer_avec(choisis);
    }
}

// Each file read as "Ouvrir des points…" reads one, under this window's header: a file of another
// window, or one the reader refuses, is listed with the reason and the others still load. Files
// arrive as pairs finish, so the new ones join those already shown; a file chosen again (the same
// path) is read again and keeps its place.
void FenetreMesures::comparer_avec(const QStringList& chemins) {
    for (const QString& choisi : chemins) {
        const QString chemin = QFileInfo(choisi).absoluteFilePath();
        const QString nom = QFileInfo(chemin).fileName();
        std::erase_if(fichiers_illisibles_,
                      [&](const FichierIllisible& fichier) { return fichier.chemin == chemin; });
        const auto deja = std::find_if(autres_series_.begin(), autres_series_.end(),
                                       [&](const SerieComparee& s) { return s.chemin == chemin; });
        auto lecture = lire_fichier_points(chemin, libelles_.xlabel, libelles_.ylabel);
        if (auto* points = std::get_if<std::vector<PointMesure>>(&lecture)) {
            if (deja != autres_series_.end()) {
                deja->points = std::move(*points);
            } else {
                autres_series_.push_back({chemin, nom, std::move(*points)});
            }
        } else {
            if (deja != autres_series_.end()) {
                autres_series_.erase(deja);
            }
            fichiers_illisibles_.push_back({chemin, nom, std::get<QString>(lecture)});
        }
    }
    maj_graphe();
    montrer_resultats_classe();
}

void FenetreMesures::montrer_resultats_classe() {
    if (autres_series_.empty() && fichiers_illisibles_.empty()) {
        return;
    }
    std::vector<SerieNommee> autres;
    for (const SerieComparee& serie : autres_series_) {
        autres.push_back({serie.nom.toStdString(), serie.points});
    }
    const SerieNommee fenetre{"Cette fenêtre", serie_.donnees(), serie_.lectures_saturees()};
    // A window without points is the teacher's, gathering the pairs' files: not one of them,
    // unless the teacher chose otherwise.
    const bool fenetre_comptee = fenetre_comptee_.value_or(!serie_.donnees().empty());
    QStringList illisibles;
    for (const FichierIllisible& fichier : fichiers_illisibles_) {
        illisibles.append(fichier.nom + QStringLiteral(" : ") + fichier.raison);
    }
    // Each result's u for the exported table: V_E's by the window's method, with at most 2,000
    // draws a file so that twelve files take a moment, not a minute.
    constexpr std::size_t tirages_max_par_fichier = 2000;
    const IncertitudesTypeB type_b = incertitudes_type_b(serie_.reglages_incertitudes(), echelle());
    const IncertitudesClasse incertitudes{
        {type_b.u_lecture_absolue, type_b.u_lecture_relative, type_b.u_volume},
        std::min(serie_.reglages_incertitudes().tirages, tirages_max_par_fichier)};
    const auto avec_non_lus = [this](TableauClasse tableau) {
        for (const FichierIllisible& fichier : fichiers_illisibles_) {
            tableau.non_lus.emplace_back(fichier.nom.toStdString(), fichier.raison.toStdString());
        }
        return tableau;
    };
    DialogueClasse dialogue(avec_non_lus(tableau_classe(experience_, fenetre, autres,
                                                        serie_.volume_initial(), fenetre_comptee)),
                            illisibles, proprietaire_boites(), [&] {
                                return avec_non_lus(tableau_classe(experience_, fenetre, autres,
                                                                   serie_.volume_initial(),
                                                                   fenetre_comptee, incertitudes));
                            });
    dialogue.exec();
    if (dialogue.fenetre_comptee() != fenetre_comptee) {
        fenetre_comptee_ = dialogue.fenetre_comptee();
    }
}

void FenetreMesures::effacer_autres_series() {
    autres_series_.clear();
    fichiers_illisibles_.clear();
    maj_graphe();
}

void FenetreMesures::exporter_pour_modelisation() {
    const ActionEnCours action = occuper();
    const std::vector<PointMesure>& points = serie_.donnees();
    const auto u =
        incertitudes_des_points(experience_, points, serie_.reglages_incertitudes(), echelle());
    exporter_texte_modelisation_de(
        proprietaire_boites(), libelles_.titre_fenetre, points.empty(),
        texte_modelisation(experience_.titre_fenetre, experience_, points, u));
}

void FenetreMesures::exporter_csv() {
    const ActionEnCours action = occuper();
    exporter_csv_de(this, experience_, serie_.donnees());
}

} // namespace melvorin
