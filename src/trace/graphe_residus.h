// A small plot of a fit's residuals against its abscissa, with ticks on both axes: points
// scattered evenly about zero say the law fits; a curve or a trend says it does not. The
// calibration line's (σ − K·c against c) by default, a rate law's against the time.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/compte_rendu.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace melvorin {

// What the caption names: "résidus σ − K·c (de −0.0049 à +0.0039 mS/cm) selon c (mol/L)".
struct LibellesResidus {
    QString residu = QStringLiteral("σ − K·c");
    QString unite = QStringLiteral("mS/cm");
    QString abscisse = QStringLiteral("c (mol/L)");
    bool etendue = true; // the residuals' range in the caption; without it, only the unit
};

// A caption named by the report's content (experience/compte_rendu.h) as the widget writes it;
// `etendue`: with the residuals' range, where the figure is wide enough.
LibellesResidus libelles_residus(const LegendeResidus& legende, bool etendue);

// The markers' diameter for `nombre` residuals across `largeur_px`: the plot's own while they
// have room, smaller as they crowd (a marker about one and a half times the room each has, down
// to 2.5 px), so that a run of 3,000 readings draws a band of dots, not a solid block.
double diametre_marqueurs_residus(std::size_t nombre, double largeur_px);

class GrapheResidus : public QWidget {
    Q_OBJECT
public:
    // `virgules`: its numbers with decimal commas, for a French report.
    explicit GrapheResidus(std::vector<PointMesure> residus, QWidget* parent = nullptr,
                           bool virgules = false, LibellesResidus libelles = {});
    void changer_residus(std::vector<PointMesure> residus, LibellesResidus libelles);
    QSize sizeHint() const override { return {360, 160}; }
    // The caption: the residuals' own range, signed, and the abscissa.
    QString legende() const;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    std::vector<PointMesure> residus_;
    bool virgules_ = false;
    LibellesResidus libelles_;
};

} // namespace melvorin
