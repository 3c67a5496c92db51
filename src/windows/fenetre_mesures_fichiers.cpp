// The measurement window's files beyond the export: the plot copied or saved as a picture, and
// exported points opened again. Reached from the plot's menu; the reading itself is pure
// (fichiers/lecture_csv), the writing goes through the same safe whole-file write as the export.
#include "common/echelles.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/lecture_csv.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/export_points.h"
#include "stockage/lecture_fichier_points.h"
#include "ui/boites_message.h"
#include "windows/dialogue_classe.h"
#include "windows/dialogue_fichier.h"
#include "windows/fenetre_mesures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <algorithm>

namespace melvorin {
namespace {

// A PNG for a report printed or shown large: at least this wide.
constexpr int largeur_min_png_px = 1600;
// The clipboard's copy: twice the screen's resolution, sharp when pasted into a document.
constexpr double facteur_presse_papiers = 2.0;

struct FormatImage {
    const char* filtre;
    const char* extension;
};
constexpr FormatImage formats_image[] = {
    {"Image PNG (*.png)", "png"},
    {"Image vectorielle SVG (*.svg)", "svg"},
    {"Document PDF (*.pdf)", "pdf"},
};

// The CSV files chosen in an open dialog that starts in the folder last used, which then notes
// theirs; empty when the dialog is cancelled.
QStringList choisir_fichiers_csv(QWidget* parent, const QString& titre, const QString& nom_objet,
                                 QFileDialog::FileMode mode) {
    QFileDialog dialogue(parent, titre);
    dialogue.setObjectName(nom_objet);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(mode);
    dialogue.setNameFilter(QStringLiteral("Fichiers CSV (*.csv)"));
    partir_du_dossier_recent(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return {};
    }
    retenir_dossier(dialogue.selectedFiles().constFirst());
    return dialogue.selectedFiles();
}

} // namespace

void FenetreMesures::copier_graphique() {
    QGuiApplication::clipboard()->setImage(graphe_->image(facteur_presse_papiers));
}

void FenetreMesures::enregistrer_graphique() {
    ActionEnCours action(action_en_cours_);
    QStringList filtres;
    for (const FormatImage& format : formats_image) {
        filtres.append(QString::fromUtf8(format.filtre));
    }
    QFileDialog dialogue(proprietaire_boites(), QStringLiteral("Enregistrer le graphique"));
    dialogue.setObjectName(QStringLiteral("dialogue_graphique"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters(filtres);
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    partir_du_dossier_recent(dialogue);
    // A name that says what the plot is: "Dosage pHmétrique.png".
    dialogue.selectFile(libelles_.titre_fenetre + QStringLiteral(".png"));
    connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
            [&dialogue, filtres](const QString& filtre) {
                dialogue.setDefaultSuffix(
                    QString::fromLatin1(formats_image[filtres.indexOf(filtre)].extension));
            });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return;
    }
    QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);
    QString extension = QFileInfo(chemin).suffix().toLower();
    if (extension != QStringLiteral("png") && extension != QStringLiteral("svg") &&
        extension != QStringLiteral("pdf")) {
        // A name of the user's own with another ending: the format chosen in the dialog.
        const qsizetype choix =
            std::max<qsizetype>(0, filtres.indexOf(dialogue.selectedNameFilter()));
        extension = QString::fromLatin1(formats_image[choix].extension);
        chemin += QLatin1Char('.') + extension;
    }
    const QByteArray octets =
        extension == QStringLiteral("svg")   ? graphe_->en_svg(libelles_.titre_fenetre)
        : extension == QStringLiteral("pdf") ? graphe_->en_pdf(libelles_.titre_fenetre)
                                             : graphe_->en_png(largeur_min_png_px);
    std::optional<QString> echec;
    if (octets.isEmpty()) {
        echec = QStringLiteral("le graphique n'a pas pu être dessiné au format %1.")
                    .arg(extension.toUpper());
    } else {
        echec = ecrire_fichier_entier(chemin, octets);
    }
    if (echec) {
        afficher_erreur(QStringLiteral("Impossible d'enregistrer le graphique :\n") + *echec);
    }
}

void FenetreMesures::ouvrir_points() {
    ActionEnCours action(action_en_cours_);
    const QStringList choisis =
        choisir_fichiers_csv(proprietaire_boites(), QStringLiteral("Ouvrir des points"),
                             QStringLiteral("dialogue_ouverture"), QFileDialog::ExistingFile);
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
    if (!serie_.donnees().empty() &&
        !demander_confirmation(proprietaire_boites(),
                               QStringLiteral("Remplacer les %1 points de la fenêtre par "
                                              "les %2 points du fichier ?")
                                   .arg(serie_.donnees().size())
                                   .arg(points.size()))) {
        return;
    }
    // The file holds no calibre: only a value at the top of the window's largest scale is surely
    // a saturated reading (20 mS/cm); on the pH scale, pH 14 and pH 0 are out of it.
    std::vector<PointMesure> saturees;
    for (const PointMesure& point : points) {
        if (experience_.with_calibre() ? mesure_saturee(point.ordonnee, pleine_echelle_calibre_20)
                                       : ph_hors_echelle(point.ordonnee)) {
            saturees.push_back(point);
        }
    }
    serie_.remplacer(std::move(points), saturees);
    donnees_changees();
}

void FenetreMesures::comparer_fichiers() {
    ActionEnCours action(action_en_cours_);
    const QStringList choisis = choisir_fichiers_csv(
        proprietaire_boites(), QStringLiteral("Comparer avec d'autres fichiers"),
        QStringLiteral("dialogue_comparaison"), QFileDialog::ExistingFiles);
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
    // A window without points is the teacher's, gathering the pairs' files: not one of them.
    const bool fenetre_comptee = !serie_.donnees().empty();
    QStringList illisibles;
    for (const FichierIllisible& fichier : fichiers_illisibles_) {
        illisibles.append(fichier.nom + QStringLiteral(" : ") + fichier.raison);
    }
    DialogueClasse dialogue(
        tableau_classe(experience_, fenetre, autres, serie_.volume_initial(), fenetre_comptee),
        illisibles, proprietaire_boites());
    dialogue.exec();
}

void FenetreMesures::effacer_autres_series() {
    autres_series_.clear();
    fichiers_illisibles_.clear();
    maj_graphe();
}

void FenetreMesures::exporter_csv() {
    ActionEnCours action(action_en_cours_);
    if (serie_.donnees().empty()) {
        QMessageBox::information(this, QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à exporter."));
        return;
    }
    QFileDialog dialogue(this, QStringLiteral("Enregistrer les données"));
    dialogue.setObjectName(QStringLiteral("dialogue_enregistrement"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("Fichiers CSV (*.csv)"));
    dialogue.setDefaultSuffix(QStringLiteral("csv"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return;
    }
    const QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);

    if (const std::optional<QString> echec =
            exporter_points(chemin, experience_.xlabel, experience_.ylabel, serie_.donnees(),
                            encodage_fichiers())) {
        afficher_erreur(QStringLiteral("Impossible d'écrire le fichier :\n") + *echec);
        return;
    }
    QMessageBox::information(this, QStringLiteral("Succès"), QStringLiteral("Fichier exporté."));
}

} // namespace melvorin
