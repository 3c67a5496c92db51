// The measurement plot: the data set as blue points, the calibration line in red with its
// legend, axis labels, grid, the vertical range rule and the calibre in the title; the analysis,
// pointing, and the plot as a picture. All the chart code of the program is here, so that a
// change of plotting library touches this file only.
//
// The points and the lines are painted by a layer of our own (windows/calque_mesures) rather than
// by Qt Charts' series; two empty series give the legend its entries, and category axes carry
// tick labels written by the program's number format.
#pragma once

#include "analyse/graduations.h"
#include "analyse/lectures_saturees.h"
#include "analyse/regression.h"
#include "common/donnees_mesure.h"
#include "trace/legende_autres.h"
#include "trace/placement_legende.h"

#include <QChartView>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCategoryAxis;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QGraphicsTextItem;
class QLineSeries;
class QScatterSeries;

namespace melvorin {

class CalqueMesures;

// The vertical range (lower, upper) at this moment, or nothing for an automatic range.
using RegleLimitesY = std::function<std::optional<std::pair<double, double>>()>;

// What the equivalence of a titration adds to the plot: dashed lines and a dashed vertical mark
// at V_E with its value.
struct TraceEquivalence {
    std::vector<QLineF> droites; // in data coordinates
    double v_e = 0;
    QString etiquette; // "V_E = 10.05 mL"
    // The parallel tangents, drawn solid, and their points of contact, which the pointer can
    // drag along the curve.
    std::vector<QLineF> tangentes;
    std::vector<QPointF> poignees;
};

// A text read at every redraw: from where it is kept, or from a function that makes it.
class TexteSuivi {
public:
    TexteSuivi() = default;
    TexteSuivi(const QString* texte)
        : lire_([texte] { return *texte; }) {}
    explicit TexteSuivi(std::function<QString()> lire)
        : lire_(std::move(lire)) {}
    QString operator()() const { return lire_ ? lire_() : QString(); }

private:
    std::function<QString()> lire_;
};

struct EntreesGraphe {
    QString xlabel;
    QString ylabel;
    bool with_calibre = true;
    RegleLimitesY y_limits;
    // The window's state, read at every redraw.
    const std::vector<PointMesure>* donnees = nullptr;
    const std::optional<ModeleRegression>* modele_regression = nullptr;
    TexteSuivi calibre_var;
    // The analysis shown, if any (absent: never any).
    std::function<std::optional<TraceEquivalence>()> equivalence;
    const bool* derivee_visible = nullptr; // dpH/dV on a second vertical axis
    // The readings at the top of the scale, marked apart (absent pointer: none).
    const LecturesSaturees* lectures_saturees = nullptr;
    // V₀ when the conductivities are shown corrected for the dilution, σ·(V₀ + V)/V₀ (absent, or
    // nothing: as measured).
    std::function<std::optional<double>()> volume_initial;
    // Other pairs' series of the same experiment, drawn beneath (absent: none).
    struct SerieAutre {
        QString nom;
        const std::vector<PointMesure>* points;
    };
    std::function<std::vector<SerieAutre>()> autres_series;
    // A warning on the analysis shown, drawn in red beside the legend (absent, or empty: none):
    // saturated standards in the calibration line's fit.
    std::function<QString()> avertissement;
};

class GrapheMesures : public QChartView {
    Q_OBJECT
public:
    static constexpr int nombre_points_ligne = 100;

    // `taille_reference`, when given, magnifies the whole plot, texts, markers and lines alike,
    // as much as a plot of that size fits in the view: the full-screen view draws the
    // measurement window's plot at its own size and enlarges it, so that it keeps the same ticks
    // and the same look. Without it (the window's plot), nothing is magnified.
    explicit GrapheMesures(EntreesGraphe entrees, QWidget* parent = nullptr,
                           QSize taille_reference = {});
    double echelle() const { return echelle_; }

    // Redraws everything from the inputs and renders at once.
    void maj_graphe();

    // What the last redraw drew, in data coordinates (non-finite values left out).
    const std::vector<QPointF>& points_traces() const;
    const std::vector<QPointF>& ligne_tracee() const;
    bool ligne_presente() const { return ligne_presente_; }
    QString texte_legende_points() const;
    QString texte_legende_ligne() const;
    PlaceLegende place_legende() const { return place_legende_; }
    // The warning beside the legend as drawn, or empty.
    QString texte_avertissement() const;
    QCategoryAxis* axe_x() const { return axe_x_; }
    QCategoryAxis* axe_y() const { return axe_y_; }
    // The common factor shown at the end of each axis ("×10⁻⁵"), or empty.
    QString texte_facteur_x() const;
    QString texte_facteur_y() const;

