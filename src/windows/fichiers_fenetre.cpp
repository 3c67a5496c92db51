/*
 * Takes a window's points, plot or report to a file, the clipboard or a printer, and asks which
 * CSV files to read. An export of points or of a report first stops when there are no points, then
 * shows its dialog, and only an accepted dialog leads to any output; a cancelled one ends without
 * a message. The save and open dialogs share one piece of state, the folder last used: it is noted
 * once a path is chosen, whether or not the write then succeeds. Failures come back as optional
 * texts, empty on success, and are shown in a box here.
 */
#include "windows/fichiers_fenetre.h"

#include "fichiers/encodage_texte.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/export_points.h"
#include "trace/graphe_mesures.h"
#include "trace/peinture_compte_rendu.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_fichier.h"

#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace melvorin {
namespace {

// A PNG for a report printed or shown large: at least this wide.
constexpr int largeur_min_png_px = 1600;
// The clipboard's copy: twice the screen's resolution, sharp when pasted into a document.
constexpr double facteur_presse_papiers = 2.0;

// One row ties the text shown in the dialog to the ending of the file; the ending is lower case
// without a dot, because it is compared with a lowered suffix.
struct FormatImage {
    const char* filtre;
    const char* extension;
};
// The order matters: the dialog's filters are built in this order, so a filter's index there is
// also its row here. PNG stays first because it is the initial suffix and the fallback row. A
// further format also needs its ending in the test and in the choice of bytes in
// enregistrer_graphique_de, where an ending that is neither svg nor pdf is drawn as PNG.
constexpr FormatImage formats_image[] = {
    {"Image PNG (*.png)", "png"},
    {"Image vectorielle SVG (*.svg)", "svg"},
    {"Document PDF (*.pdf)", "pdf"},
};

} // namespace

void copier_graphique_de(GrapheMesures* graphe) {
    QGuiApplication::clipboard()->setImage(graphe->image(facteur_presse_papiers));
}

// The ending of the chosen name decides the format, ahead of the filter: "courbe.svg" is written
// as SVG even with the PNG filter selected. Success shows no message, unlike the CSV and text
// exports.
void enregistrer_graphique_de(QWidget* proprietaire, GrapheMesures* graphe, const QString& titre) {
    QStringList filtres;
    for (const FormatImage& format : formats_image) {
        filtres.append(QString::fromUtf8(format.filtre));
    }
    QFileDialog dialogue(proprietaire, QStringLiteral("Enregistrer le graphique"));
    dialogue.setObjectName(QStringLiteral("dialogue_graphique"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters(filtres);
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    // The folder comes before the name, since the name proposed has no path of its own.
    partir_du_dossier_recent(dialogue);
    // A name that says what the plot is: "Dosage pHmétrique.png".
    dialogue.selectFile(titre + QStringLiteral(".png"));
    // The default suffix has to follow the filter, otherwise a name typed without an ending under
    // the PDF filter would become .png and be drawn as PNG. The lambda holds its own copy of the
    // filter list and refers to the dialog, which is also the connection's context, so it cannot
    // run after the dialog is gone.
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                     [&dialogue, filtres](const QString& filtre) {
                         dialogue.setDefaultSuffix(
                             QString::fromLatin1(formats_image[filtres.indexOf(filtre)].extension));
                     });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return;
    }
    QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);
    // Lowered so that "courbe.PDF" counts as a PDF; only the text after the last dot is looked at.
    QString extension = QFileInfo(chemin).suffix().toLower();
    if (extension != QStringLiteral("png") && extension != QStringLiteral("svg") &&
        extension != QStringLiteral("pdf")) {
        // A name of the user's own with another ending: the format chosen in the dialog.
        const qsizetype choix =
            std::max<qsizetype>(0, filtres.indexOf(dialogue.selectedNameFilter()));
        // The ending is added, not substituted, so dots in a name survive: "essai.v2" has the
        // suffix "v2", and with the SVG filter becomes "essai.v2.svg". An unknown filter gives
        // index -1, raised to 0, hence PNG.
        extension = QString::fromLatin1(formats_image[choix].extension);
        chemin += QLatin1Char('.') + extension;
    }
    // All the bytes are made in memory before the disk is touched. SVG and PDF take the title, PNG
    // a minimum width.
    const QByteArray octets = extension == QStringLiteral("svg") ? graphe->en_svg(titre)
                              : extension == QStringLiteral("pdf")
                                  ? graphe->en_pdf(titre)
                                  : graphe->en_png(largeur_min_png_px);
    std::optional<QString> echec;
    // An empty result means that the drawing failed; nothing is written then, so a file already at
    // that path keeps its content.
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

