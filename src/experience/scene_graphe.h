// The measurement plot as data: what it draws, in data coordinates, with its texts and ranges,
// built from the experiment, its series and what the window shows. The plot's widget
// (trace/graphe_mesures) draws a scene as it is and computes nothing of the chemistry: the
// dilution correction, the derivative and the calibration line come from the analysis library,
// here, once per change. A time-based run adds its readings to a scene one by one, without
// building it again. No Qt.
#pragma once

#include "analyse/graduations.h"
#include "common/donnees_mesure.h"
#include "experience/equivalence_tracee.h"
#include "experience/experience.h"
#include "experience/serie_mesures.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace melvorin {

// Another pair's series of the same experiment, drawn beneath the window's (finite points only).
struct SerieAutreScene {
    std::string nom;
    std::vector<PointMesure> points;
};

// The smallest and largest finite values of an axis: the automatic range covers them.
struct Etendue {
    std::optional<double> min;
    std::optional<double> max;
    void inclure(double valeur);
    // The range that shows them (analyse/graduations.h), or `defaut` when there is none.
    Intervalle intervalle(Intervalle defaut) const;
};

struct SceneGraphe {
    // "Calibre sélectionné : 2 mS/cm", and " — corrigée de la dilution"; empty for pH.
    std::string titre;
    std::string titre_x;
    std::string titre_y;
    // The readings are conductivities on a calibre (otherwise pH): what pointing says of them.
    bool conductivite = true;
    // Every number of the plot with a decimal comma: axes, legend, labels, pointing (the kinetics
    // window writes them so throughout; the measurement windows keep their points).
    bool virgules = false;
    // No legend over the plot: a small plot whose law is written beside it, where any place
    // of the legend would cover readings.
    bool sans_legende = false;

    // The data set, in its order: each point as measured, whether the reading was saturated, and
    // where it is drawn when that differs: corrected for the dilution (`corrigee`, the measured
    // value then drawn faint behind it), or its time in minutes (`echelle_x`, 1/60). A point with
    // a coordinate that is not finite keeps its rank but is not drawn.
    std::vector<PointMesure> mesures;
    std::vector<bool> saturees;
    // For each point, whether it was taken before its reading had settled; empty when none was.
    std::vector<bool> non_stabilisees;
    bool non_stabilisee(std::size_t indice) const {
        return indice < non_stabilisees.size() && non_stabilisees[indice];
    }
    bool corrigee = false;
    double echelle_x = 1.0; // the drawn abscissa is the measured one times this
    bool redessinees = false;
    std::vector<PointMesure> dessinees; // empty unless `redessinees`
    const std::vector<PointMesure>& positions() const { return redessinees ? dessinees : mesures; }

    // The calibration line, its legend and the warning beside it (saturated standards in its
    // fit, or empty). The legend shows whenever a line was fitted, even one with no finite point.
    bool ligne_presente = false;
    std::vector<PointMesure> ligne;
    std::string legende_ligne; // "y = 137.8333x (R² = 0.9999)"
    std::string avertissement;

    std::vector<SerieAutreScene> autres;
    std::optional<EquivalenceScene> equivalence;
    // dpH/dV on a second vertical axis, with its own range.
    bool derivee_visible = false;
    std::vector<PointMesure> derivee;
    Intervalle y_derivee{0, 1};

    // The axes' ranges; the vertical one is the calibre's when `y_fixe`, and starts at 0. A run
    // in time shows its planned span (`x_prevu`) from the start, grown to the next round span
    // whenever a reading goes past it, so that the axis does not move at each reading.
    Intervalle x{0, 1};
    std::optional<Intervalle> x_prevu;
    Intervalle y{0, 1};
    Etendue etendue_x;
    Etendue etendue_y;
    std::optional<Intervalle> y_fixe;
};

inline constexpr int nombre_points_ligne = 100;

// A fitted law drawn over the points, in red with its legend, where a calibration line would be.
struct CourbeModele {
    std::vector<PointMesure> points;
    std::string legende;
};

// What the window shows beside its series.
struct VueGraphe {
    bool derivee_visible = false;
    std::vector<SerieAutreScene> autres; // as read from their files
    std::optional<CourbeModele> modele;
    // Drawn in place of an equivalence, in the data's units (seconds for a run): the half-reaction
    // time read on a kinetics curve, and the handles of the fit's time window.
    std::optional<EquivalenceScene> construction;
    // The time axis a run plans to fill, from 0: its duration, or a first span when it has none;
    // and whether it is drawn in minutes, the data staying in seconds.
    std::optional<double> duree_prevue;
    bool temps_en_minutes = false;
};

SceneGraphe construire_scene(const Experience& experience, const SerieMesures& serie,
                             const VueGraphe& vue);

// A plot that no experiment describes (a law linearised, one law's fit beside another's): its
// points, a curve with its legend, and ranges that follow both, negative values included.
SceneGraphe construire_scene_libre(std::string titre_x, std::string titre_y,
                                   std::vector<PointMesure> points,
                                   const std::optional<CourbeModele>& courbe);

// Adds a reading at the end of the data set of a scene as measured (a time-based run's, in time
// order), widening the ranges as building the scene again would. Gives whether a range changed.
bool ajouter_a_la_scene(SceneGraphe& scene, PointMesure mesure, bool saturee);
// The same at `rang`, where the series has put it (a typed abscissa, in sorted order).
bool inserer_dans_la_scene(SceneGraphe& scene, std::size_t rang, PointMesure mesure, bool saturee);
// Whether the scene draws nothing but its points from the data set (no result, line, derivative
// or correction, which a new point changes or clears): a point added then needs that point alone
// inserted, not the scene built again.
bool seuls_les_points_dependent_des_donnees(const SceneGraphe& scene);

// The pointed point's label: the point as measured, what the scale's edge means for it, its
// corrected value, and the hint of the right click.
std::vector<std::string> lignes_survol(const SceneGraphe& scene, std::size_t indice);

// Beside the calibration line: the saturated standards its fit includes, or empty.
std::string avertissement_regression(const SerieMesures& serie);

} // namespace melvorin