    // The analysis as drawn by the last redraw; the label beside V_E as it reads ("VE = 10.05
    // mL", the E in subscript).
    QString texte_etiquette_equivalence() const;
    const std::vector<QLineF>& droites_tracees() const;
    // Other pairs' series as drawn: their names, in the legend's order; their legend as laid out
    // (in the chart's coordinates, like plotArea()).
    QStringList autres_series_tracees() const;
    DispositionLegendeAutres legende_autres() const;
    std::optional<double> equivalence_tracee() const;
    const std::vector<QPointF>& derivee_tracee() const;
    QCategoryAxis* axe_derivee() const { return axe_derivee_; }

    // The plot as a picture, exactly as drawn (without the pointing highlight): an image at
    // `facteur` times the screen's resolution, a PNG file at least `largeur_min_px` wide, an SVG
    // file (vector) and a one-page PDF file.
    QImage image(double facteur);
    QByteArray en_png(int largeur_min_px);
    QByteArray en_svg(const QString& titre);
    QByteArray en_pdf(const QString& titre);
    // The plot drawn as it is into `cible` of any painter (a report's page): as vectors on a
    // vector device.
    void dessiner_sur(QPainter* peintre, const QRectF& cible);
    // The same for a French report: its numbers (ticks, V_E, the line's legend) with decimal
    // commas. The screen keeps its points.
    void dessiner_pour_compte_rendu(QPainter* peintre, const QRectF& cible);

    // Pointing: the data set's point drawn within a few pixels of a place of the view, and the
    // point highlighted now with its label ("(12.5 ; 0.484)" and a word on the right click).
    std::optional<std::size_t> point_sous(QPoint position_vue) const;
    // Where a value is drawn, in the view's coordinates.
    QPoint position_vue(QPointF valeur) const;
    std::optional<std::size_t> point_survole() const { return survole_; }
    QString texte_survol() const;

    // The draggable point drawn within a few pixels of a place of the view (its rank in the
    // trace's `poignees`), and the volume under a place of the view.
    std::optional<int> poignee_sous(QPoint position_vue) const;
    double abscisse_sous(QPoint position_vue) const;

Q_SIGNALS:
    // A right click on the plot: where, and the point under the pointer (-1 for none).
    void menu_demande(QPoint position_globale, qint64 indice_point);
    // A tangent's point of contact dragged to `abscisse` (the pointer's volume).
    void poignee_deplacee(int indice, double abscisse);

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void survoler(std::optional<std::size_t> indice);
    void tracer_derivee(Intervalle x);
    void graduer_axes();
    QSizeF longueurs_a_graduer() const;
    void suivre_zone_trace();
    void placer_facteurs();
    void placer_etiquette_equivalence();
    void placer_legende();
    void placer_avertissement(const QRectF& legende);
    void adapter_a_l_echelle();

    EntreesGraphe entrees_;
    QSize taille_reference_;
    double echelle_ = 1.0;
    CalqueMesures* calque_ = nullptr;
    QScatterSeries* serie_points_ = nullptr; // empty: the legend's marker for the points
    QLineSeries* serie_ligne_ = nullptr;     // empty: the legend's marker for the line
    QCategoryAxis* axe_x_ = nullptr;
    QCategoryAxis* axe_y_ = nullptr;
    QCategoryAxis* axe_derivee_ = nullptr;
    Intervalle intervalle_derivee_{0, 1};
    std::optional<std::size_t> survole_;
    std::vector<QPointF> poignees_;     // as last drawn, in data coordinates
    std::vector<PointMesure> corriges_; // the points as drawn when corrected for the dilution
    std::optional<int> poignee_tenue_;  // being dragged
    QGraphicsRectItem* cadre_v_e_ = nullptr;
    QGraphicsTextItem* texte_v_e_ = nullptr;
    QGraphicsRectItem* cadre_avertissement_ = nullptr;
    QGraphicsSimpleTextItem* texte_avertissement_ = nullptr;
    QGraphicsSimpleTextItem* facteur_x_ = nullptr;
    QGraphicsSimpleTextItem* facteur_y_ = nullptr;
    Intervalle intervalle_x_{0, 1};
    Intervalle intervalle_y_{0, 1};
    QSizeF longueurs_graduees_; // the plot area the ticks were spaced for
    int exposant_x_ = 0;
    int exposant_y_ = 0;
    bool ligne_presente_ = false;
    bool virgules_ = false; // numbers written for a French report
    PlaceLegende place_legende_ = PlaceLegende::haut_droite;
};

} // namespace melvorin
