// The kinetics window's plot menu: the point under the pointer and the history, the points
// exported or opened, the plot saved, copied or full screen, the report, and the rate laws.
#include "analyse/textes_analyse.h"
#include "trace/graphe_mesures.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_valeurs_mesurees.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/fichiers_fenetre.h"
#include "windows/recuperation_fenetre.h"
#include "windows/reglages_etalonnage.h"

#include <QLabel>
#include <QMenu>

namespace melvorin {

void FenetreSuiviTemporel::exporter_csv() {
    exporter_csv_de(this, experience_de(grandeur()), suivi_.serie().donnees(), titre_fichier());
}

QString FenetreSuiviTemporel::titre_fichier() const {
    const QString titre = QString::fromStdString(suivi_.reglages().titre).trimmed();
    return titre.isEmpty() ? windowTitle() : titre;
}

ContenuCompteRendu FenetreSuiviTemporel::compte_rendu(MomentCompteRendu moment) const {
    return suivi_.compte_rendu(moment);
}

void FenetreSuiviTemporel::choisir_valeurs_mesurees() {
    const std::string_view unite = experience_de(grandeur()).ordonnee.unite;
    DialogueValeursMesurees dialogue(suivi_.valeurs_mesurees(), texte(unite), this);
    if (dialogue.exec() != QDialog::Accepted) {
        return;
    }
    suivi_.choisir_valeurs_mesurees(dialogue.valeurs());
    sauvegarder_recuperation();
    if (suivi_.lois()) {
        ajuster_lois();
    }
}

void FenetreSuiviTemporel::nouveau_suivi() {
    if (!suivi_.permet(ActionSuivi::modifier_points)) {
        return;
    }
    const std::size_t n = suivi_.serie().donnees().size();
    if (n > 0 && !demander_confirmation(
                     this, QStringLiteral("Effacer les %1 mesures pour un nouveau suivi ? Elles ne "
                                          "pourront pas être rétablies : enregistrez la séance "
                                          "avant pour les garder.")
                               .arg(n))) {
        return;
    }
    arreter_tirages();
    suivi_.nouveau_suivi();
    origine_.reset();
    valeur_->setText(QStringLiteral("—"));
    recuperation_.reset();
    donnees_changees();
}

std::unique_ptr<QMenu> FenetreSuiviTemporel::menu_graphe(std::optional<std::size_t> point) {
    auto menu_cree = std::make_unique<QMenu>(this);
    menu_cree->setObjectName(QStringLiteral("menu_graphe"));
    QMenu& menu = *menu_cree;
    // Points are removed, undone and opened between runs: a run only adds at the end.
    const bool libre = suivi_.permet(ActionSuivi::modifier_points);
    const std::vector<PointMesure>& donnees = suivi_.serie().donnees();
    if (point && *point < donnees.size()) {
        const std::size_t indice = *point;
        ajouter_entree(
            menu, QStringLiteral("Supprimer ce point %1").arg(texte(texte_point(donnees[indice]))),
            libre, [this, indice] { supprimer_point(indice); });
    } else {
        ajouter_entree(menu, QStringLiteral("Supprimer ce point"), false, [] {});
    }
    ajouter_historique(menu, libre);
    ajouter_entree(menu, QStringLiteral("Nouveau suivi…"), libre && !donnees.empty(),
                   [this] { nouveau_suivi(); });
    menu.addSeparator();
    ajouter_entree(menu, QStringLiteral("Exporter les points…"), true, [this] { exporter_csv(); });
    ajouter_entree(menu, QStringLiteral("Ouvrir des points…"), libre, [this] { ouvrir_points(); });
    ajouter_entree(
        menu, QStringLiteral("Enregistrer la séance…"), true, [this] { enregistrer_seance(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    ajouter_entree(
        menu, QStringLiteral("Ouvrir une séance…"), libre, [this] { ouvrir_seance(); },
        QKeySequence(Qt::CTRL | Qt::Key_O));
    ajouter_entree(menu, QStringLiteral("Exporter pour la modélisation…"), true,
                   [this] { exporter_pour_modelisation(); });
    ajouter_entrees_dossier_classe(menu);
    ajouter_entree(menu, QStringLiteral("Enregistrer le graphique…"), true,
                   [this] { enregistrer_graphique(); });
    ajouter_entree(menu, QStringLiteral("Copier le graphique"), true,
                   [this] { copier_graphique(); });
    ajouter_entree(menu, QStringLiteral("Enregistrer le compte rendu (PDF)…"), true,
                   [this] { enregistrer_compte_rendu(); });
    ajouter_entree(
        menu, QStringLiteral("Imprimer…"), true, [this] { imprimer(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    ajouter_entree(
        menu, QStringLiteral("Plein écran"), true, [this] { afficher_en_grand(); },
        QKeySequence(Qt::Key_F11));
    menu.addSeparator();
    ajouter_entree(menu, QStringLiteral("Ajuster les lois"), suivi_.permet(ActionSuivi::ajuster),
                   [this] { ajuster_lois(); });
    ajouter_entree(menu, QStringLiteral("Comparer les lois…"), suivi_.lois().has_value(),
                   [this] { comparer_lois(); });
    ajouter_entree(menu, QStringLiteral("Valeurs mesurées à part (y₀, y∞)…"), true,
                   [this] { choisir_valeurs_mesurees(); });
    menu.addSeparator();
    // The board is the run's while it goes.
    ajouter_entree(menu, QStringLiteral("Étalonner la chaîne de mesure…"), libre,
                   [this] { etalonner_chaine(); });
    ajouter_entree(menu, QStringLiteral("Ne plus appliquer l'étalonnage"),
                   libre && suivi_.etalonnage_applique().has_value(),
                   [this] { retirer_etalonnage(); });
    return menu_cree;
}

void FenetreSuiviTemporel::etalonner_chaine() {
    ouvrir_assistant_etalonnage(chaine_de(echelle_de(grandeur())).value_or(ChaineMesure::ph));
    suivi_.choisir_etalonnages(lire_etalonnages(contexte_.port_var()));
    maj_graphe();
}

void FenetreSuiviTemporel::retirer_etalonnage() {
    if (const auto chaine = chaine_de(echelle_de(grandeur()))) {
        oublier_etalonnage_de(*chaine);
    }
    suivi_.choisir_etalonnages(lire_etalonnages(contexte_.port_var()));
    maj_graphe();
}

} // namespace melvorin
