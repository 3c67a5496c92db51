// The measurement window's files beyond the export: the plot copied or saved as a picture, and
// exported points opened again. Reached from the plot's menu; the reading itself is pure
// (fichiers/lecture_csv), the writing goes through the same safe whole-file write as the export.
#include "experience/export_modelisation.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/lecture_csv.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/export_points.h"
#include "stockage/lecture_fichier_points.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_classe.h"
#include "windows/dialogue_fichier.h"
#include "windows/fenetre_mesures.h"
#include "windows/fichiers_fenetre.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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
        auto lecture = lire_fichier_points(chemin, libelles_.xlabel, libelles_.ylabel);
        std::variant<std::vector<PointMesure>, std::string> lue;
        if (auto* points = std::get_if<std::vector<PointMesure>>(&lecture)) {
            lue = std::move(*points);
        } else {
            lue = std::get<QString>(lecture).toStdString();
        }
        pratique_.comparer(chemin.toStdString(), QFileInfo(chemin).fileName().toStdString(),
                           std::move(lue));
    }
    maj_graphe();
    montrer_resultats_classe();
}

// While the window follows the class's folder, the dialog follows it too, and its box stops or
// starts the following.
void FenetreMesures::montrer_resultats_classe() {
    if (!pratique_.permet(ActionMesures::voir_la_classe) || dialogue_classe_) {
        return;
    }
    DialogueClasse dialogue(pratique_.tableau_classe(false), illisibles_classe(),
                            proprietaire_boites(),
                            [this] { return pratique_.tableau_classe(true); });
    dialogue.offrir_suivi(pratique_.suit_le_dossier(),
                          [this](bool suivre) { suivre_dossier_classe(suivre); });
    dialogue_classe_ = &dialogue;
    if (pratique_.suit_le_dossier()) {
        maj_dialogue_classe(); // the line of the folder followed
    }
    dialogue.exec();
    dialogue_classe_ = nullptr;
    pratique_.compter_fenetre(dialogue.fenetre_comptee());
}

// The following of the class's folder stops with them: otherwise they would come back.
void FenetreMesures::effacer_autres_series() {
    suivre_dossier_classe(false);
    pratique_.effacer_autres_series();
    maj_graphe();
}

void FenetreMesures::exporter_pour_modelisation() {
    const ActionEnCours action = occuper();
    const std::vector<PointMesure>& points = serie_.donnees();
    const auto u =
        incertitudes_des_points(experience_, points, serie_.reglages_incertitudes(), echelle());
    // The comment line says the calibration the points were read through, if any.
    std::string titre(experience_.titre_fenetre);
    if (serie_.etalonnage()) {
        titre += " — " + texte_etalonnage(*serie_.etalonnage(), false);
    }
    exporter_texte_modelisation_de(proprietaire_boites(), libelles_.titre_fenetre, points.empty(),
                                   texte_modelisation(titre, experience_, points, u));
}

void FenetreMesures::exporter_csv() {
    const ActionEnCours action = occuper();
    exporter_csv_de(this, experience_, serie_.donnees());
}

} // namespace melvorin
