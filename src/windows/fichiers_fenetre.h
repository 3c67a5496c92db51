// A window's files that any experiment window offers the same way: its points exported as the
// semicolon CSV with decimal commas, its plot saved as PNG, SVG or PDF, or copied, its report
// saved as PDF or printed.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/compte_rendu.h"
#include "experience/experience.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace melvorin {

class GrapheMesures;

// Asks where, then writes the points under the experiment's header through the safe whole-file
// write; says so, or why it failed. "Aucune donnée à exporter." without points.
// `nom_propose`: a name without its ending, proposed in the folder last used; none, as the
// measurement windows' toolbar export does, leaves the dialog as the system opens it.
void exporter_csv_de(QWidget* parent, const Experience& experience,
                     const std::vector<PointMesure>& donnees, const QString& nom_propose = {});
// Asks where and in which format, named after `titre`, and writes the plot as drawn.
void enregistrer_graphique_de(QWidget* proprietaire, GrapheMesures* graphe, const QString& titre);
// A save dialog named `nom_objet`, filtered to `filtre` with the `suffixe` added when missing,
// proposing `nom_propose` in the folder last used, which then notes its own; the path chosen, or
// empty when cancelled.
QString choisir_chemin_enregistrement(QWidget* parent, const QString& titre,
                                      const QString& nom_objet, const QString& filtre,
                                      const QString& suffixe, const QString& nom_propose);
// `texte_utf8` in `encodage` through the safe whole-file write, then "Fichier exporté.", or a box
// that says why not (a character the encoding cannot hold, a full disk…).
void ecrire_texte_exporte(QWidget* parent, const QString& chemin, const std::string& texte_utf8,
                          const std::string& encodage);
// Asks where (a .txt named after `titre`), then writes `texte_utf8` in Windows-1252, the
// modelling program's encoding, through the safe whole-file write; says so, or why it failed.
// "Aucune donnée à exporter." without points.
void exporter_texte_modelisation_de(QWidget* parent, const QString& titre, bool sans_points,
                                    const std::string& texte_utf8);
// The CSV files chosen in an open dialog named `nom_objet` that starts in the folder last used,
// which then notes theirs; empty when the dialog is cancelled.
QStringList choisir_fichiers_csv(QWidget* parent, const QString& titre, const QString& nom_objet,
                                 bool plusieurs);
// The report of a window titled `titre`, its content built when asked (dated then), with the plot
// as drawn: saved as a PDF file through the safe whole-file write, or printed through the
// system's print dialog. Each says why it failed; without points, that there is nothing to put
// in it.
MomentCompteRendu maintenant();
void enregistrer_compte_rendu_de(QWidget* proprietaire, const QString& titre, bool sans_points,
                                 const std::function<ContenuCompteRendu()>& contenu,
                                 GrapheMesures& graphe);
void imprimer_compte_rendu_de(QWidget* proprietaire, const QString& titre, bool sans_points,
                              const std::function<ContenuCompteRendu()>& contenu,
                              GrapheMesures& graphe);
// "Remplacer les 12 points de la fenêtre par les 40 points du fichier ?", asked only when the
// window has points; whether to go on.
bool accepter_remplacement(QWidget* parent, std::size_t points_fenetre, std::size_t points_fichier);
// The plot on the clipboard, at twice the screen's resolution.
void copier_graphique_de(GrapheMesures* graphe);

} // namespace melvorin
