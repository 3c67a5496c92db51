// The measurement plot's look, shared by the chart and by the layer that paints the data: sizes at
// the plot's 100 dots per inch, and colours read on a projector from the back of a room.
#pragma once

#include <QColor>

namespace melvorin {

// A marker of area 50 pt² is √50 pt across, 9.8 px; the calibration line is 2 pt wide, 2.8 px.
inline constexpr double diametre_marqueur_px = 9.82;
inline constexpr double epaisseur_ligne_px = 2.78;
inline const QColor bleu_points(0x00, 0x00, 0xFF);
inline const QColor rouge_ligne(0xFF, 0x00, 0x00);

// Near-black axes and texts, a grid light enough to stay behind the points but still visible,
// no text under 10 pt.
inline const QColor presque_noir(0x1a, 0x1a, 0x1a);
inline const QColor gris_grille(0xc4, 0xc4, 0xc4);
inline constexpr double epaisseur_axe_px = 1.3;
inline constexpr int points_graduations = 10;
inline constexpr int points_titres_axes = 11;
inline constexpr int points_titre = 12;

// The analysis in colours of its own: the equivalence in dark green, the derivative in orange.
inline const QColor vert_equivalence(0x1b, 0x7a, 0x2e);
inline const QColor orange_derivee(0xd9, 0x5f, 0x02);
inline constexpr double epaisseur_analyse_px = 2.0;
inline constexpr double rayon_pointage_px = 8;      // how near the pointer must come to a point
inline constexpr double epaisseur_saturee_px = 2.0; // the open triangle of a saturated reading

// The other pairs' series: the Okabe–Ito colours, told apart by colour-blind students, without
// the blue of the window's own points; after six series the markers change shape.
inline const QColor couleurs_autres_series[] = {
    QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9), QColor(0x00, 0x9E, 0x73),
    QColor(0xD5, 0x5E, 0x00), QColor(0xCC, 0x79, 0xA7), QColor(0x00, 0x00, 0x00),
};

} // namespace melvorin
