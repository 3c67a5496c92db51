/*
 * Works out, from sizes and frame numbers alone, where the splash screen goes and how its bar
 * looks, keeping no state between calls. EcranDemarrage asks for the geometry once as it is built,
 * then for a colour and a width at each frame.
 */
#include "app/animation_demarrage.h"

namespace melvorin {
namespace {

int diviser_vers_moins_infini(int dividende, int diviseur) {
    // C++ truncates towards zero, so an inexact negative quotient is lowered by one: for -5 and 2,
    // -2 becomes -3.
    const int quotient = dividende / diviseur;
    const bool reste_negatif = (dividende % diviseur != 0) && ((dividende < 0) != (diviseur < 0));
    return reste_negatif ? quotient - 1 : quotient;
}

constexpr int hauteur_sous_image = 40; // px below the picture, for the bar

} // namespace

QRect geometrie_splash(QSize ecran, std::optional<QSize> image) {
    const QSize taille = image ? QSize(image->width(), image->height() + hauteur_sous_image)
                               : taille_splash_sans_image;
    const int x = diviser_vers_moins_infini(ecran.width() - taille.width(), 2);
    const int y = diviser_vers_moins_infini(ecran.height() - taille.height(), 2);
    return QRect(QPoint(x, y), taille);
}

QString couleur_barre(int etape) {
    // Truncated, not rounded: frame 25 gives 127 (#ff7f00), not 128.
    const int vert = static_cast<int>(static_cast<double>(etape) / nombre_etapes_barre * 255);
    return QStringLiteral("#ff") + QStringLiteral("%1").arg(vert, 2, 16, QLatin1Char('0')) +
           QStringLiteral("00");
}

double largeur_barre(int etape, int largeur_canevas) {
    const int largeur = largeur_canevas == 0 ? largeur_canevas_inconnue : largeur_canevas;
    return static_cast<double>(etape) / nombre_etapes_barre * largeur;
}

} // namespace melvorin
