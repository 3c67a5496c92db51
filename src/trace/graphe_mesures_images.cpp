// The measurement plot as a picture: on the clipboard, in a PNG, SVG or PDF file, or drawn into a
// report's page, exactly as the window shows it.
#include "trace/graphe_mesures.h"

#include "trace/calque_mesures.h"
#include "trace/graphe_mesures_interne.h"

#include <QBuffer>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace melvorin {

void GrapheMesures::dessiner_pour_compte_rendu(QPainter* peintre, const QRectF& cible) {
    // The axes take their new labels at the chart's next layout, which is run here at once.
    const auto redessiner = [this](bool virgules) {
        virgules_ = virgules;
        tracer_scene();
        for (QGraphicsLayout* disposition : {chart()->layout(), chart()->legend()->layout()}) {
            if (disposition) {
                disposition->invalidate();
                disposition->activate();
            }
        }
    };
    redessiner(true);
    dessiner_sur(peintre, cible);
    redessiner(false);
}

void GrapheMesures::dessiner_sur(QPainter* peintre, const QRectF& cible) {
    // The scene as the view shows it, without the pointing highlight (not part of the plot).
    const std::optional<std::size_t> survole = survole_;
    survoler(std::nullopt);
    render(peintre, cible, viewport()->rect());
    survoler(survole);
}

QImage GrapheMesures::image(double facteur) {
    QImage image((QSizeF(viewport()->size()) * facteur).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(facteur);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    dessiner_sur(&peintre, QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
    peintre.end();
    return image;
}

QByteArray GrapheMesures::en_png(int largeur_min_px) {
    const double facteur = std::max(2.0, std::ceil(double(largeur_min_px) / viewport()->width()));
    QImage image = this->image(facteur);
    image.setDevicePixelRatio(1.0);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

QByteArray GrapheMesures::en_svg(const QString& titre) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(viewport()->size());
    svg.setViewBox(viewport()->rect());
    svg.setResolution(logicalDpiX()); // texts in points, as on screen
    svg.setTitle(titre);
    svg.setDescription(QStringLiteral("Graphique exporté par Melvorin"));
    QPainter peintre(&svg);
    dessiner_sur(&peintre, QRectF(viewport()->rect()));
    peintre.end();
    return octets;
}

QByteArray GrapheMesures::en_pdf(const QString& titre) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setTitle(titre);
    pdf.setCreator(QStringLiteral("Melvorin"));
    // One page the plot's shape, 0.75 pt per screen pixel (96 pixels to the inch).
    constexpr double points_par_pixel = 0.75;
    pdf.setPageSize(QPageSize(QSizeF(viewport()->size()) * points_par_pixel, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    QPainter peintre(&pdf);
    dessiner_sur(&peintre, QRectF(0, 0, pdf.width(), pdf.height()));
    peintre.end();
    return octets;
}

} // namespace melvorin
