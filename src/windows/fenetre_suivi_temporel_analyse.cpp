// The kinetics window's analysis: both rate laws fitted on the readings from the moment of mixing,
// their results written, the half-reaction time read on the curve, the laws compared on their
// residuals, and the retained law drawn over the points. The computations are the analysis
// library's; this file gathers the readings and shows what comes back.
#include "analyse/lecture_cinetique.h"
#include "experience/points_analyses.h"
#include "experience/scene_graphe.h"
#include "experience/textes_cinetique.h"
#include "trace/graphe_mesures.h"
#include "ui/texte_qt.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QLabel>

#include <algorithm>

namespace melvorin {
namespace {

inline constexpr int points_courbe_modele = 200;

// The law over the readings' times, evenly.
CourbeModele courbe_de(const AjustementCinetique& ajustement,
                       const std::vector<PointMesure>& points) {
    CourbeModele courbe{{}, legende_modele(ajustement)};
    const double debut = points.front().abscisse;
    const double fin = points.back().abscisse;
    for (int i = 0; i < points_courbe_modele; ++i) {
        const double t = debut + (fin - debut) * i / (points_courbe_modele - 1);
        courbe.points.push_back({t, ajustement.valeur(t)});
    }
    return courbe;
}

} // namespace

void FenetreSuiviTemporel::ajuster_lois() {
    const GrandeurSuivie choix = grandeur();
    const Experience& experience = experience_de(choix);
    // From the moment of mixing, each reading weighted by its own uncertainty.
    std::vector<PointMesure> points;
    std::vector<double> u;
    for (const PointMesure& point : serie_.points_pour(Analyse::lois_cinetiques).points) {
        if (point.abscisse >= 0) {
            points.push_back(point);
            u.push_back(u_lecture_suivie(choix, point.ordonnee));
        }
    }
    const auto ordre_1 = ajuster_loi(LoiCinetique::premier_ordre, points, u);
    const auto ordre_2 = ajuster_loi(LoiCinetique::second_ordre, points, u);
    const auto* ajuste_1 = std::get_if<AjustementCinetique>(&ordre_1);
    const auto* ajuste_2 = std::get_if<AjustementCinetique>(&ordre_2);
    QStringList lignes;
    if (!ajuste_1) {
        lignes.append(texte(texte_refus(std::get<RefusAjustement>(ordre_1))));
        resultats_->setText(lignes.join(QLatin1Char('\n')));
        return;
    }
    for (const std::string& ligne : lignes_ajustement(*ajuste_1, experience)) {
        lignes.append(texte(ligne));
    }
    if (const auto lue = lire_demi_reaction(points, ajuste_1->y0, ajuste_1->y_infini)) {
        lignes.append(texte(ligne_demi_reaction_lue(*lue, experience)));
    }
    const AjustementCinetique* retenu = ajuste_1;
    if (ajuste_2) {
        const ComparaisonLois comparaison = comparer_lois(*ajuste_1, *ajuste_2);
        lignes.append(texte(comparaison.phrase));
        if (comparaison.meilleure == LoiCinetique::second_ordre) {
            retenu = ajuste_2;
        }
    }
    resultats_->setText(lignes.join(QLatin1Char('\n')));
    VueGraphe vue = vue_graphe();
    vue.modele = courbe_de(*retenu, points);
    graphe_->dessiner(construire_scene(experience, serie_, vue));
}

} // namespace melvorin
