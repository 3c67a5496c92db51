// The measurement plot as drawn, read back (what the last redraw drew, in data coordinates), and
// pointed at with the mouse: the point under the pointer highlighted with its label, a handle
// dragged, the right click's menu asked.
#include "trace/graphe_mesures.h"

#include "analyse/point_proche.h"
#include "trace/calque_mesures.h"
#include "trace/graphe_mesures_interne.h"
#include "trace/style_graphe.h"
#include "ui/texte_qt.h"

#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>

namespace melvorin {

using graphe_interne::en_qt;
using graphe_interne::z_calque;

const std::vector<QPointF>& GrapheMesures::points_traces() const {
    return calque_->points();
}

const std::vector<QPointF>& GrapheMesures::ligne_tracee() const {
    return calque_->ligne();
}

QString GrapheMesures::texte_legende_points() const {
    return serie_points_->name();
}

QString GrapheMesures::texte_legende_ligne() const {
    return serie_ligne_->name();
}

QStringList GrapheMesures::autres_series_tracees() const {
    QStringList noms;
    for (const CalqueMesures::SerieAutre& serie : calque_->annotations().autres) {
        noms.append(serie.nom);
    }
    return noms;
}

DispositionLegendeAutres GrapheMesures::legende_autres() const {
    return calque_->disposition_legende_autres(font());
}

const std::vector<QLineF>& GrapheMesures::droites_tracees() const {
    return calque_->annotations().droites;
}

QString GrapheMesures::texte_etiquette_equivalence() const {
    return cadre_v_e_->isVisible() ? texte_v_e_->toPlainText() : QString();
}

std::optional<double> GrapheMesures::equivalence_tracee() const {
    return calque_->annotations().v_e;
}

const std::vector<QPointF>& GrapheMesures::derivee_tracee() const {
    return calque_->annotations().derivee;
}

std::optional<std::size_t> GrapheMesures::point_sous(QPoint position_vue) const {
    const QPointF pixel = chart()->mapFromScene(mapToScene(position_vue));
    // A point on the edge of the range (a saturated reading on the calibre's top) is drawn half
    // outside the plot area: it is pointed at over its whole marker.
    const QRectF zone = chart()->plotArea().adjusted(-rayon_pointage_px, -rayon_pointage_px,
                                                     rayon_pointage_px, rayon_pointage_px);
    if (!zone.contains(pixel)) {
        return std::nullopt;
    }
    const QPointF valeur = calque_->en_donnees(pixel);
    const QPointF echelles = calque_->pixels_par_unite();
    return point_le_plus_proche(scene_.positions(), {valeur.x(), valeur.y(), echelles.x(),
                                                     echelles.y(), rayon_pointage_px});
}

QPoint GrapheMesures::position_vue(QPointF valeur) const {
    return mapFromScene(chart()->mapToScene(calque_->en_pixels(valeur)));
}

QString GrapheMesures::texte_survol() const {
    return survole_ ? calque_->texte_survol().join(QLatin1Char('\n')) : QString();
}

void GrapheMesures::survoler(std::optional<std::size_t> indice) {
    if (indice == survole_) {
        return;
    }
    survole_ = indice;
    // The pointed point's label comes above V_E's box, which otherwise covers the points near
    // the top of the plot.
    calque_->setZValue(indice ? cadre_v_e_->zValue() + 1 : z_calque);
    if (!indice) {
        calque_->survoler(std::nullopt, {});
        return;
    }
    QStringList lignes;
    for (const std::string& ligne : lignes_survol(scene_, *indice)) {
        lignes.append(en_virgules(texte(ligne), virgules()));
    }
    calque_->survoler(en_qt(scene_.positions()[*indice]), lignes);
}

std::optional<int> GrapheMesures::poignee_sous(QPoint position_vue) const {
    // A little more room than for a point: the handle is grabbed, not just pointed at.
    constexpr double rayon_prise_px = rayon_pointage_px + 4;
    const QPointF pixel = chart()->mapFromScene(mapToScene(position_vue));
    for (std::size_t i = 0; i < poignees_.size(); ++i) {
        const QPointF ecart = calque_->en_pixels(poignees_[i]) - pixel;
        if (std::hypot(ecart.x(), ecart.y()) <= rayon_prise_px) {
            return int(i);
        }
    }
    return std::nullopt;
}

double GrapheMesures::abscisse_sous(QPoint position_vue) const {
    return calque_->en_donnees(chart()->mapFromScene(mapToScene(position_vue))).x();
}

void GrapheMesures::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton) {
        poignee_tenue_ = poignee_sous(evenement->position().toPoint());
        if (poignee_tenue_) {
            viewport()->setCursor(Qt::ClosedHandCursor);
            evenement->accept();
            return;
        }
    }
    QChartView::mousePressEvent(evenement);
}

void GrapheMesures::mouseReleaseEvent(QMouseEvent* evenement) {
    if (poignee_tenue_ && evenement->button() == Qt::LeftButton) {
        poignee_tenue_.reset();
        viewport()->unsetCursor();
        evenement->accept();
        return;
    }
    QChartView::mouseReleaseEvent(evenement);
}

void GrapheMesures::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint position = evenement->position().toPoint();
    if (poignee_tenue_) {
        Q_EMIT poignee_deplacee(*poignee_tenue_, abscisse_sous(position));
        evenement->accept();
        return;
    }
    if (poignee_sous(position)) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else {
        viewport()->unsetCursor();
    }
    survoler(point_sous(position));
    QChartView::mouseMoveEvent(evenement);
}

void GrapheMesures::leaveEvent(QEvent* evenement) {
    survoler(std::nullopt);
    QChartView::leaveEvent(evenement);
}

void GrapheMesures::contextMenuEvent(QContextMenuEvent* evenement) {
    const std::optional<std::size_t> indice = point_sous(evenement->pos());
    survoler(indice);
    Q_EMIT menu_demande(evenement->globalPos(), indice ? qint64(*indice) : -1);
}

QString GrapheMesures::texte_facteur_x() const {
    return facteur_x_->isVisible() ? facteur_x_->text() : QString();
}

QString GrapheMesures::texte_facteur_y() const {
    return facteur_y_->isVisible() ? facteur_y_->text() : QString();
}

QString GrapheMesures::texte_avertissement() const {
    return cadre_avertissement_->isVisible() ? texte_avertissement_->text() : QString();
}

} // namespace melvorin
