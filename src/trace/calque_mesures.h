// The layer of the measurement plot that paints the data: the points, the calibration line, what
// an analysis adds (the equivalence's lines and mark, the derivative) and the pointed point. One
// graphics item paints them all in one pass: a scatter series costs one item per point (about
// 15 s for 100,000 points). It knows the plot area only through the function it is given, and
// nothing of the plotting library.
#pragma once

#include "analyse/graduations.h"
#include "trace/legende_autres.h"

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace melvorin {

class CalqueMesures : public QGraphicsItem {
public:
    CalqueMesures(QGraphicsItem* parent, std::function<QRectF()> zone_trace);

    // Another pair's series, drawn beneath the window's own points: its colour, its marker (0 a
    // disc, 1 a square, 2 a diamond) and its name in the legend.
    struct SerieAutre {
        std::vector<QPointF> points;
        QColor couleur;
        int forme = 0;
        QString nom;
    };

    // What an analysis adds, in data coordinates; the derivative has its own vertical range.
    struct Annotations {
        std::vector<QLineF> droites;
        std::optional<double> v_e;
        QString etiquette_v_e;
        // Said in place of V_E's label, over the volume it concerns.
        QString message;
        double x_message = 0;
        std::vector<QPointF> derivee;
        Intervalle y_derivee{0, 1};
        std::vector<QLineF> tangentes;        // solid
        std::vector<QPointF> poignees;        // open discs the pointer can drag
        std::vector<QPointF> points_pales;    // the measured values behind corrected ones
        std::vector<QPointF> non_stabilisees; // ringed: taken before the reading had settled
        std::vector<SerieAutre> autres;
    };

    // What to paint, in data coordinates (finite values only), over the ranges of the axes.
    // `saturees`: for each point, whether its reading was at the top of the scale (drawn as an
    // open triangle pointing up, a lower bound); empty when none was.
    void definir(std::vector<QPointF> points, std::vector<bool> saturees,
                 std::vector<QPointF> ligne, Intervalle x, Intervalle y, Annotations annotations);
    // One point more, painted with the others; and the axes' new ranges.
    void ajouter_point(QPointF point, bool saturee);
    void changer_intervalles(Intervalle x, Intervalle y);
    // The plot area has moved or changed size (an axis came or went, the labels grew): the layer
    // covers it, so the scene must forget the old extent and repaint all of the new one. Without
    // this the view repaints only what the chart's own items invalidated, and the points stay
    // drawn at their old places around the new ones.
    void zone_changee();
    // The pointed point and its label, or none.
    void survoler(std::optional<QPointF> point, QStringList texte);

    // Between data coordinates and the plot's pixels.
    QPointF en_pixels(QPointF valeur) const { return en_pixels(valeur, y_); }
    QPointF en_pixels(QPointF valeur, Intervalle y) const {
        return en_pixels(valeur, y, zone_trace_());
    }
    // The same on a plot area already known: painting 100,000 points asks for it once.
    QPointF en_pixels(QPointF valeur, Intervalle y, const QRectF& zone) const;
    QPointF en_donnees(QPointF pixel) const;
    QPointF pixels_par_unite() const;

    const std::vector<QPointF>& points() const { return points_; }
    bool saturee(std::size_t indice) const {
        return indice < saturees_.size() && saturees_[indice];
    }
    const std::vector<QPointF>& ligne() const { return ligne_; }
    const Annotations& annotations() const { return annotations_; }
    const QStringList& texte_survol() const { return texte_survol_; }
    // Where the other series' legend goes, and what it says, written in (a size of) `police`.
    DispositionLegendeAutres disposition_legende_autres(const QFont& police) const;

    // The plot area, and around it the room a saturated reading's triangle may take.
    QRectF boundingRect() const override;
    void paint(QPainter* peintre, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The resolution of the screen the view is on, which the layout is measured at.
    double dpi_ecran() const;
    void peindre_points(QPainter* peintre, const QRectF& zone);
    void peindre_saturee(QPainter* peintre, QPointF centre);
    void peindre_non_stabilisees(QPainter* peintre, const QRectF& zone);
    void peindre_autres(QPainter* peintre, const QRectF& zone);
    void peindre_legende_autres(QPainter* peintre);
    void peindre_analyse(QPainter* peintre, const QRectF& zone);

    std::function<QRectF()> zone_trace_;
    QPixmap marqueur_;
    std::vector<QPointF> points_;
    std::vector<bool> saturees_;
    std::vector<QPointF> ligne_;
    Intervalle x_{0, 1};
    Intervalle y_{0, 1};
    Annotations annotations_;
    std::optional<QPointF> survol_;
    QRectF expose_; // what the paint in progress must cover, in the layer's coordinates
    QStringList texte_survol_;
};

} // namespace melvorin
