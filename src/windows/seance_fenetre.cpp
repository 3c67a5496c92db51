#include "windows/seance_fenetre.h"

#include "experience/seance_mesures.h"
#include "stockage/fichier_seance.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_fichier.h"
#include "windows/fichiers_fenetre.h"
#include "windows/sortes_pratiques.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

namespace melvorin {
namespace {

const QString filtre_seance = QStringLiteral("Séance Melvorin (*.melvorin)");

} // namespace

std::optional<QString> enregistrer_seance_de(QWidget* parent, const QString& titre,
                                             const EtatRecupere& etat) {
    const QString chemin = choisir_chemin_enregistrement(
        parent, QStringLiteral("Enregistrer la séance"), QStringLiteral("dialogue_seance"),
        filtre_seance, QString::fromLatin1(extension_seance),
        titre + QStringLiteral(".") + QString::fromLatin1(extension_seance));
    if (chemin.isEmpty()) {
        return std::nullopt;
    }
    if (const std::optional<QString> echec = ecrire_fichier_seance(chemin, etat)) {
        afficher_erreur(QStringLiteral("La séance n'a pas été enregistrée :\n%1\nUn fichier %2 "
                                       "déjà présent est resté tel qu'il était.")
                            .arg(*echec, QDir::toNativeSeparators(chemin)));
        return std::nullopt;
    }
    return chemin;
}

std::optional<EtatRecupere> choisir_seance(QWidget* parent) {
    QFileDialog dialogue(parent, QStringLiteral("Ouvrir une séance"));
    dialogue.setObjectName(QStringLiteral("dialogue_ouverture_seance"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilter(filtre_seance);
    partir_du_dossier_recent(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chemin = dialogue.selectedFiles().constFirst();
    retenir_dossier(chemin);
    auto lu = lire_fichier_seance(chemin);
    if (const auto* echec = std::get_if<QString>(&lu)) {
        afficher_erreur(QStringLiteral("Impossible d'ouvrir la séance :\n") + *echec);
        return std::nullopt;
    }
    return std::get<EtatRecupere>(std::move(lu));
}

QString texte_experience_inconnue(const EtatRecupere& etat) {
    return QStringLiteral("Impossible d'ouvrir la séance :\nelle vient d'une expérience que cette "
                          "version de Melvorin ne connaît pas (« %1 »).")
        .arg(QString::fromStdString(etat.experience));
}

bool proposer_autre_fenetre(QWidget* parent, const ContexteFenetre& contexte,
                            const EtatRecupere& etat) {
    const std::optional<PratiqueTrouvee> sienne = trouver_pratique(etat.experience);
    if (!sienne) {
        afficher_erreur(texte_experience_inconnue(etat));
        return false;
    }
    const QString fenetre = texte(sienne->experience->titre_fenetre);
    if (!contexte.ouvrir_seance) {
        afficher_erreur(QStringLiteral("Cette séance est celle de la fenêtre « %1 » : ouvrez-la "
                                       "depuis cette fenêtre-là.")
                            .arg(fenetre));
        return false;
    }
    return demander_confirmation(parent, QStringLiteral("Cette séance est celle de la fenêtre "
                                                        "« %1 ». Fermer cette fenêtre-ci et "
                                                        "ouvrir la séance dans la sienne ?")
                                             .arg(fenetre));
}

void passer_a_sa_fenetre(QWidget* fenetre, const ContexteFenetre& contexte, EtatRecupere etat) {
    if (fenetre->close()) {
        QTimer::singleShot(
            0, contexte.fenetre_principale,
            [ouvrir = contexte.ouvrir_seance, etat = std::move(etat)] { ouvrir(etat); });
    }
}

} // namespace melvorin