void exporter_csv_de(QWidget* parent, const Experience& experience,
                     const std::vector<PointMesure>& donnees, const QString& nom_propose) {
    if (donnees.empty()) {
        QMessageBox::information(parent, QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à exporter."));
        return;
    }
    QFileDialog dialogue(parent, QStringLiteral("Enregistrer les données"));
    dialogue.setObjectName(QStringLiteral("dialogue_enregistrement"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("Fichiers CSV (*.csv)"));
    dialogue.setDefaultSuffix(QStringLiteral("csv"));
    // Without a proposed name the starting folder is left alone too, but the folder finally chosen
    // is still noted below.
    if (!nom_propose.isEmpty()) {
        partir_du_dossier_recent(dialogue);
        dialogue.selectFile(nom_propose + QStringLiteral(".csv"));
    }
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return;
    }
    const QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);

    // The encoding is asked for at each export, and the column titles come from the experiment.
    if (const std::optional<QString> echec = exporter_points(
            chemin, experience.xlabel, experience.ylabel, donnees, encodage_fichiers())) {
        afficher_erreur(QStringLiteral("Impossible d'écrire le fichier :\n") + *echec);
        return;
    }
    QMessageBox::information(parent, QStringLiteral("Succès"), QStringLiteral("Fichier exporté."));
}

// Only chooses and notes the folder; writing is left to the caller, which must test for an empty
// path before going on.
QString choisir_chemin_enregistrement(QWidget* parent, const QString& titre,
                                      const QString& nom_objet, const QString& filtre,
                                      const QString& suffixe, const QString& nom_propose) {
    QFileDialog dialogue(parent, titre);
    dialogue.setObjectName(nom_objet);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(filtre);
    dialogue.setDefaultSuffix(suffixe);
    partir_du_dossier_recent(dialogue);
    dialogue.selectFile(nom_propose);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);
    return chemin;
}

void ecrire_texte_exporte(QWidget* parent, const QString& chemin, const std::string& texte_utf8,
                          const std::string& encodage) {
    // Encoding comes before any write, so a character that the encoding lacks leaves an existing
    // file untouched. Both kinds of failure end as one optional text, shown by the same box.
    const auto octets = encoder_texte(texte_utf8, encodage);
    const std::optional<QString> echec =
        std::holds_alternative<EchecEncodage>(octets)
            ? std::optional(texte(std::get<EchecEncodage>(octets).description))
            : ecrire_fichier_entier(chemin,
                                    QByteArray::fromStdString(std::get<std::string>(octets)));
    if (echec) {
        afficher_erreur(QStringLiteral("Impossible d'écrire le fichier :\n") + *echec);
        return;
    }
    QMessageBox::information(parent, QStringLiteral("Succès"), QStringLiteral("Fichier exporté."));
}

