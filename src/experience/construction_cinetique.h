// What the kinetics window draws over its readings once the laws are fitted, in seconds (the
// scene puts it in minutes when the axis is): the half-reaction time read on the curve as a
// student draws it, the horizontal at y½ from the first reading to the curve and the mark at t½
// with its label; and the two handles of the fit's time window, on the fitted law at its bounds,
// which the pointer drags along the time axis. No Qt.
#pragma once

#include "analyse/ajustement_cinetique.h"
#include "analyse/lecture_cinetique.h"
#include "experience/equivalence_tracee.h"
#include "experience/experience.h"
#include "experience/scene_graphe.h"

#include <optional>

namespace melvorin {

// Which handle a drag moved: the window's start or its end.
enum class BorneAjustement { debut = 0, fin = 1 };

// `debut` and `fin`: the first and last times fitted.
EquivalenceScene construire_construction_cinetique(const AjustementCinetique& ajustement,
                                                   const std::optional<DemiReactionLue>& lue,
                                                   double debut, double fin);

// A law's curve over the readings' times, evenly, with its legend ("Ordre 1 : k = 0.001 s⁻¹").
CourbeModele courbe_de(const AjustementCinetique& ajustement,
                       const std::vector<PointMesure>& points);

// One law fitted, as its own plot: the readings and the law's curve.
SceneGraphe scene_de_la_loi(const AjustementCinetique& ajustement,
                            const std::vector<PointMesure>& points, const Experience& experience);

// The first order linearised: ln((y∞ − y)/(y∞ − y₀)) against t, from the first-order fit's y₀
// and y∞, with its least-squares line, whose slope is −k ("pente = −0.001 s⁻¹").
SceneGraphe scene_linearisee(const AjustementCinetique& premier_ordre,
                             const std::vector<PointMesure>& points);

} // namespace melvorin
