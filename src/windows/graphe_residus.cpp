#include "windows/graphe_residus.h"

#include "common/texte_nombre.h"
#include "windows/style_graphe.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace melvorin {

GrapheResidus::GrapheResidus(std::vector<PointMesure> residus, QWidget* parent)
    : QWidget(parent)
    , residus_(std::move(residus)) {
    setObjectName(QStringLiteral("graphe_residus"));
    setMinimumHeight(120);
}

void GrapheResidus::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillRect(rect(), Qt::white);
    if (residus_.empty()) {
        return;
    }
    const int hauteur_texte = fontMetrics().height();
    const QRectF zone(8, 6, width() - 16, height() - 12 - hauteur_texte);
    double x_max = 0;
    double r_max = 0;
    for (const PointMesure& point : residus_) {
        x_max = std::max(x_max, point.abscisse);
        r_max = std::max(r_max, std::abs(point.ordonnee));
    }
    if (x_max <= 0) {
        x_max = 1;
    }
    if (r_max <= 0) {
        r_max = 1;
    }
    // From c = 0 to the largest standard, the residuals symmetric about zero.
    const auto vers_ecran = [&](const PointMesure& point) {
        return QPointF(zone.left() + point.abscisse / (1.05 * x_max) * zone.width(),
                       zone.center().y() - point.ordonnee / (1.2 * r_max) * zone.height() / 2);
    };
    peintre.setPen(QPen(rouge_ligne, 1.5));
    peintre.drawLine(QPointF(zone.left(), zone.center().y()),
                     QPointF(zone.right(), zone.center().y()));
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(bleu_points);
    for (const PointMesure& point : residus_) {
        peintre.drawEllipse(vers_ecran(point), diametre_marqueur_px / 2, diametre_marqueur_px / 2);
    }
    peintre.setPen(presque_noir);
    peintre.drawText(QRectF(zone.left(), zone.bottom() + 2, zone.width(), hauteur_texte),
                     Qt::AlignHCenter,
                     QStringLiteral("résidus σ − K·c (de −%1 à %1 mS/cm) selon c")
                         .arg(QString::fromStdString(formater_g(1.2 * r_max))));
}

} // namespace melvorin
