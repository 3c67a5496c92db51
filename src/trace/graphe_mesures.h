// The measurement plot: it draws a scene (experience/scene_graphe.h) as it is given, the data
// set as blue points, the calibration line in red with its legend, axis labels, grid and title,
// the analysis; it points at points and saves itself as a picture. All the chart code of the
// program is here, so that a change of plotting library touches this folder only.
//
// The points and the lines are painted by a layer of our own (trace/calque_mesures) rather than
// by Qt Charts' series; two empty series give the legend its entries, and category axes carry
// tick labels written by the program's number format.
#pragma once

#include "analyse/graduations.h"
#include "common/donnees_mesure.h"
#include "experience/scene_graphe.h"
#include "trace/legende_autres.h"
#include "trace/placement_legende.h"

#include <QChartView>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QCategoryAxis;
class QLabel;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QGraphicsTextItem;
class QLineSeries;
class QScatterSeries;

namespace melvorin {

class CalqueMesures;

class GrapheMesures : public QChartView {
    Q_OBJECT
public:
    // `taille_reference`, when given, magnifies the whole plot, texts, markers and lines alike,
    // as much as a plot of that size fits in the view: the full-screen view draws the
    // measurement window's plot at its own size and enlarges it, so that it keeps the same ticks
    // and the same look. Without it (the window's plot), nothing is magnified.
    explicit GrapheMesures(QWidget* parent = nullptr, QSize taille_reference = {});
    double echelle() const { return echelle_; }

    // Draws a new scene in place of the one drawn, and renders at once.
    void dessiner(SceneGraphe scene);
    // Adds a reading to the scene drawn (a time-based run's, in time order): its point is
    // painted, and the axes change only when the ranges grow.
    void ajouter_point(PointMesure mesure, bool saturee);
    // The same at `rang` of the data set (a typed abscissa, in sorted order).
    void inserer_point(std::size_t rang, PointMesure mesure, bool saturee);
    const SceneGraphe& scene() const { return scene_; }

    // Over the plot, and never in its pictures or the report: the value live, in large digits
    // with its mark below it ("stable", the drift); and a discreet box of advice. Each goes where
    // it covers the fewest points, as the legend does. An empty text takes either away.
    void montrer_en_direct(const QString& valeur, const QString& marque);
    void montrer_conseil(const QString& texte);
    // A discreet line that says the chain's calibration applied ("pH étalonné le …").
    void montrer_etalonnage(const QString& texte);
    QString texte_etalonnage() const;
    // A line that says what the teacher's window follows of the class's folder ("12 binômes,
    // dernier dépôt à 10 h 42"), read from the back of the room in the full-screen view.
    void montrer_classe(const QString& texte);
    QString texte_classe() const;
    // What they say, the value and its mark on two lines; empty when hidden.
    QString texte_en_direct() const;
    QString texte_conseil() const;

    // What the last redraw drew, in data coordinates (non-finite values left out).
    const std::vector<QPointF>& points_traces() const;
    const std::vector<QPointF>& ligne_tracee() const;
    bool ligne_presente() const { return scene_.ligne_presente; }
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
    void construire_axes();
    void construire_legende();
    void construire_cadres();
    // Draws the scene kept, with the numbers in the notation asked (`virgules_`).
    void tracer_scene();
    void survoler(std::optional<std::size_t> indice);
    void graduer_axes();
    QSizeF longueurs_a_graduer() const;
    void suivre_zone_trace();
    void placer_facteurs();
    void placer_etiquette_equivalence();
    void placer_legende();
    void placer_avertissement(const QRectF& legende);
    void adapter_a_l_echelle();
    void placer_bandeaux();
    // The points drawn and the line's segments, in the chart's pixels: what a legend or an
    // overlay should leave uncovered.
    std::pair<std::vector<QPointF>, std::vector<QLineF>> traces_en_pixels() const;

    SceneGraphe scene_;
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
    std::vector<QPointF> poignees_;    // as last drawn, in data coordinates
    std::optional<int> poignee_tenue_; // being dragged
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
    bool virgules_ = false; // numbers written for a French report
    // Decimal commas for the report, or for a window that writes them throughout.
    bool virgules() const { return virgules_ || scene_.virgules; }
    PlaceLegende place_legende_ = PlaceLegende::haut_droite;
    QLabel* en_direct_ = nullptr;
    QLabel* conseil_ = nullptr;
    QLabel* etalonnage_ = nullptr;
    QLabel* classe_ = nullptr;
};

} // namespace melvorin
