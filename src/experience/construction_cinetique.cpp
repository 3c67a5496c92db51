#include "experience/construction_cinetique.h"

#include "common/texte_nombre.h"
#include "experience/textes_cinetique.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// A time as the label gives it: to the second from 100 s, three significant digits below; what a
// student reads on a plot ("400 s", "42.7 s").
std::string temps_lisible(double secondes) {
    if (!(std::abs(secondes) < 100)) {
        return formater_fixe(secondes, 0);
    }
    return formater_fixe(
        secondes,
        secondes == 0 ? 0 : std::max(0, 2 - int(std::floor(std::log10(std::abs(secondes))))));
}

} // namespace

EquivalenceScene construire_construction_cinetique(const AjustementCinetique& ajustement,
                                                   const std::optional<DemiReactionLue>& lue,
                                                   double debut, double fin) {
    EquivalenceScene construction;
    if (lue) {
        construction.droites.push_back({{debut, lue->y_demi}, {lue->t_demi, lue->y_demi}});
        construction.v_e = lue->t_demi;
        construction.etiquette = "t½ lu = " + temps_lisible(lue->t_demi) + " s";
    }
    construction.poignees = {{debut, ajustement.valeur(debut)}, {fin, ajustement.valeur(fin)}};
    return construction;
}

CourbeModele courbe_de(const AjustementCinetique& ajustement,
                       const std::vector<PointMesure>& points) {
    constexpr int points_courbe = 200;
    CourbeModele courbe{{}, legende_modele(ajustement)};
    if (points.empty()) {
        return courbe;
    }
    const double debut = points.front().abscisse;
    const double fin = points.back().abscisse;
    for (int i = 0; i < points_courbe; ++i) {
        const double t = debut + (fin - debut) * i / (points_courbe - 1);
        courbe.points.push_back({t, ajustement.valeur(t)});
    }
    return courbe;
}

SceneGraphe scene_de_la_loi(const AjustementCinetique& ajustement,
                            const std::vector<PointMesure>& points, const Experience& experience) {
    return construire_scene_libre(std::string(experience.xlabel), std::string(experience.ylabel),
                                  points, courbe_de(ajustement, points));
}

SceneGraphe scene_linearisee(const AjustementCinetique& premier_ordre,
                             const std::vector<PointMesure>& points) {
    Linearisation linearisation =
        lineariser_premier_ordre(points, premier_ordre.y0, premier_ordre.y_infini);
    std::optional<CourbeModele> droite;
    if (linearisation.droite && !linearisation.points.empty()) {
        const double debut = linearisation.points.front().abscisse;
        const double fin = linearisation.points.back().abscisse;
        droite = CourbeModele{{{debut, linearisation.droite->valeur(debut)},
                               {fin, linearisation.droite->valeur(fin)}},
                              "pente = " + formater_g(linearisation.droite->pente) + " s⁻¹"};
    }
    return construire_scene_libre("Temps (s)", "ln((y∞ − y)/(y∞ − y₀))",
                                  std::move(linearisation.points), droite);
}

} // namespace melvorin
