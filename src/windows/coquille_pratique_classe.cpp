// The class's shared folder as every practical window offers it: the pair's files dropped there
// under the pair's names ("Déposer dans le dossier de la classe", Ctrl+D), the folder chosen
// ("Dossier de la classe…"), and the line over the plot that says what the teacher's window
// follows of it.
#include "experience/depot_classe.h"
#include "stockage/fichier_seance.h"
#include "trace/fenetre_graphe_grand.h"
#include "trace/graphe_mesures.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/coquille_pratique.h"
#include "windows/reglages_classe.h"

#include <QDateTime>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>

namespace melvorin {
namespace {

// Names, wider than the value prompt's number: a dialog of its own, as wide as two full names.
std::optional<QString> demander_noms_binome(QWidget* parent) {
    constexpr int largeur_px = 480;
    QInputDialog dialogue(parent);
    dialogue.setObjectName(QStringLiteral("saisie_noms_binome"));
    dialogue.setWindowTitle(QStringLiteral("Déposer dans le dossier de la classe"));
    dialogue.setLabelText(QStringLiteral("Noms du binôme (ils nomment le fichier déposé) :"));
    dialogue.setInputMode(QInputDialog::TextInput);
    dialogue.setOkButtonText(QStringLiteral("Déposer"));
    dialogue.setCancelButtonText(QStringLiteral("Annuler"));
    dialogue.resize(largeur_px, dialogue.sizeHint().height());
    if (dialogue.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialogue.textValue();
}

} // namespace

void CoquillePratique::choisir_dossier_de_la_classe() {
    const ActionEnCours action = occuper();
    choisir_dossier_classe(proprietaire_boites());
}

// The pair's names, asked once in the window's life: they name its file, which each drop replaces.
std::optional<QString> CoquillePratique::nom_du_depot() {
    if (noms_binome_.isEmpty()) {
        const std::optional<QString> noms = demander_noms_binome(proprietaire_boites());
        if (!noms) {
            return std::nullopt;
        }
        if (!nom_depot(noms->toStdString(), {}, {})) {
            afficher_erreur(QStringLiteral("Il faut les noms du binôme pour nommer le fichier "
                                           "déposé."));
            return std::nullopt;
        }
        noms_binome_ = *noms;
        // Drawn once: the same window always replaces its own file, and two pairs who typed the
        // same names never write over each other.
        jeton_depot_ = jeton_depot(QRandomGenerator::global()->generate64());
    }
    return texte(
        *nom_depot(noms_binome_.toStdString(), titre_fichier().toStdString(), jeton_depot_));
}

void CoquillePratique::deposer_dans_dossier_classe() {
    const ActionEnCours action = occuper();
    if (serie_pratique().donnees().empty()) {
        QMessageBox::information(proprietaire_boites(), QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à déposer."));
        return;
    }
    const std::optional<QString> dossier = dossier_classe_ou_choisir(proprietaire_boites());
    if (!dossier) {
        return;
    }
    if (!QDir(*dossier).exists()) {
        afficher_erreur(QStringLiteral("Le dossier de la classe %1 est inaccessible : le partage "
                                       "du serveur est peut-être déconnecté. Rien n'a été déposé.\n"
                                       "(« Dossier de la classe… » dans le menu du graphique en "
                                       "choisit un autre.)")
                            .arg(QDir::toNativeSeparators(*dossier)));
        return;
    }
    const std::optional<QString> nom = nom_du_depot();
    if (!nom) {
        return;
    }
    // Each file written under a temporary name, then renamed into place: the teacher's window
    // never reads half of one.
    QStringList deposes;
    const QString base = QDir(*dossier).filePath(*nom);
    if (a_un_export_csv()) {
        const QString chemin = base + QStringLiteral(".csv");
        if (const auto echec = ecrire_export_csv(chemin)) {
            afficher_erreur(QStringLiteral("Impossible de déposer les points :\n") + *echec);
            return;
        }
        deposes.append(QFileInfo(chemin).fileName());
    }
    const QString seance = base + QLatin1Char('.') + QString::fromLatin1(extension_seance);
    if (const auto echec =
            ecrire_fichier_seance(seance, etat_seance(QDateTime::currentSecsSinceEpoch()))) {
        afficher_erreur(QStringLiteral("Impossible de déposer la séance :\n") + *echec);
        return;
    }
    deposes.append(QFileInfo(seance).fileName());
    QMessageBox::information(proprietaire_boites(), QStringLiteral("Dépôt"),
                             QStringLiteral("Déposé dans le dossier de la classe (%1) :\n%2")
                                 .arg(QDir::toNativeSeparators(*dossier), deposes.join('\n')));
}

void CoquillePratique::ajouter_entrees_dossier_classe(QMenu& menu) {
    ajouter_entree(
        menu, QStringLiteral("Déposer dans le dossier de la classe"), true,
        [this] { deposer_dans_dossier_classe(); }, QKeySequence(Qt::CTRL | Qt::Key_D));
    ajouter_entree(menu, QStringLiteral("Dossier de la classe…"), true,
                   [this] { choisir_dossier_de_la_classe(); });
}

void CoquillePratique::montrer_ligne_classe(const QString& ligne) {
    ligne_classe_ = ligne;
    graphe_->montrer_classe(ligne);
    if (graphe_grand_) {
        graphe_grand_->graphe()->montrer_classe(ligne);
    }
}

} // namespace melvorin
