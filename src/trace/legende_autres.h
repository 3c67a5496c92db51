// The legend of the other pairs' series on the plot: the file names, in columns when they are
// many, short and with "et 18 autres séries" beyond a dozen, placed where it covers the fewest
// points of any series. Geometry in the plot's pixels.
#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace melvorin {

// Beyond this many series the legend is compact: short names, and the last line counts the rest.
inline constexpr int series_max_legende = 12;

struct DispositionLegendeAutres {
    struct Entree {
        QString texte;
        int serie = -1;   // the series whose marker goes before it; -1 for the line of the rest
        QPointF position; // the entry's top left corner
    };
    std::vector<Entree> entrees;
    QRectF cadre;
    double hauteur_ligne = 0;
    double largeur_colonne = 0;
};

// `noms`: the series' names, in order; `rayon_marqueur`: the markers' half size; `points`: every
// point drawn, in pixels, which the legend should leave uncovered.
DispositionLegendeAutres disposer_legende_autres(const QStringList& noms,
                                                 const QFontMetricsF& mesure, const QRectF& zone,
                                                 double rayon_marqueur,
                                                 const std::vector<QPointF>& points);

// A file name as the compact legend writes it: without ".csv", cut to 12 characters.
QString nom_court(const QString& nom);

} // namespace melvorin
