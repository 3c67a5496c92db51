// A small plot of the calibration line's residuals, σ − K·c against c, with ticks on both axes:
// points scattered evenly about zero say the line fits; a curve or a trend says it does not.
#pragma once

#include "common/donnees_mesure.h"

#include <QWidget>

#include <vector>

namespace melvorin {

class GrapheResidus : public QWidget {
    Q_OBJECT
public:
    // `virgules`: its numbers with decimal commas, for a French report.
    explicit GrapheResidus(std::vector<PointMesure> residus, QWidget* parent = nullptr,
                           bool virgules = false);
    QSize sizeHint() const override { return {360, 160}; }
    // The caption: the residuals' own range, signed, and the abscissa.
    QString legende() const;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    std::vector<PointMesure> residus_;
    bool virgules_ = false;
};

} // namespace melvorin
