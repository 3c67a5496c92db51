// The measurement window's report: what the window shows (its points, its plot and the results it
// computed) on A4 pages, saved as a PDF file through the safe whole-file write or printed through
// the system's print dialog. The content and the layout are pure (experience/compte_rendu.h,
// mise_en_page_compte_rendu.h); this file asks where, and paints.
#include "stockage/ecriture_fichier.h"
#include "ui/boites_message.h"
#include "windows/dialogue_fichier.h"
#include "windows/fenetre_mesures.h"
#include "windows/peinture_compte_rendu.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace melvorin {
namespace {

MomentCompteRendu maintenant() {
    const QDateTime moment = QDateTime::currentDateTime();
    return {moment.date().day(), moment.date().month(), moment.date().year(), moment.time().hour(),
            moment.time().minute()};
}

} // namespace

ContenuCompteRendu FenetreMesures::compte_rendu(MomentCompteRendu moment) const {
    return contenu_compte_rendu(experience_, serie_, moment);
}

void FenetreMesures::enregistrer_compte_rendu() {
    ActionEnCours action(action_en_cours_);
    if (serie_.donnees().empty()) {
        QMessageBox::information(proprietaire_boites(), QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée pour le compte rendu."));
        return;
    }
    QFileDialog dialogue(proprietaire_boites(), QStringLiteral("Enregistrer le compte rendu"));
    dialogue.setObjectName(QStringLiteral("dialogue_compte_rendu"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("Document PDF (*.pdf)"));
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    partir_du_dossier_recent(dialogue);
    dialogue.selectFile(QStringLiteral("Compte rendu - ") + libelles_.titre_fenetre +
                        QStringLiteral(".pdf"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return;
    }
    QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);
    if (QFileInfo(chemin).suffix().toLower() != QStringLiteral("pdf")) {
        chemin += QStringLiteral(".pdf");
    }
    const QByteArray octets = compte_rendu_pdf(compte_rendu(maintenant()), *graphe_);
    const std::optional<QString> echec =
        octets.isEmpty() ? std::optional(QStringLiteral("le document n'a pas pu être dessiné."))
                         : ecrire_fichier_entier(chemin, octets);
    if (echec) {
        afficher_erreur(QStringLiteral("Impossible d'enregistrer le compte rendu :\n") + *echec);
    }
}

void FenetreMesures::imprimer() {
    ActionEnCours action(action_en_cours_);
    if (serie_.donnees().empty()) {
        QMessageBox::information(proprietaire_boites(), QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à imprimer."));
        return;
    }
    QPrinter imprimante(QPrinter::HighResolution);
    preparer_page_compte_rendu(imprimante);
    imprimante.setDocName(QStringLiteral("Compte rendu - ") + libelles_.titre_fenetre);
    imprimante.setCreator(QStringLiteral("Melvorin"));
    QPrintDialog dialogue(&imprimante, proprietaire_boites());
    dialogue.setObjectName(QStringLiteral("dialogue_impression"));
    dialogue.setWindowTitle(QStringLiteral("Imprimer le compte rendu"));
    if (dialogue.exec() != QDialog::Accepted) {
        return;
    }
    if (!peindre_compte_rendu(imprimante, compte_rendu(maintenant()), *graphe_)) {
        afficher_erreur(QStringLiteral("Impossible d'imprimer le compte rendu : l'imprimante a "
                                       "refusé le document."));
    }
}

} // namespace melvorin
