#include "trace/histogramme_tirages.h"

#include "common/texte_nombre.h"
#include "trace/style_graphe.h"
#include "ui/texte_qt.h"

#include <QPainter>

#include <algorithm>

namespace melvorin {
namespace {

QString nombre(double valeur, bool virgules) {
    return en_virgules(texte(formater_g(valeur)), virgules);
}

} // namespace

HistogrammeTirages::HistogrammeTirages(const ResultatMonteCarlo& tirages, const QString& grandeur,
                                       QWidget* parent, bool virgules)
    : QWidget(parent)
    , tirages_(tirages)
    , grandeur_(grandeur)
    , virgules_(virgules) {
    setObjectName(QStringLiteral("histogramme_tirages"));
    setMinimumHeight(120);
}

void HistogrammeTirages::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillRect(rect(), Qt::white);
    const Histogramme& histogramme = tirages_.histogramme;
    if (histogramme.effectifs.empty()) {
        return;
    }
    const int hauteur_texte = fontMetrics().height();
    // The plot area, with room for two lines of text below.
    const QRectF zone(8, 6, width() - 16, height() - 12 - 2 * hauteur_texte);
    const double debut = histogramme.debut;
    const double fin = debut + histogramme.largeur_classe * double(histogramme.effectifs.size());
    const double etendue = fin > debut ? fin - debut : 1.0;
    const auto x_de = [&](double valeur) {
        return zone.left() + (valeur - debut) / etendue * zone.width();
    };
    const std::size_t plus_haut =
        *std::max_element(histogramme.effectifs.begin(), histogramme.effectifs.end());

    peintre.setPen(QPen(bleu_points.darker(130), 1));
    peintre.setBrush(QColor(0x9e, 0xc5, 0xfe));
    const double largeur = zone.width() / double(histogramme.effectifs.size());
    for (std::size_t i = 0; i < histogramme.effectifs.size(); ++i) {
        const double h = zone.height() * double(histogramme.effectifs[i]) / double(plus_haut);
        peintre.drawRect(QRectF(zone.left() + double(i) * largeur, zone.bottom() - h, largeur, h));
    }
    peintre.setPen(QPen(presque_noir, 1));
    peintre.drawLine(zone.bottomLeft(), zone.bottomRight());

    // The mean, and the interval holding 95 % of the draws.
    peintre.setPen(QPen(rouge_ligne, 2));
    peintre.drawLine(QPointF(x_de(tirages_.moyenne), zone.top()),
                     QPointF(x_de(tirages_.moyenne), zone.bottom()));
    peintre.setPen(QPen(vert_equivalence, 1.5, Qt::DashLine));
    for (double borne : {tirages_.quantile_2_5, tirages_.quantile_97_5}) {
        peintre.drawLine(QPointF(x_de(borne), zone.top()), QPointF(x_de(borne), zone.bottom()));
    }

    peintre.setPen(presque_noir);
    const QRectF ligne1(zone.left(), zone.bottom() + 2, zone.width(), hauteur_texte);
    peintre.drawText(ligne1, Qt::AlignLeft, nombre(debut, virgules_));
    peintre.drawText(ligne1, Qt::AlignRight, nombre(fin, virgules_));
    peintre.drawText(ligne1, Qt::AlignHCenter, grandeur_);
    const QRectF ligne2 = ligne1.translated(0, hauteur_texte);
    peintre.drawText(ligne2, Qt::AlignHCenter,
                     QStringLiteral("moyenne (rouge) et 95 % des tirages (vert, pointillés)"));
}

} // namespace melvorin
