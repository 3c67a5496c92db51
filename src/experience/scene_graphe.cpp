#include "experience/scene_graphe.h"

#include "analyse/bords_echelle.h"
#include "analyse/correction_dilution.h"
#include "analyse/equivalence_derivee.h"
#include "analyse/regression.h"
#include "analyse/textes_analyse.h"
#include "common/texte_nombre.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace melvorin {
namespace {

constexpr Intervalle intervalle_vide{0.0, 1.0}; // nothing drawn on an axis

bool fini(PointMesure point) {
    return std::isfinite(point.abscisse) && std::isfinite(point.ordonnee);
}

// The span a run's axis grows to past `etendue`: the next of 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8
// times a power of ten, so that the readings keep most of the width (10 min, then 12, 15, 20 …)
// instead of half of it after a doubling.
double etendue_suivante(double etendue) {
    constexpr std::array<double, 10> mantisses{1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
    const double puissance = std::pow(10.0, std::floor(std::log10(etendue)));
    for (const double mantisse : mantisses) {
        if (mantisse * puissance > etendue * (1 + 1e-12)) {
            return mantisse * puissance;
        }
    }
    return 10 * puissance;
}

// The ranges from the extents: the vertical one is the calibre's when fixed, and never starts
// below 0.
void calculer_intervalles(SceneGraphe& scene) {
    scene.x = scene.etendue_x.intervalle(intervalle_vide);
    if (scene.x_prevu) {
        Intervalle& prevu = *scene.x_prevu;
        while (scene.etendue_x.max && *scene.etendue_x.max > prevu.max && prevu.max > 0) {
            prevu.max = etendue_suivante(prevu.max);
        }
        // Readings before the start (a trigger's) widen it to the left.
        prevu.min = std::min(prevu.min, scene.etendue_x.min.value_or(prevu.min));
        scene.x = prevu;
    }
    scene.y = scene.y_fixe ? *scene.y_fixe : scene.etendue_y.intervalle(intervalle_vide);
    scene.y.min = std::max(0.0, scene.y.min);
}

// The data set, measured and as drawn. Corrected for the dilution, the corrected values are the
// points and the measured ones stay faint behind them, both within the range.
void placer_points(SceneGraphe& scene, const SerieMesures& serie) {
    const std::vector<PointMesure>& donnees = serie.donnees();
    const std::optional<double> v0 = serie.volume_initial();
    scene.corrigee = v0.has_value();
    scene.mesures = donnees;
    scene.redessinees = v0.has_value() || scene.echelle_x != 1.0;
    if (scene.redessinees) {
        scene.dessinees = v0 ? corriger_dilution(donnees, *v0) : donnees;
        for (PointMesure& point : scene.dessinees) {
            point.abscisse *= scene.echelle_x;
        }
    }
    scene.saturees.reserve(donnees.size());
    if (!serie.lectures_non_stabilisees().vide()) {
        for (const PointMesure& point : donnees) {
            scene.non_stabilisees.push_back(serie.lectures_non_stabilisees().contient(point));
        }
    }
    for (std::size_t i = 0; i < donnees.size(); ++i) {
        const bool saturee = serie.lectures_saturees().contient(donnees[i]);
        scene.saturees.push_back(saturee);
        const PointMesure position = scene.positions()[i];
        if (!fini(position)) {
            continue;
        }
        scene.etendue_x.inclure(position.abscisse);
        // A saturated reading corrected is a lower bound multiplied: it would stretch the
        // corrected range far beyond the values (to 43 mS/cm for readings up to 20).
        if (!(v0 && saturee)) {
            scene.etendue_y.inclure(position.ordonnee);
        }
        if (v0) {
            scene.etendue_y.inclure(donnees[i].ordonnee);
        }
    }
}

// The other pairs' series, within the ranges too; a corrected view corrects them as well.
void placer_autres(SceneGraphe& scene, const std::vector<SerieAutreScene>& autres,
                   std::optional<double> v0) {
    for (const SerieAutreScene& autre : autres) {
        SerieAutreScene trace{autre.nom, {}};
        for (const PointMesure& point : v0 ? corriger_dilution(autre.points, *v0) : autre.points) {
            if (fini(point)) {
                trace.points.push_back(point);
                scene.etendue_x.inclure(point.abscisse);
                scene.etendue_y.inclure(point.ordonnee);
            }
        }
        scene.autres.push_back(std::move(trace));
    }
}

void placer_ligne(SceneGraphe& scene, const SerieMesures& serie,
                  const std::optional<CourbeModele>& courbe) {
    if (courbe && !serie.donnees().empty()) {
        scene.ligne_presente = true;
        scene.legende_ligne = courbe->legende;
        for (const PointMesure& point : courbe->points) {
            const PointMesure dessine{point.abscisse * scene.echelle_x, point.ordonnee};
            if (fini(dessine)) {
                scene.ligne.push_back(dessine);
                scene.etendue_x.inclure(dessine.abscisse);
                scene.etendue_y.inclure(dessine.ordonnee);
            }
        }
        return;
    }
    scene.ligne_presente = !serie.donnees().empty() && serie.modele_regression().has_value();
    if (!scene.ligne_presente) {
        return;
    }
    const ModeleRegression& modele = *serie.modele_regression();
    scene.ligne = points_droite_regression(serie.donnees(), modele, nombre_points_ligne);
    for (const PointMesure& point : scene.ligne) {
        scene.etendue_x.inclure(point.abscisse);
        scene.etendue_y.inclure(point.ordonnee);
    }
    scene.legende_ligne = texte_legende_regression(modele);
    scene.avertissement = avertissement_regression(serie);
}

EquivalenceScene a_l_echelle_x(EquivalenceScene construction, double echelle_x) {
    const auto mettre_a_l_echelle = [echelle_x](PointMesure& point) {
        point.abscisse *= echelle_x;
    };
    for (auto* segments : {&construction.droites, &construction.tangentes}) {
        for (SegmentScene& segment : *segments) {
            mettre_a_l_echelle(segment.debut);
            mettre_a_l_echelle(segment.fin);
        }
    }
    for (PointMesure& poignee : construction.poignees) {
        mettre_a_l_echelle(poignee);
    }
    construction.v_e *= echelle_x;
    return construction;
}

// dpH/dV of the readings the equivalence works on, finite values only, over its own range from
// 0 (or below, for a falling curve).
void placer_derivee(SceneGraphe& scene, const SerieMesures& serie) {
    Etendue pentes;
    pentes.inclure(0.0);
    for (const PointDerivee& point : derivee(serie.points_pour(Analyse::equivalence).points)) {
        if (std::isfinite(point.derivee)) {
            scene.derivee.push_back({point.volume, point.derivee});
            pentes.inclure(point.derivee);
        }
    }
    scene.y_derivee = pentes.intervalle(intervalle_vide);
}

} // namespace

void Etendue::inclure(double valeur) {
    if (!std::isfinite(valeur)) {
        return;
    }
    min = min ? std::min(*min, valeur) : valeur;
    max = max ? std::max(*max, valeur) : valeur;
}

Intervalle Etendue::intervalle(Intervalle defaut) const {
    return min ? intervalle_automatique({*min, *max}, defaut) : defaut;
}

std::string avertissement_regression(const SerieMesures& serie) {
    if (!serie.modele_regression()) {
        return {};
    }
    return texte_saturees_dans_regression(serie.mesures_saturees()).value_or("");
}

SceneGraphe construire_scene(const Experience& experience, const SerieMesures& serie,
                             const VueGraphe& vue) {
    SceneGraphe scene;
    scene.titre_x =
        vue.temps_en_minutes ? std::string("Temps (min)") : std::string(experience.xlabel);
    scene.echelle_x = vue.temps_en_minutes ? 1.0 / 60 : 1.0;
    scene.titre_y = std::string(experience.ylabel);
    scene.conductivite = experience.with_calibre();
    placer_points(scene, serie);
    placer_autres(scene, vue.autres, serie.volume_initial());
    placer_ligne(scene, serie, vue.modele);
    scene.equivalence = vue.construction ? a_l_echelle_x(*vue.construction, scene.echelle_x)
                                         : tracer_equivalence(serie);
    scene.derivee_visible = vue.derivee_visible;
    if (vue.derivee_visible) {
        placer_derivee(scene, serie);
    }
    if (vue.duree_prevue && *vue.duree_prevue > 0) {
        scene.x_prevu = Intervalle{0, *vue.duree_prevue * scene.echelle_x};
    }
    // The corrected values may pass the calibre's top: the range then follows them.
    if (!scene.corrigee) {
        const auto [bas, haut] = experience.echelle(serie.calibre()).limites();
        scene.y_fixe = Intervalle{bas, haut};
    }
    calculer_intervalles(scene);
    if (experience.with_calibre()) {
        scene.titre = "Calibre sélectionné : " + std::string(texte_calibre(serie.calibre()));
    }
    if (scene.corrigee) {
        // V₀ stays out: the title would no longer fit the plot's width.
        scene.titre += " — corrigée de la dilution";
    }
    return scene;
}

SceneGraphe construire_scene_libre(std::string titre_x, std::string titre_y,
                                   std::vector<PointMesure> points,
                                   const std::optional<CourbeModele>& courbe) {
    SceneGraphe scene;
    scene.titre_x = std::move(titre_x);
    scene.titre_y = std::move(titre_y);
    scene.conductivite = false;
    scene.saturees.assign(points.size(), false);
    for (const PointMesure& point : points) {
        if (fini(point)) {
            scene.etendue_x.inclure(point.abscisse);
            scene.etendue_y.inclure(point.ordonnee);
        }
    }
    scene.mesures = std::move(points);
    if (courbe) {
        scene.ligne_presente = true;
        scene.legende_ligne = courbe->legende;
        for (const PointMesure& point : courbe->points) {
            if (fini(point)) {
                scene.ligne.push_back(point);
                scene.etendue_x.inclure(point.abscisse);
                scene.etendue_y.inclure(point.ordonnee);
            }
        }
    }
    scene.x = scene.etendue_x.intervalle(intervalle_vide);
    scene.y = scene.etendue_y.intervalle(intervalle_vide);
    return scene;
}

bool ajouter_a_la_scene(SceneGraphe& scene, PointMesure mesure, bool saturee) {
    return inserer_dans_la_scene(scene, scene.mesures.size(), mesure, saturee);
}

bool inserer_dans_la_scene(SceneGraphe& scene, std::size_t rang, PointMesure mesure, bool saturee) {
    const PointMesure position{mesure.abscisse * scene.echelle_x, mesure.ordonnee};
    const auto place = std::ptrdiff_t(rang);
    scene.mesures.insert(scene.mesures.begin() + place, mesure);
    scene.saturees.insert(scene.saturees.begin() + place, saturee);
    if (!scene.non_stabilisees.empty()) {
        scene.non_stabilisees.insert(scene.non_stabilisees.begin() + place, false);
    }
    if (scene.redessinees) {
        scene.dessinees.insert(scene.dessinees.begin() + place, position);
    }
    if (!fini(position)) {
        return false;
    }
    scene.etendue_x.inclure(position.abscisse);
    scene.etendue_y.inclure(position.ordonnee);
    const Intervalle x = scene.x;
    const Intervalle y = scene.y;
    calculer_intervalles(scene);
    return x.min != scene.x.min || x.max != scene.x.max || y.min != scene.y.min ||
           y.max != scene.y.max;
}

bool seuls_les_points_dependent_des_donnees(const SceneGraphe& scene) {
    return !scene.ligne_presente && !scene.equivalence && !scene.derivee_visible &&
           !scene.corrigee && scene.avertissement.empty();
}

std::vector<std::string> lignes_survol(const SceneGraphe& scene, std::size_t indice) {
    const PointMesure point = scene.mesures.at(indice);
    std::vector<std::string> lignes{texte_point(point)};
    if (const auto bord =
            texte_bord_echelle(point, scene.saturees.at(indice), scene.conductivite)) {
        lignes.push_back(*bord);
    }
    if (scene.non_stabilisee(indice)) {
        lignes.push_back("prise avant d'être stable");
    }
    if (scene.corrigee) {
        lignes.push_back("corrigée : " + formater_g(scene.dessinees.at(indice).ordonnee));
    }
    lignes.push_back("clic droit : plus d'actions");
    return lignes;
}

} // namespace melvorin
