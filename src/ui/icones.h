// The icon loader, the main window's seven icons and the window icon rule.
//
// A picture that cannot be loaded gives a null pixmap and one diagnostic line on standard
// output; the widget that wanted it is built without an image and the program goes on.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace melvorin {

inline constexpr QSize taille_icone_lanceur{64, 64};
inline constexpr QSize taille_icone_rafraichir{30, 30};
inline constexpr QSize taille_icone_barre_outils{48, 48};
inline constexpr QSize taille_icone_sortie_mesures{32, 32};

// The picture of the assets directory, scaled to exactly `size` (stretched if its proportions
// differ), or a null pixmap after writing the diagnostic line.
QPixmap charger_icone(const QString& nom_fichier, QSize size = taille_icone_lanceur);

// The picture at its natural size (the splash picture), or a null pixmap after the diagnostic
// line.
QPixmap charger_image_naturelle(const QString& nom_fichier);

// The seven icons of the main window; each is null when its file failed to load.
struct IconesPrincipales {
    QPixmap icone_etalon;
    QPixmap icone_conduct;
    QPixmap icone_ph;
    QPixmap icone_measure;
    QPixmap icone_apropos;
    QPixmap icone_quitter;
    QPixmap icone_refresh;
};

// Loads them in a fixed order, so that the diagnostic lines come in that order too.
IconesPrincipales charger_icones();

// Sets the window's icon from "Melvorin.ico"; on any failure the window keeps the default icon
// and nothing is reported.
void appliquer_icone_fenetre(QWidget* fenetre);

} // namespace melvorin
