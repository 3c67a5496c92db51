/*
 * Lays out, once and for all in the constructor, laws that were fitted beforehand: nothing is
 * fitted here. The grid has a column for each order and a third for the first order linearised,
 * with curves in the top row, residuals in the middle and results below. Both orders go through
 * the same helper, so they are drawn alike and can be compared across a row. The comparison
 * sentence closes the dialog at the bottom.
 */
#include "windows/dialogue_lois_cinetiques.h"

#include "common/texte_nombre.h"
#include "experience/construction_cinetique.h"
#include "experience/textes_cinetique.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "ui/texte_qt.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace melvorin {
namespace {

// Fixed heights keep the rows level from one column to the next. The two plots take 470 of the 680
// px, which leaves 210 for the results, the sentence and the margins.
constexpr int hauteur_graphe_loi = 330; // px
constexpr int hauteur_residus = 140;    // px

QLabel* etiquette_texte(const QString& contenu) {
    auto* etiquette = new QLabel(contenu);
    etiquette->setWordWrap(true);
    etiquette->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return etiquette;
}

// One text for one label, a line for each result, with the same decimal commas as the plots.
QString lignes_de(const AjustementCinetique& ajustement, const Experience& experience) {
    QStringList lignes;
    for (const std::string& ligne : lignes_ajustement(ajustement, experience)) {
        lignes.append(texte(avec_virgules_decimales(ligne)));
    }
    return lignes.join(QLatin1Char('\n'));
}

// One law's column: its curve over the points, its residuals, its results.
GrapheMesures* ajouter_colonne(QGridLayout* grille, int colonne, const AjustementCinetique& loi,
                               const LoisAjustees& lois, const Experience& experience) {
    auto* graphe = new GrapheMesures;
    graphe->setFixedHeight(hauteur_graphe_loi);
    SceneGraphe scene = scene_de_la_loi(loi, lois.points, experience);
    scene.virgules = true; // as the kinetics window writes its numbers
    // The law is written under its residuals: a legend, as wide as this narrow plot, would cover
    // the first readings wherever it went.
    scene.sans_legende = true;
    graphe->dessiner(std::move(scene));
    auto* residus =
        new GrapheResidus(loi.residus, nullptr, true,
                          libelles_residus(legende_residus_de(loi.loi, experience), false));
    residus->setFixedHeight(hauteur_residus);
    // The widgets have no parent yet: they get the dialog as theirs when the grid joins its
    // layout, at the end of the constructor.
    grille->addWidget(graphe, 0, colonne);
    grille->addWidget(residus, 1, colonne);
    grille->addWidget(etiquette_texte(lignes_de(loi, experience)), 2, colonne);
    return graphe;
}

} // namespace

DialogueLoisCinetiques::DialogueLoisCinetiques(const Experience& experience,
                                               const LoisAjustees& lois, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dialogue_lois_cinetiques"));
    setWindowTitle(QStringLiteral("Comparer les lois"));
    resize(1000, 680); // within a 1024 × 768 screen, frame included
    // Three columns: each law with its residuals, then the first order linearised.
    auto* grille = new QGridLayout;
    graphe_ordre_1_ = ajouter_colonne(grille, 0, lois.ordre_1, lois, experience);
    // The second order may have been refused. Its column then holds the reason in place of the
    // curve, the rows below stay empty and graphe_ordre_2_ is not assigned.
    if (lois.ordre_2) {
        graphe_ordre_2_ = ajouter_colonne(grille, 1, *lois.ordre_2, lois, experience);
    } else {
        grille->addWidget(etiquette_texte(QStringLiteral("Ordre 2 : ") +
                                          texte(avec_virgules_decimales(lois.refus_ordre_2))),
                          0, 1);
    }
    graphe_linearise_ = new GrapheMesures;
    graphe_linearise_->setFixedHeight(hauteur_graphe_loi);
    // Built from the first-order fit, so it is there even when the second order was refused. With
    // a slope of −k, k = 0.05 per second makes the line fall by 1 every 20 s.
    SceneGraphe linearisee = scene_linearisee(lois.ordre_1, lois.points);
    linearisee.virgules = true;
    graphe_linearise_->dessiner(std::move(linearisee));
    grille->addWidget(graphe_linearise_, 0, 2);
    // Starts in row 1 and spans two rows, beside the residuals and the results of the other
    // columns.
    grille->addWidget(
        etiquette_texte(QStringLiteral("Ordre 1 linéarisé, avec le y₀ et le y∞ de son "
                                       "ajustement : si la loi d'ordre 1 convient, les points "
                                       "sont alignés sur une droite de pente −k.")),
        1, 2, 2, 1);
    for (int colonne = 0; colonne < 3; ++colonne) {
        // Equal shares keep the time axes of similar width, whatever the length of the texts.
        grille->setColumnStretch(colonne, 1);
    }
    auto* phrase = etiquette_texte(texte(avec_virgules_decimales(lois.phrase)));
    phrase->setObjectName(QStringLiteral("phrase_comparaison"));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* bas = new QHBoxLayout;
    bas->addWidget(phrase, 1);
    bas->addWidget(fermer, 0, Qt::AlignBottom);
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(grille);
    // Takes the spare height when the dialog is enlarged, so the rows of the grid stay together.
    disposition->addStretch(1);
    disposition->addLayout(bas);
}

} // namespace melvorin
