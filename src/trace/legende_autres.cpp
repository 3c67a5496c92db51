#include "trace/legende_autres.h"

#include "trace/placement_legende.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace melvorin {
namespace {

constexpr int longueur_nom_court = 12;
// The legend takes at most this share of the plot area's height before it goes to columns.
constexpr double part_hauteur_max = 0.5;
constexpr double marge_px = 6;

} // namespace

QString nom_court(const QString& nom) {
    QString court = nom;
    if (court.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        court.chop(4);
    }
    if (court.size() > longueur_nom_court) {
        court = court.left(longueur_nom_court - 1) + QStringLiteral("…");
    }
    return court;
}

namespace {

// One entry a series; past the most a legend shows, short names and a last entry that counts the
// others.
std::vector<DispositionLegendeAutres::Entree> entrees_legende(const QStringList& noms) {
    const bool compacte = noms.size() > series_max_legende;
    const int montrees = compacte ? series_max_legende - 1 : int(noms.size());
    std::vector<DispositionLegendeAutres::Entree> entrees;
    for (int i = 0; i < montrees; ++i) {
        entrees.push_back({compacte ? nom_court(noms[i]) : noms[i], i, {}});
    }
    if (compacte) {
        entrees.push_back(
            {QStringLiteral("et %1 autres séries").arg(noms.size() - montrees), -1, {}});
    }
    return entrees;
}

// The numbers of columns to try: those preferred, then more of them, then fewer (taller).
std::vector<int> colonnes_a_essayer(int colonnes_preferees, int nombre) {
    std::vector<int> essais;
    for (int c = colonnes_preferees; c <= std::min(nombre, colonnes_preferees + 2); ++c) {
        essais.push_back(c);
    }
    for (int c = colonnes_preferees - 1; c >= 1; --c) {
        essais.push_back(c);
    }
    return essais;
}

struct DispositionEssayee {
    int colonnes;
    QRectF cadre;
};

// Of the numbers of columns to try, the first whose box fits and covers the fewest points, with
// its place; when none fits, the preferred one at the top right.
DispositionEssayee placer_au_mieux(int colonnes_preferees, int nombre,
                                   const std::function<QSizeF(int)>& taille_en, const QRectF& zone,
                                   const std::vector<QPointF>& points) {
    const QRectF interieur = zone.adjusted(marge_px, marge_px, -marge_px, -marge_px);
    std::optional<DispositionEssayee> meilleur;
    std::size_t moins_couverts = std::numeric_limits<std::size_t>::max();
    for (const int c : colonnes_a_essayer(colonnes_preferees, nombre)) {
        const QSizeF taille = taille_en(c);
        if (taille.width() > interieur.width() || taille.height() > interieur.height()) {
            continue;
        }
        const PlaceLegende place = choisir_place_legende(zone, taille, marge_px, points, {});
        const QRectF cadre = rectangle_legende(place, zone, taille, marge_px);
        const auto couverts = std::size_t(std::count_if(
            points.begin(), points.end(), [&](const QPointF& p) { return cadre.contains(p); }));
        if (couverts < moins_couverts) {
            moins_couverts = couverts;
            meilleur = DispositionEssayee{c, cadre};
            if (couverts == 0) {
                break;
            }
        }
    }
    if (!meilleur) { // fits nowhere: top right
        return {colonnes_preferees, rectangle_legende(PlaceLegende::haut_droite, zone,
                                                      taille_en(colonnes_preferees), marge_px)};
    }
    return *meilleur;
}

} // namespace

DispositionLegendeAutres disposer_legende_autres(const QStringList& noms,
                                                 const QFontMetricsF& mesure, const QRectF& zone,
                                                 double rayon_marqueur,
                                                 const std::vector<QPointF>& points) {
    DispositionLegendeAutres disposition;
    if (noms.isEmpty()) {
        return disposition;
    }
    std::vector<DispositionLegendeAutres::Entree> entrees = entrees_legende(noms);
    disposition.hauteur_ligne = mesure.height() + 2;
    double largeur_texte = 0;
    for (const auto& entree : entrees) {
        largeur_texte = std::max(largeur_texte, mesure.horizontalAdvance(entree.texte));
    }
    disposition.largeur_colonne = 3 * rayon_marqueur + 10 + largeur_texte;
    const int nombre = int(entrees.size());
    const auto taille_en = [&](int colonnes) {
        const int lignes = (nombre + colonnes - 1) / colonnes;
        return QSizeF(disposition.largeur_colonne * colonnes + 4,
                      disposition.hauteur_ligne * lignes + 6);
    };
    // The columns that keep it within half the plot's height first, then more columns, then
    // fewer (taller): the first shape and place that cover the fewest points.
    const int lignes_max =
        std::max(1, int(std::floor(zone.height() * part_hauteur_max / disposition.hauteur_ligne)));
    const DispositionEssayee placement =
        placer_au_mieux((nombre + lignes_max - 1) / lignes_max, nombre, taille_en, zone, points);
    const int colonnes = placement.colonnes;
    disposition.cadre = placement.cadre;
    const int lignes = (nombre + colonnes - 1) / colonnes;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        const int colonne = int(i) / lignes;
        const int ligne = int(i) % lignes;
        entrees[i].position =
            disposition.cadre.topLeft() + QPointF(2 + colonne * disposition.largeur_colonne,
                                                  3 + ligne * disposition.hauteur_ligne);
    }
    disposition.entrees = std::move(entrees);
    return disposition;
}

} // namespace melvorin
