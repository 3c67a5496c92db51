// What the measurement plot places over its chart once its plot area is known: the ticks spaced
// for it, V_E's label, the axes' common factors, the legend where it covers the fewest points,
// and the warning beside it.
#include "trace/graphe_mesures.h"

#include "trace/calque_mesures.h"
#include "trace/graphe_mesures_interne.h"
#include "trace/style_graphe.h"
#include "ui/texte_qt.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTextDocument>

#include <cmath>

namespace melvorin {
namespace {

constexpr double marge_legende_px = 8;

// The legend's size for its two entries, one above the other. Measured from its font: a detached
// legend's own size hint lags behind a label that has just changed.
QSizeF taille_legende(const QLegend* legende, const QStringList& textes) {
    constexpr double marqueur = 10; // px, the entry's colour square
    constexpr double espace = 6;    // px between the square and its text
    constexpr double marge = 10;    // px inside the legend's frame
    // Qt Charts elides a label that fills its room to the last pixel: leave it some air.
    constexpr double reserve = 24;
    QFont police = legende->font();
    if (!legende->markers().isEmpty()) {
        police = legende->markers().constFirst()->font();
    }
    const QFontMetricsF mesure(police);
    double largeur_texte = 0;
    for (const QString& texte : textes) {
        largeur_texte = std::max(largeur_texte, mesure.horizontalAdvance(texte) + reserve);
    }
    const double hauteur_ligne = std::max(mesure.height(), marqueur) + 4;
    return {std::ceil(marqueur + espace + largeur_texte + 2 * marge),
            std::ceil(hauteur_ligne * double(textes.size()) + 2 * marge)};
}

// "V_E = 10.05 mL" as a physicist writes it, with the E in subscript. Rich text shrinks a
// subscript to two thirds of its size: from a third above the label's, it stays readable.
QString etiquette_html(const QString& etiquette) {
    const QString indice =
        QStringLiteral("V<sub style=\"font-size:%1pt\">E</sub>").arg(points_graduations * 4 / 3);
    return etiquette.toHtmlEscaped().replace(QStringLiteral("V_E"), indice);
}

} // namespace

// The plot area settles once the window is laid out, and moves when the labels change: the ticks
// are spaced for the area as it is, and what is placed on it follows.
void GrapheMesures::suivre_zone_trace() {
    calque_->zone_changee();
    const QSizeF taille = longueurs_a_graduer();
    const auto intervalles = [](double longueur) {
        return int(std::floor(longueur / ecart_min_graduations_px));
    };
    if (intervalles(taille.width()) != intervalles(longueurs_graduees_.width()) ||
        intervalles(taille.height()) != intervalles(longueurs_graduees_.height())) {
        graduer_axes();
    } else {
        placer_facteurs();
    }
    placer_etiquette_equivalence();
    placer_legende();
    placer_bandeaux();
}

// V_E's label in green; or, in red and on two lines (the fact, then the advice), what keeps the
// construction from giving it.
void GrapheMesures::placer_etiquette_equivalence() {
    const auto& annotations = calque_->annotations();
    const bool message = !annotations.v_e && !annotations.message.isEmpty();
    cadre_v_e_->setVisible(annotations.v_e.has_value() || message);
    if (!cadre_v_e_->isVisible()) {
        return;
    }
    constexpr double marge = 4;
    const QRectF zone = chart()->plotArea();
    const QColor couleur = message ? rouge_ligne : vert_equivalence;
    cadre_v_e_->setPen(QPen(couleur, 1));
    texte_v_e_->setDefaultTextColor(couleur);
    if (message) {
        QString lignes = annotations.message;
        texte_v_e_->setPlainText(lignes.replace(QStringLiteral(" : "), QStringLiteral(" :\n")));
    } else {
        texte_v_e_->setHtml(etiquette_html(en_virgules(annotations.etiquette_v_e, virgules())));
    }
    texte_v_e_->setPos(marge, marge);
    const QSizeF taille = texte_v_e_->boundingRect().size() + QSizeF(2 * marge, 2 * marge);
    cadre_v_e_->setRect(QRectF(QPointF(0, 0), taille));
    // To the right of the mark, or to its left near the right edge; inside the plot area.
    const double x =
        calque_->en_pixels(QPointF(message ? annotations.x_message : *annotations.v_e, 0)).x();
    double gauche = x + 6;
    if (gauche + taille.width() > zone.right() - 2) {
        gauche = x - 6 - taille.width();
    }
    cadre_v_e_->setPos(std::max(gauche, zone.left() + 2), zone.top() + 6);
}

void GrapheMesures::placer_facteurs() {
    const QRectF zone = chart()->plotArea();
    constexpr double ecart_px = 4;
    // Under the right end of the horizontal axis, below its tick labels; above the top of the
    // vertical axis.
    facteur_x_->setVisible(exposant_x_ != 0);
    if (exposant_x_ != 0) {
        facteur_x_->setText(texte(texte_facteur_commun(exposant_x_)));
        const QFontMetricsF mesure(axe_x_->labelsFont());
        facteur_x_->setPos(zone.right() - facteur_x_->boundingRect().width(),
                           zone.bottom() + mesure.height() + ecart_px);
    }
    facteur_y_->setVisible(exposant_y_ != 0);
    if (exposant_y_ != 0) {
        facteur_y_->setText(texte(texte_facteur_commun(exposant_y_)));
        facteur_y_->setPos(zone.left(),
                           zone.top() - facteur_y_->boundingRect().height() - ecart_px);
    }
}

std::pair<std::vector<QPointF>, std::vector<QLineF>> GrapheMesures::traces_en_pixels() const {
    std::vector<QPointF> points;
    points.reserve(calque_->points().size());
    for (const QPointF& point : calque_->points()) {
        points.push_back(calque_->en_pixels(point));
    }
    std::vector<QLineF> segments;
    const auto& ligne = calque_->ligne();
    for (std::size_t i = 1; i < ligne.size(); ++i) {
        segments.emplace_back(calque_->en_pixels(ligne[i - 1]), calque_->en_pixels(ligne[i]));
    }
    return {std::move(points), std::move(segments)};
}

void GrapheMesures::placer_legende() {
    QLegend* legende = chart()->legend();
    if (!scene_.ligne_presente || scene_.sans_legende) {
        return;
    }
    const QSizeF taille = taille_legende(legende, {texte_legende_points(), texte_legende_ligne()});
    const QRectF zone = chart()->plotArea();
    const auto [points, segments] = traces_en_pixels();
    place_legende_ = choisir_place_legende(zone, taille, marge_legende_px, points, segments);
    const QRectF rectangle = rectangle_legende(place_legende_, zone, taille, marge_legende_px);
    legende->setGeometry(rectangle);
    // A legend shown by the first scene that has a line (a session opened) lays its entries out
    // at once: left to the chart, they stay blank until some later change.
    if (QGraphicsLayout* disposition = legende->layout()) {
        disposition->invalidate();
        disposition->activate();
    }
    legende->update();
    placer_avertissement(rectangle);
}

// Under the legend when it is in the upper half of the plot, above it otherwise, on its side.
void GrapheMesures::placer_avertissement(const QRectF& legende) {
    QString avertissement = scene_.ligne_presente ? texte(scene_.avertissement) : QString();
    cadre_avertissement_->setVisible(!avertissement.isEmpty());
    if (avertissement.isEmpty()) {
        return;
    }
    // Two lines, the fact and the advice, so that it fits the window's plot.
    avertissement.replace(QStringLiteral(" : "), QStringLiteral(" :\n"));
    constexpr double marge = 4;
    texte_avertissement_->setText(en_virgules(avertissement, virgules()));
    texte_avertissement_->setPos(marge, marge);
    const QSizeF taille =
        texte_avertissement_->boundingRect().size() + QSizeF(2 * marge, 2 * marge);
    cadre_avertissement_->setRect(QRectF(QPointF(0, 0), taille));
    const QRectF zone = chart()->plotArea();
    const bool en_haut = legende.center().y() < zone.center().y();
    const bool a_droite = legende.center().x() > zone.center().x();
    double x = a_droite ? legende.right() - taille.width() : legende.left();
    x = std::clamp(x, zone.left() + 2,
                   std::max(zone.left() + 2, zone.right() - taille.width() - 2));
    const double y = en_haut ? legende.bottom() + marge : legende.top() - marge - taille.height();
    cadre_avertissement_->setPos(x, y);
}

} // namespace melvorin
