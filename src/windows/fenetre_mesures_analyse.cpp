// The measurement window's tools beyond its toolbar, reached from the plot and the keyboard:
// removing the pointed point, undo and redo, the equivalence of a titration and the derivative of
// a pH curve. The algorithms are in the analysis library; this file wires them to the plot's
// menu, the shortcuts and the boxes.
#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/textes_analyse.h"
#include "windows/action_en_cours.h"
#include "windows/boites_message.h"
#include "windows/fenetre_mesures.h"

#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>

namespace melvorin {
namespace {

QString texte(const std::string& chaine) {
    return QString::fromStdString(chaine);
}

// "Rechercher l'équivalence" draws, for the two-line method, each line across its group and on
// to the crossing.
TraceEquivalence trace_deux_droites(const EquivalenceDeuxDroites& equivalence) {
    const auto segment = [](const Droite& droite, double debut, double fin) {
        return QLineF(debut, droite.valeur(debut), fin, droite.valeur(fin));
    };
    TraceEquivalence trace;
    trace.droites = {
        segment(equivalence.avant, std::min(equivalence.debut_avant, equivalence.v_e),
                std::max(equivalence.fin_avant, equivalence.v_e)),
        segment(equivalence.apres, std::min(equivalence.debut_apres, equivalence.v_e),
                std::max(equivalence.fin_apres, equivalence.v_e)),
    };
    trace.v_e = equivalence.v_e;
    trace.etiquette = texte(texte_volume_equivalence(equivalence.v_e));
    return trace;
}

} // namespace

void FenetreMesures::installer_raccourcis() {
    const auto raccourci = [this](QKeySequence touches, void (FenetreMesures::*action)()) {
        auto* raccourci = new QShortcut(touches, this);
        raccourci->setContext(Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Z), &FenetreMesures::annuler);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Y), &FenetreMesures::retablir);
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &FenetreMesures::retablir);
    connect(graphe_, &GrapheMesures::menu_demande, this, &FenetreMesures::ouvrir_menu_graphe);
}

void FenetreMesures::supprimer_point(std::size_t indice) {
    if (indice >= donnees_.size()) {
        return;
    }
    ActionEnCours action(action_en_cours_);
    const QString point = texte(texte_point(donnees_[indice]));
    if (!demander_confirmation(this, QStringLiteral("Supprimer le point %1 ?").arg(point))) {
        return;
    }
    historique_.supprimer(donnees_, indice);
    donnees_changees();
}

void FenetreMesures::annuler() {
    if (!action_en_cours_ && historique_.annuler(donnees_)) {
        donnees_changees();
    }
}

void FenetreMesures::retablir() {
    if (!action_en_cours_ && historique_.retablir(donnees_)) {
        donnees_changees();
    }
}

void FenetreMesures::rechercher_equivalence() {
    ActionEnCours action(action_en_cours_);
    QString resume;
    switch (parametres_.methode_equivalence) {
    case MethodeEquivalence::aucune:
        return;
    case MethodeEquivalence::deux_droites: {
        const auto resultat = equivalence_deux_droites(donnees_);
        if (const auto* refus = std::get_if<RefusDeuxDroites>(&resultat)) {
            afficher_erreur(texte(texte_refus(*refus)));
            return;
        }
        const auto& equivalence = std::get<EquivalenceDeuxDroites>(resultat);
        trace_equivalence_ = trace_deux_droites(equivalence);
        resume = texte(texte_equivalence(equivalence));
        break;
    }
    case MethodeEquivalence::derivee: {
        const auto resultat = equivalence_derivee(donnees_);
        if (const auto* refus = std::get_if<RefusDerivee>(&resultat)) {
            afficher_erreur(texte(texte_refus(*refus)));
            return;
        }
        const auto& equivalence = std::get<EquivalenceDerivee>(resultat);
        trace_equivalence_ =
            TraceEquivalence{{}, equivalence.v_e, texte(texte_volume_equivalence(equivalence.v_e))};
        resume = texte(texte_equivalence(equivalence));
        break;
    }
    }
    // Drawn first, so that the box sits over the plot that it explains.
    maj_graphe();
    QMessageBox::information(this, QStringLiteral("Équivalence"), resume);
}

void FenetreMesures::effacer_equivalence() {
    trace_equivalence_.reset();
    maj_graphe();
}

void FenetreMesures::afficher_derivee(bool visible) {
    derivee_visible_ = visible;
    maj_graphe();
}

std::unique_ptr<QMenu> FenetreMesures::menu_graphe(std::optional<std::size_t> point) {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("menu_graphe"));
    if (point && *point < donnees_.size()) {
        const std::size_t indice = *point;
        menu->addAction(
            QStringLiteral("Supprimer ce point %1").arg(texte(texte_point(donnees_[indice]))), this,
            [this, indice] { supprimer_point(indice); });
    }
    if (const auto quoi = historique_.ce_qu_annuler()) {
        QAction* action = menu->addAction(QStringLiteral("Annuler ") + texte(*quoi), this,
                                          &FenetreMesures::annuler);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    }
    if (const auto quoi = historique_.ce_que_retablir()) {
        QAction* action = menu->addAction(QStringLiteral("Rétablir ") + texte(*quoi), this,
                                          &FenetreMesures::retablir);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    }
    if (parametres_.methode_equivalence != MethodeEquivalence::aucune) {
        if (!menu->isEmpty()) {
            menu->addSeparator();
        }
        menu->addAction(QStringLiteral("Rechercher l'équivalence"), this,
                        &FenetreMesures::rechercher_equivalence);
        if (trace_equivalence_) {
            menu->addAction(QStringLiteral("Effacer l'équivalence"), this,
                            &FenetreMesures::effacer_equivalence);
        }
    }
    if (parametres_.methode_equivalence == MethodeEquivalence::derivee) {
        QAction* derivee = menu->addAction(QStringLiteral("Afficher la dérivée dpH/dV"));
        derivee->setCheckable(true);
        derivee->setChecked(derivee_visible_);
        connect(derivee, &QAction::toggled, this, &FenetreMesures::afficher_derivee);
    }
    if (!menu->isEmpty()) {
        menu->addSeparator();
    }
    menu->addAction(QStringLiteral("Copier le graphique"), this, &FenetreMesures::copier_graphique);
    menu->addAction(QStringLiteral("Enregistrer le graphique…"), this,
                    &FenetreMesures::enregistrer_graphique);
    menu->addAction(QStringLiteral("Ouvrir des points…"), this, &FenetreMesures::ouvrir_points);
    return menu;
}

void FenetreMesures::ouvrir_menu_graphe(QPoint position_globale, qint64 indice_point) {
    if (action_en_cours_) {
        return;
    }
    const std::unique_ptr<QMenu> menu =
        menu_graphe(indice_point >= 0 ? std::optional(std::size_t(indice_point)) : std::nullopt);
    if (!menu->isEmpty()) {
        menu->exec(position_globale);
    }
}

} // namespace melvorin
