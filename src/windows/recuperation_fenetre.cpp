#include "windows/recuperation_fenetre.h"

#include "experience/recuperation_serie.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace melvorin {
namespace {

// Silent for the student: the previous file is still whole, and the export says what is wrong
// with the disk.
void signaler(const std::optional<QString>& echec) {
    if (echec) {
        qWarning("Fichier de récupération non écrit : %s", qPrintable(*echec));
    }
}

} // namespace

RecuperationFenetre::RecuperationFenetre(const Experience& experience)
    : experience_(experience)
    , fichier_(texte(experience.identifiant)) {}

RecuperationFenetre::~RecuperationFenetre() {
    fichier_.supprimer();
}

void RecuperationFenetre::sauvegarder(const SerieMesures& serie, std::optional<PointAjoute> ajout) {
    // A point added to a file that holds the rest is appended: a few dozen bytes, however many
    // points came before. Any other change writes the whole file again.
    const std::int64_t maintenant = QDateTime::currentSecsSinceEpoch();
    signaler(ajout && fichier_.peut_ajouter(serie.donnees().size() - 1)
                 ? fichier_.ajouter(ajout->point, ajout->saturee, maintenant, ajout->non_stabilisee)
                 : fichier_.ecrire(etat_de_serie(experience_, serie, maintenant)));
}

void RecuperationFenetre::ecrire(const EtatRecupere& etat) {
    signaler(fichier_.ecrire(etat));
}

void RecuperationFenetre::ajouter(PointMesure point, bool saturee) {
    signaler(fichier_.ajouter(point, saturee, QDateTime::currentSecsSinceEpoch()));
}

bool RecuperationFenetre::proposer(QWidget* proprietaire, SerieMesures& serie) {
    const std::optional<EtatRecupere> etat = proposer_etat(proprietaire);
    if (etat) {
        restaurer_serie(serie, *etat);
    }
    return etat.has_value();
}

std::optional<EtatRecupere> RecuperationFenetre::proposer_etat(QWidget* proprietaire) {
    for (const RecuperationLaissee& laissee :
         recuperations_laissees(texte(experience_.identifiant))) {
        if (laissee.chemin == fichier_.chemin()) {
            continue;
        }
        if (const auto* illisible = std::get_if<RecuperationIllisible>(&laissee.contenu)) {
            const QString nouveau = mettre_de_cote(laissee.chemin);
            afficher_erreur(QStringLiteral("Le fichier de récupération %1 n'a pas pu être relu : "
                                           "%2\nIl a été mis de côté sous le nom %3.")
                                .arg(QDir::toNativeSeparators(laissee.chemin),
                                     texte(illisible->raison), QDir::toNativeSeparators(nouveau)));
            continue;
        }
        const EtatRecupere& etat = std::get<EtatRecupere>(laissee.contenu);
        if (etat.points.empty()) {
            QFile::remove(laissee.chemin);
            continue;
        }
        const QDateTime quand = QDateTime::fromSecsSinceEpoch(etat.horodatage).toLocalTime();
        const QString question =
            QStringLiteral("Des mesures d'une séance interrompue ont été retrouvées (%1 points, le "
                           "%2 à %3). Les reprendre ?")
                .arg(etat.points.size())
                .arg(quand.toString(QStringLiteral("dd/MM")),
                     quand.toString(QStringLiteral("HH:mm")));
        const bool reprendre = demander_confirmation(proprietaire, question);
        QFile::remove(laissee.chemin);
        if (reprendre) {
            return etat;
        }
    }
    return std::nullopt;
}

} // namespace melvorin
