// The arithmetic of the splash screen, kept apart from its widgets: where it is placed and what
// each frame of its progress bar looks like.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace melvorin {

inline constexpr int nombre_etapes_barre = 50;       // frames 0 to 50 are drawn: 51 in all
inline constexpr int delai_trame_ms = 60;            // between the end of a frame and the next one
inline constexpr int hauteur_barre = 30;             // px
inline constexpr int largeur_canevas_inconnue = 300; // px, used when the canvas reports 0
inline constexpr QSize taille_splash_sans_image{400, 100};

// The splash screen's geometry: the picture's size plus 40 px for the bar, or 400 x 100 without
// a picture, centred on the screen with divisions rounded towards minus infinity (a splash larger
// than the screen overhangs both edges).
QRect geometrie_splash(QSize ecran, std::optional<QSize> image);

// "#rrggbb" with red 255, green = floor(etape / 50 * 255), blue 0: #ff0000 at frame 0, #ff7f00 at
// frame 25, #ffff00 at frame 50.
QString couleur_barre(int etape);

// The bar's right edge in px, possibly fractional; a canvas width of 0 counts as 300.
double largeur_barre(int etape, int largeur_canevas);

} // namespace melvorin
