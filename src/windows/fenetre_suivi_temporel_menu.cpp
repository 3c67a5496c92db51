// The kinetics window's plot menu: the point under the pointer and the history, the points
// exported or opened, the plot saved, copied or full screen, the report, and the rate laws.
#include "analyse/textes_analyse.h"
#include "trace/graphe_mesures.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/fichiers_fenetre.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>

namespace melvorin {
namespace {

QAction* entree(QMenu& menu, const QString& texte_entree, bool active, std::function<void()> action,
                QKeySequence touches = {}) {
    QAction* nouvelle = menu.addAction(texte_entree);
    nouvelle->setEnabled(active);
    nouvelle->setShortcut(touches);
    QObject::connect(nouvelle, &QAction::triggered, nouvelle, std::move(action));
    return nouvelle;
}

} // namespace

void FenetreSuiviTemporel::exporter_csv() {
    exporter_csv_de(this, experience_de(grandeur()), serie_.donnees());
}

ContenuCompteRendu FenetreSuiviTemporel::compte_rendu(MomentCompteRendu moment) const {
    const ReglagesCompteRenduSuivi reglages{titre_->text().trimmed().toStdString(), grandeur(),
                                            periode_->value(), duree_s(), seuil_du_depart_};
    return contenu_compte_rendu_cinetique(serie_, reglages, lois_, moment);
}

void FenetreSuiviTemporel::enregistrer_compte_rendu() {
    enregistrer_compte_rendu_de(
        this, windowTitle(), serie_.donnees().empty(),
        [this] { return compte_rendu(maintenant()); }, *graphe_);
}

void FenetreSuiviTemporel::imprimer() {
    imprimer_compte_rendu_de(
        this, windowTitle(), serie_.donnees().empty(),
        [this] { return compte_rendu(maintenant()); }, *graphe_);
}

void FenetreSuiviTemporel::ouvrir_menu_graphe(QPoint position_globale, qint64 indice_point) {
    QMenu menu(this);
    // Points are removed, undone and opened between runs: a run only adds at the end.
    const bool libre = !en_cours();
    if (indice_point >= 0 && std::size_t(indice_point) < serie_.donnees().size()) {
        const auto indice = std::size_t(indice_point);
        entree(menu,
               QStringLiteral("Supprimer ce point %1")
                   .arg(texte(texte_point(serie_.donnees()[indice]))),
               libre, [this, indice] { supprimer_point(indice); });
    } else {
        entree(menu, QStringLiteral("Supprimer ce point"), false, [] {});
    }
    const auto quoi_annuler = serie_.ce_qu_annuler();
    entree(
        menu,
        QStringLiteral("Annuler") +
            (quoi_annuler ? QStringLiteral(" ") + texte(*quoi_annuler) : QString()),
        libre && quoi_annuler, [this] { annuler(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    const auto quoi_retablir = serie_.ce_que_retablir();
    entree(
        menu,
        QStringLiteral("Rétablir") +
            (quoi_retablir ? QStringLiteral(" ") + texte(*quoi_retablir) : QString()),
        libre && quoi_retablir, [this] { retablir(); }, QKeySequence(Qt::CTRL | Qt::Key_Y));
    menu.addSeparator();
    entree(menu, QStringLiteral("Exporter les points…"), true, [this] { exporter_csv(); });
    entree(menu, QStringLiteral("Ouvrir des points…"), libre, [this] { ouvrir_points(); });
    entree(
        menu, QStringLiteral("Enregistrer la séance…"), true, [this] { enregistrer_seance(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    entree(
        menu, QStringLiteral("Ouvrir une séance…"), libre, [this] { ouvrir_seance(); },
        QKeySequence(Qt::CTRL | Qt::Key_O));
    entree(menu, QStringLiteral("Exporter pour la modélisation…"), true,
           [this] { exporter_pour_modelisation(); });
    entree(menu, QStringLiteral("Enregistrer le graphique…"), true,
           [this] { enregistrer_graphique_de(this, graphe_, QStringLiteral("Suivi temporel")); });
    entree(menu, QStringLiteral("Copier le graphique"), true,
           [this] { copier_graphique_de(graphe_); });
    entree(
        menu, QStringLiteral("Plein écran"), true, [this] { afficher_en_grand(); },
        QKeySequence(Qt::Key_F11));
    menu.addSeparator();
    entree(menu, QStringLiteral("Ajuster les lois"), !serie_.donnees().empty(),
           [this] { ajuster_lois(); });
    entree(menu, QStringLiteral("Comparer les lois…"), lois_.has_value(),
           [this] { comparer_lois(); });
    menu.exec(position_globale);
}

} // namespace melvorin