void exporter_texte_modelisation_de(QWidget* parent, const QString& titre, bool sans_points,
                                    const std::string& texte_utf8) {
    if (sans_points) {
        QMessageBox::information(parent, QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à exporter."));
        return;
    }
    const QString chemin = choisir_chemin_enregistrement(
        parent, QStringLiteral("Exporter pour la modélisation"),
        QStringLiteral("dialogue_modelisation"),
        QStringLiteral("Texte pour la modélisation (*.txt)"), QStringLiteral("txt"),
        titre + QStringLiteral(" - modélisation.txt"));
    // The encoding is fixed here, not taken from encodage_fichiers() as for the CSV.
    if (!chemin.isEmpty()) {
        ecrire_texte_exporte(parent, chemin, texte_utf8, "WINDOWS-1252");
    }
}

QStringList choisir_fichiers_csv(QWidget* parent, const QString& titre, const QString& nom_objet,
                                 bool plusieurs) {
    QFileDialog dialogue(parent, titre);
    dialogue.setObjectName(nom_objet);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    // Both modes accept only files that exist; even a single choice comes back as a list, of one
    // path.
    dialogue.setFileMode(plusieurs ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialogue.setNameFilter(QStringLiteral("Fichiers CSV (*.csv)"));
    partir_du_dossier_recent(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return {};
    }
    retenir_dossier(dialogue.selectedFiles().constFirst());
    return dialogue.selectedFiles();
}

MomentCompteRendu maintenant() {
    // The clock is read once, so that the date and the time belong to the same instant: two reads
    // around midnight could pair one day's date with the next day's hour.
    const QDateTime moment = QDateTime::currentDateTime();
    return {moment.date().day(), moment.date().month(), moment.date().year(), moment.time().hour(),
            moment.time().minute()};
}

// `contenu` is called only after a path is chosen, so a cancelled dialog builds no report.
void enregistrer_compte_rendu_de(QWidget* proprietaire, const QString& titre, bool sans_points,
                                 const std::function<ContenuCompteRendu()>& contenu,
                                 GrapheMesures& graphe) {
    if (sans_points) {
        QMessageBox::information(proprietaire, QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée pour le compte rendu."));
        return;
    }
    QString chemin = choisir_chemin_enregistrement(
        proprietaire, QStringLiteral("Enregistrer le compte rendu"),
        QStringLiteral("dialogue_compte_rendu"), QStringLiteral("Document PDF (*.pdf)"),
        QStringLiteral("pdf"), QStringLiteral("Compte rendu - ") + titre + QStringLiteral(".pdf"));
    if (chemin.isEmpty()) {
        return;
    }
    // "rapport.txt" becomes "rapport.txt.pdf", while "rapport.PDF" is kept as it is.
    if (QFileInfo(chemin).suffix().toLower() != QStringLiteral("pdf")) {
        chemin += QStringLiteral(".pdf");
    }
    // As for the plot, empty bytes stand for a failed drawing and stop the write.
    const QByteArray octets = compte_rendu_pdf(contenu(), graphe);
    const std::optional<QString> echec =
        octets.isEmpty() ? std::optional(QStringLiteral("le document n'a pas pu être dessiné."))
                         : ecrire_fichier_entier(chemin, octets);
    if (echec) {
        afficher_erreur(QStringLiteral("Impossible d'enregistrer le compte rendu :\n") + *echec);
    }
}

void imprimer_compte_rendu_de(QWidget* proprietaire, const QString& titre, bool sans_points,
                              const std::function<ContenuCompteRendu()>& contenu,
                              GrapheMesures& graphe) {
    if (sans_points) {
        QMessageBox::information(proprietaire, QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à imprimer."));
        return;
    }
    // Declared before the dialog, which keeps a pointer to it and must be destroyed first. The
    // page is prepared before the dialog opens, so what the user then changes there is applied on
    // top and not overwritten.
    QPrinter imprimante(QPrinter::HighResolution);
    preparer_page_compte_rendu(imprimante);
    imprimante.setDocName(QStringLiteral("Compte rendu - ") + titre);
    imprimante.setCreator(QStringLiteral("Melvorin"));
    QPrintDialog dialogue(&imprimante, proprietaire);
    dialogue.setObjectName(QStringLiteral("dialogue_impression"));
    dialogue.setWindowTitle(QStringLiteral("Imprimer le compte rendu"));
    if (dialogue.exec() != QDialog::Accepted) {
        return;
    }
    // The content is built after the dialog is accepted, and painted straight on the printer with
    // no file in between.
    if (!peindre_compte_rendu(imprimante, contenu(), graphe)) {
        afficher_erreur(QStringLiteral("Impossible d'imprimer le compte rendu : l'imprimante a "
                                       "refusé le document."));
    }
}

bool accepter_remplacement(QWidget* parent, std::size_t points_fenetre,
                           std::size_t points_fichier) {
    // An empty window answers true at once, without a box; otherwise the user's answer is
    // returned, and the caller must change nothing on false.
    return points_fenetre == 0 ||
           demander_confirmation(parent, QStringLiteral("Remplacer les %1 points de la fenêtre par "
                                                        "les %2 points du fichier ?")
                                             .arg(points_fenetre)
                                             .arg(points_fichier));
}

} // namespace melvorin
