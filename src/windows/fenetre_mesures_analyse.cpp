// The measurement window's tools beyond its toolbar, reached from the plot and the keyboard:
// removing the pointed point or correcting its abscissa, undo and redo, the equivalence of a
// titration, the derivative of a pH curve and the plot full screen. The algorithms are in the
// analysis library; this file wires them to the plot's menu, the shortcuts and the boxes.
#include "analyse/textes_analyse.h"
#include "common/lecture_nombre.h"
#include "experience/seance_mesures.h"
#include "ui/boites_message.h"
#include "ui/curseur_occupe.h"
#include "ui/saisie_valeur.h"
#include "ui/tableau_points.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_incertitudes.h"
#include "windows/fenetre_mesures.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>

#include <cmath>

namespace melvorin {
void FenetreMesures::installer_raccourcis_propres(QWidget* cible) {
    const auto raccourci = [this, cible](QKeySequence touches, void (FenetreMesures::*action)()) {
        auto* raccourci = new QShortcut(touches, cible);
        raccourci->setContext(Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence(Qt::Key_Insert), &FenetreMesures::ajouter_point);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_N), &FenetreMesures::ajouter_point);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_I), &FenetreMesures::ouvrir_incertitudes);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_L), &FenetreMesures::basculer_lecture_stabilisee);
}

void FenetreMesures::supprimer_point(std::size_t indice) {
    if (indice >= serie_.donnees().size()) {
        return;
    }
    const ActionEnCours action = occuper();
    const QString point = texte(texte_point(serie_.donnees()[indice]));
    if (!demander_confirmation(proprietaire_boites(),
                               QStringLiteral("Supprimer le point %1 ?").arg(point))) {
        return;
    }
    serie_.supprimer(indice);
    donnees_changees();
}

// A mistyped volume cannot be measured again once passed: the reading stays, the abscissa is
// typed anew with the "+" button's prompt and number rules, and the point moves to its place.
void FenetreMesures::modifier_abscisse(std::size_t indice) {
    if (indice >= serie_.donnees().size()) {
        return;
    }
    const ActionEnCours action = occuper();
    const std::optional<double> abscisse = demander_abscisse();
    if (!abscisse) {
        return;
    }
    const std::size_t rang = serie_.modifier_abscisse(indice, *abscisse);
    donnees_changees();
    montrer_ligne(tableau_, int(rang));
}

void FenetreMesures::restaurer_autour(const EtatRecupere& autour) {
    CurseurOccupe occupe;
    montrer_seance(restaurer_autour_des_points(experience_, serie_, autour));
}

// The analysis computed and stored by the practical, drawn first so that the box sits over the
// plot that it explains; or the box that says why not.
void FenetreMesures::montrer_analyse(const IssueAnalyse& issue) {
    if (const auto* refus = std::get_if<AnalyseRefusee>(&issue)) {
        afficher_erreur(texte(refus->raison));
        return;
    }
    maj_graphe();
    QMessageBox::information(proprietaire_boites(), QStringLiteral("Équivalence"),
                             texte(std::get<AnalyseFaite>(issue).texte));
}

void FenetreMesures::rechercher_equivalence() {
    if (experience_.methode_equivalence() == MethodeEquivalence::aucune) {
        return;
    }
    const ActionEnCours action = occuper();
    montrer_analyse(pratique_.rechercher_equivalence());
}

void FenetreMesures::methode_tangentes() {
    const ActionEnCours action = occuper();
    montrer_analyse(pratique_.methode_tangentes());
}

// A point of contact dragged along the curve; a place where no tangent can touch leaves the
// construction as it was.
void FenetreMesures::deplacer_tangente(int, double abscisse) {
    if (pratique_.deplacer_tangente(abscisse)) {
        maj_graphe();
    }
}

// V₀ asked with the value prompt; the plot then shows σ·(V₀ + V)/V₀ and the two lines work on it.
void FenetreMesures::corriger_dilution() {
    const ActionEnCours action = occuper();
    const std::optional<QString> texte_saisi = simple_input(
        proprietaire_boites(), QStringLiteral("V₀, volume dans le bécher avant le titrage (mL) :"));
    if (!texte_saisi) {
        return;
    }
    const std::optional<double> volume = lire_nombre_a_virgule(texte_saisi->toStdString());
    if (!volume || !std::isfinite(*volume) || !(*volume > 0)) {
        afficher_erreur(QStringLiteral("V₀ doit être un volume strictement positif, en mL."));
        return;
    }
    serie_.corriger_dilution(*volume);
    maj_graphe();
    sauvegarder_recuperation();
}

void FenetreMesures::retirer_correction() {
    serie_.corriger_dilution(std::nullopt);
    maj_graphe();
    sauvegarder_recuperation();
}

void FenetreMesures::effacer_equivalence() {
    serie_.effacer_equivalence();
    maj_graphe();
}

void FenetreMesures::afficher_derivee(bool visible) {
    pratique_.afficher_derivee(visible);
    maj_graphe();
}

void FenetreMesures::ouvrir_incertitudes() {
    if (!experience_.analyses.chaine_incertitudes) {
        return;
    }
    const ActionEnCours action = occuper();
    DialogueIncertitudes dialogue(
        experience_, serie_, echelle(),
        [this]() -> std::optional<double> {
            std::optional<double> valeur;
            demander_lecture(
                [this, &valeur](double tension) { valeur = echelle().convertir(tension); });
            return valeur;
        },
        proprietaire_boites());
    dialogue.exec();
    // The inputs typed are kept with the series.
    sauvegarder_recuperation();
}

} // namespace melvorin
