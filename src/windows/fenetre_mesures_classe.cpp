// The teacher's window following the class's shared folder ("Suivre le dossier de la classe", in
// the plot's menu and in "Résultats de la classe…"): each pair's file joins the compared series
// as it is dropped, the results follow, a line over the plot says how many pairs have dropped and
// when the last did, in the window and full screen. The pairs' own drop is every window's
// (coquille_pratique_classe.cpp); here, the measurement window's CSV for it.
#include "fichiers/encodage_texte.h"
#include "stockage/export_points.h"
#include "stockage/surveillance_dossier_classe.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_classe.h"
#include "windows/fenetre_mesures.h"
#include "windows/reglages_classe.h"

#include <QDateTime>

namespace melvorin {
namespace {

std::string heure_locale(std::int64_t moment_ms) {
    const QTime heure = QDateTime::fromMSecsSinceEpoch(moment_ms).time();
    return QStringLiteral("%1 h %2")
        .arg(heure.hour())
        .arg(heure.minute(), 2, 10, QLatin1Char('0'))
        .toStdString();
}

} // namespace

bool FenetreMesures::a_un_export_csv() const {
    return true;
}

std::optional<QString> FenetreMesures::ecrire_export_csv(const QString& chemin) const {
    return exporter_points(chemin, experience_.xlabel, experience_.ylabel, serie_.donnees(),
                           encodage_fichiers());
}

void FenetreMesures::suivre_dossier_classe(bool suivre) {
    if (!suivre) {
        surveillance_classe_.reset();
        pratique_.suivre_le_dossier(false);
        ligne_classe_suivie_.clear();
        montrer_ligne_classe({});
        maj_dialogue_classe();
        return;
    }
    if (surveillance_classe_) {
        return;
    }
    std::optional<QString> dossier;
    {
        const ActionEnCours action = occuper();
        dossier = dossier_classe_ou_choisir(proprietaire_boites());
    }
    if (!dossier) {
        maj_dialogue_classe();
        return;
    }
    pratique_.suivre_le_dossier(true);
    surveillance_classe_ = std::make_unique<SurveillanceDossierClasse>(
        *dossier, libelles_.xlabel, libelles_.ylabel, std::string(experience_.identifiant));
    connect(surveillance_classe_.get(), &SurveillanceDossierClasse::releve_change, this,
            &FenetreMesures::releve_classe_recu);
    ligne_classe_suivie_ = QStringLiteral("Dossier de la classe : lecture en cours…");
    montrer_ligne_classe(ligne_classe_suivie_);
    maj_dialogue_classe();
}

void FenetreMesures::releve_classe_recu(const ReleveDossierClasse& releve) {
    if (!surveillance_classe_) {
        return;
    }
    pratique_.suivre(surveillance_classe_->dossier().toStdString(), releve);
    ligne_classe_suivie_ = texte(texte_releve_classe(releve, heure_locale));
    maj_graphe();
    montrer_ligne_classe(ligne_classe_suivie_);
    maj_dialogue_classe();
}

// The results' dialog, when it is open, shows the class as it is now.
void FenetreMesures::maj_dialogue_classe() {
    if (!dialogue_classe_) {
        return;
    }
    dialogue_classe_->actualiser(pratique_.tableau_classe(false), illisibles_classe(),
                                 pratique_.suit_le_dossier(), ligne_classe_suivie_);
}

QStringList FenetreMesures::illisibles_classe() const {
    QStringList illisibles;
    for (const FichierNonLu& fichier : pratique_.fichiers_illisibles()) {
        illisibles.append(texte(fichier.nom) + QStringLiteral(" : ") + texte(fichier.raison));
    }
    return illisibles;
}

} // namespace melvorin
