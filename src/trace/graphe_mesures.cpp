#include "trace/graphe_mesures.h"

#include "trace/graphe_mesures_interne.h"

#include "analyse/point_proche.h"
#include "common/texte_nombre.h"
#include "trace/calque_mesures.h"
#include "trace/style_graphe.h"
#include "ui/texte_qt.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace melvorin {
namespace {

using graphe_interne::en_qt;
using graphe_interne::z_calque;

// In the full-screen view, ticks at least 50 / 1.5 of the chart's pixels apart: over 70 px on a
// projector's screen, where the labels are about twice the window's size.
constexpr double densite_graduations_en_grand = 1.5;
const QString titre_derivee = QStringLiteral("dpH/dV (mL⁻¹)");

// Writes the ticks on the axis; gives the power of ten its labels are multiples of (0: none).
// `longueur_px`: the length the ticks are spaced for; `largeur_px`: a horizontal axis's length
// in the chart's pixels, where its labels stand side by side (0 for a vertical axis, whose labels
// stand one above the other).
int graduer(QCategoryAxis* axe, Intervalle intervalle, double longueur_px, double largeur_px,
            bool virgules) {
    for (const QString& etiquette : axe->categoriesLabels()) {
        axe->remove(etiquette);
    }
    axe->setRange(intervalle.min, intervalle.max);
    axe->setStartValue(intervalle.min);
    // Qt Charts cuts a label wider than the axis's length shared among its labels and the start
    // ("0.00…"): long labels (0.0025 for a step of 0.0025 over 0.022) get fewer ticks, further
    // apart, until they fit.
    const QFontMetricsF mesure(axe->labelsFont());
    constexpr double air_px = 8; // the chart's padding on both sides, and a little more
    constexpr double reduction = 0.8;
    constexpr int essais_max = 6;
    GraduationAxe graduation = graduer_axe(intervalle, longueur_px);
    double longueur_essai = longueur_px;
    for (int essai = 1; essai < essais_max && graduation.valeurs.size() > 2 && largeur_px > 0;
         ++essai) {
        double largeur_max = 0;
        for (const std::string& etiquette : graduation.etiquettes) {
            largeur_max = std::max(largeur_max, mesure.horizontalAdvance(texte(etiquette)));
        }
        if (largeur_max + air_px <= largeur_px / double(graduation.valeurs.size() + 1)) {
            break;
        }
        longueur_essai *= reduction;
        graduation = graduer_axe(intervalle, longueur_essai);
    }
    for (std::size_t i = 0; i < graduation.valeurs.size(); ++i) {
        axe->append(en_virgules(texte(graduation.etiquettes[i]), virgules), graduation.valeurs[i]);
    }
    return graduation.exposant_commun;
}

QFont police_de_taille(const QFont& base, int points) {
    QFont police = base;
    police.setPointSize(points);
    return police;
}

void styler_axe(QCategoryAxis* axe, const QFont& base) {
    axe->setLinePen(QPen(presque_noir, epaisseur_axe_px));
    axe->setLabelsColor(presque_noir);
    axe->setLabelsFont(police_de_taille(base, points_graduations));
    axe->setTitleBrush(presque_noir);
    axe->setTitleFont(police_de_taille(base, points_titres_axes));
    axe->setGridLinePen(QPen(gris_grille, 1));
}

} // namespace

// Built around its own chart: QChartView(parent) would make a default chart that setChart()
// later releases without deleting.
GrapheMesures::GrapheMesures(QWidget* parent, QSize taille_reference)
    : QChartView(new QChart, parent)
    , taille_reference_(taille_reference) {
    setObjectName(QStringLiteral("graphe"));
    setRenderHint(QPainter::Antialiasing);
    QChart* graphique = chart();
    graphique->setBackgroundRoundness(0);
    // The requested surface: 5 × 4.5 inches at 100 dots per inch.
    setMinimumSize(250, 225);
    resize(500, 450);

    // Tight margins: the plot area is what the fixed window can spare.
    // Room above for half the top tick label, and on the right for half the last one.
    graphique->setMargins(QMargins(4, 10, 16, 4));
    graphique->layout()->setContentsMargins(0, 0, 0, 0);
    graphique->setTitleFont(police_de_taille(font(), points_titre));
    graphique->setTitleBrush(presque_noir);
    construire_axes();
    // Pointing at a point highlights it without a button pressed.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    construire_legende();
    calque_ = new CalqueMesures(graphique, [graphique] { return graphique->plotArea(); });
    calque_->setZValue(z_calque);
    construire_cadres();
    connect(graphique, &QChart::plotAreaChanged, this, [this] { suivre_zone_trace(); });
}

void GrapheMesures::construire_axes() {
    QChart* graphique = chart();
    axe_x_ = new QCategoryAxis;
    axe_y_ = new QCategoryAxis;
    for (QCategoryAxis* axe : {axe_x_, axe_y_}) {
        axe->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axe->setGridLineVisible(true);
        styler_axe(axe, font());
    }
    graphique->addAxis(axe_x_, Qt::AlignBottom);
    graphique->addAxis(axe_y_, Qt::AlignLeft);
    // dpH/dV on the right, in the derivative's colour; hidden unless asked for.
    axe_derivee_ = new QCategoryAxis;
    axe_derivee_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    styler_axe(axe_derivee_, font());
    axe_derivee_->setGridLineVisible(false);
    axe_derivee_->setLinePen(QPen(orange_derivee, epaisseur_axe_px));
    axe_derivee_->setLabelsColor(orange_derivee);
    axe_derivee_->setTitleBrush(orange_derivee);
    axe_derivee_->setTitleText(titre_derivee);
    axe_derivee_->setVisible(false);
    graphique->addAxis(axe_derivee_, Qt::AlignRight);
}

// Two empty series give the legend its entries: a blue disc for the points, a red stroke for the
// line.
void GrapheMesures::construire_legende() {
    QChart* graphique = chart();
    serie_points_ = new QScatterSeries;
    serie_points_->setName(QStringLiteral("Points expérimentaux"));
    serie_points_->setColor(bleu_points);
    serie_points_->setBorderColor(bleu_points);
    serie_points_->setMarkerSize(diametre_marqueur_px);
    serie_ligne_ = new QLineSeries;
    serie_ligne_->setPen(QPen(rouge_ligne, epaisseur_ligne_px));
    for (QXYSeries* serie : std::initializer_list<QXYSeries*>{serie_points_, serie_ligne_}) {
        graphique->addSeries(serie);
        serie->attachAxis(axe_x_);
        serie->attachAxis(axe_y_);
    }
    graphique->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    graphique->legend()->detachFromChart();
    graphique->legend()->setBackgroundVisible(true);
    graphique->legend()->setBrush(QColor(255, 255, 255, 230));
    graphique->legend()->setPen(QPen(QColor(0xcc, 0xcc, 0xcc)));
    graphique->legend()->setVisible(false);
    graphique->legend()->setFont(police_de_taille(font(), points_graduations));
    graphique->legend()->setLabelColor(presque_noir);
}

// The texts placed over the chart: the axes' common powers of ten, V_E's value, the warning.
void GrapheMesures::construire_cadres() {
    QChart* graphique = chart();
    // The common power of ten of an axis's labels, at the end of the axis.
    for (QGraphicsSimpleTextItem** facteur : {&facteur_x_, &facteur_y_}) {
        *facteur = new QGraphicsSimpleTextItem(graphique);
        (*facteur)->setFont(police_de_taille(font(), points_graduations));
        (*facteur)->setBrush(presque_noir);
        (*facteur)->setVisible(false);
    }
    // V_E's value beside its mark: chart items, so that a saved picture gets it at the right size
    // whatever the resolution of the file.
    cadre_v_e_ = new QGraphicsRectItem(graphique);
    cadre_v_e_->setPen(QPen(vert_equivalence, 1));
    cadre_v_e_->setBrush(QColor(255, 255, 255, 235));
    cadre_v_e_->setZValue(11);
    texte_v_e_ = new QGraphicsTextItem(cadre_v_e_);
    texte_v_e_->setFont(police_de_taille(font(), points_graduations));
    texte_v_e_->setDefaultTextColor(vert_equivalence);
    texte_v_e_->document()->setDocumentMargin(0);
    cadre_v_e_->setVisible(false);
    cadre_avertissement_ = new QGraphicsRectItem(graphique);
    cadre_avertissement_->setPen(QPen(rouge_ligne, 1));
    cadre_avertissement_->setBrush(QColor(255, 255, 255, 235));
    cadre_avertissement_->setZValue(11);
    texte_avertissement_ = new QGraphicsSimpleTextItem(cadre_avertissement_);
    texte_avertissement_->setFont(police_de_taille(font(), points_graduations));
    texte_avertissement_->setBrush(rouge_ligne);
    cadre_avertissement_->setVisible(false);
}

namespace {

std::vector<QPointF> en_qt(const std::vector<PointMesure>& points) {
    std::vector<QPointF> convertis;
    convertis.reserve(points.size());
    for (const PointMesure& point : points) {
        convertis.push_back(en_qt(point));
    }
    return convertis;
}

std::vector<QLineF> en_qt(const std::vector<SegmentScene>& segments) {
    std::vector<QLineF> convertis;
    for (const SegmentScene& segment : segments) {
        convertis.emplace_back(en_qt(segment.debut), en_qt(segment.fin));
    }
    return convertis;
}

bool fini(PointMesure point) {
    return std::isfinite(point.abscisse) && std::isfinite(point.ordonnee);
}

// What the analysis adds, and the other pairs' series in their colours and markers.
CalqueMesures::Annotations annotations_de(const SceneGraphe& scene) {
    CalqueMesures::Annotations annotations;
    constexpr std::size_t nombre_couleurs = std::size(couleurs_autres_series);
    for (std::size_t i = 0; i < scene.autres.size(); ++i) {
        annotations.autres.push_back({en_qt(scene.autres[i].points),
                                      couleurs_autres_series[i % nombre_couleurs],
                                      int((i / nombre_couleurs) % 3), texte(scene.autres[i].nom)});
    }
    if (const auto& equivalence = scene.equivalence) {
        annotations.droites = en_qt(equivalence->droites);
        if (!equivalence->etiquette.empty()) {
            annotations.v_e = equivalence->v_e;
            annotations.etiquette_v_e = texte(equivalence->etiquette);
        }
        annotations.message = texte(equivalence->message);
        annotations.x_message = equivalence->x_message;
        annotations.tangentes = en_qt(equivalence->tangentes);
        annotations.poignees = en_qt(equivalence->poignees);
    }
    if (scene.derivee_visible) {
        annotations.derivee = en_qt(scene.derivee);
        annotations.y_derivee = scene.y_derivee;
    }
    return annotations;
}

} // namespace

void GrapheMesures::dessiner(SceneGraphe scene) {
    scene_ = std::move(scene);
    tracer_scene();
}

void GrapheMesures::tracer_scene() {
    // The finite points, each with its saturation when some reading was saturated; corrected for
    // the dilution, the measured values drawn faint behind.
    CalqueMesures::Annotations annotations = annotations_de(scene_);
    const bool avec_saturees =
        std::find(scene_.saturees.begin(), scene_.saturees.end(), true) != scene_.saturees.end();
    std::vector<QPointF> points;
    std::vector<bool> points_satures;
    const std::vector<PointMesure>& positions = scene_.positions();
    points.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!fini(positions[i])) {
            continue;
        }
        points.push_back(en_qt(positions[i]));
        if (avec_saturees) {
            points_satures.push_back(scene_.saturees[i]);
        }
        if (scene_.corrigee) {
            annotations.points_pales.push_back(en_qt(scene_.mesures[i]));
        }
        if (scene_.non_stabilisee(i)) {
            annotations.non_stabilisees.push_back(en_qt(positions[i]));
        }
    }
    if (scene_.ligne_presente) {
        serie_ligne_->setName(en_virgules(texte(scene_.legende_ligne), virgules()));
    }
    poignees_ = annotations.poignees;
    axe_derivee_->setVisible(scene_.derivee_visible);
    intervalle_x_ = scene_.x;
    intervalle_y_ = scene_.y;
    intervalle_derivee_ = scene_.y_derivee;
    graduer_axes();
    axe_x_->setTitleText(texte(scene_.titre_x));
    axe_y_->setTitleText(texte(scene_.titre_y));
    chart()->setTitle(texte(scene_.titre));
    survole_.reset();
    calque_->definir(std::move(points), std::move(points_satures), en_qt(scene_.ligne), scene_.x,
                     scene_.y, std::move(annotations));
    placer_etiquette_equivalence();
    chart()->legend()->setVisible(scene_.ligne_presente && !scene_.sans_legende);
    cadre_avertissement_->setVisible(false);
    placer_legende();
    viewport()->repaint();
}

void GrapheMesures::ajouter_point(PointMesure mesure, bool saturee) {
    inserer_point(scene_.mesures.size(), mesure, saturee);
}

void GrapheMesures::inserer_point(std::size_t rang, PointMesure mesure, bool saturee) {
    // The ranks after it move by one: the pointed point's label goes, as after a redraw.
    if (survole_ && *survole_ >= rang) {
        survoler(std::nullopt);
    }
    const bool intervalles_changes = inserer_dans_la_scene(scene_, rang, mesure, saturee);
    const PointMesure position = scene_.positions()[rang];
    if (!fini(position)) {
        return;
    }
    calque_->ajouter_point(en_qt(position), saturee);
    if (!intervalles_changes) {
        return;
    }
    intervalle_x_ = scene_.x;
    intervalle_y_ = scene_.y;
    calque_->changer_intervalles(scene_.x, scene_.y);
    graduer_axes();
    placer_etiquette_equivalence();
    placer_legende();
}

// Ticks are spaced for the plot area's length on screen. A magnified plot has its ticks closer
// in the chart's own pixels than the window's, but as far apart on screen.
QSizeF GrapheMesures::longueurs_a_graduer() const {
    const double densite = taille_reference_.isValid() ? densite_graduations_en_grand : 1.0;
    return chart()->plotArea().size() * densite;
}

void GrapheMesures::graduer_axes() {
    const QSizeF longueurs = longueurs_a_graduer();
    longueurs_graduees_ = longueurs;
    exposant_x_ =
        graduer(axe_x_, intervalle_x_, longueurs.width(), chart()->plotArea().width(), virgules());
    exposant_y_ = graduer(axe_y_, intervalle_y_, longueurs.height(), 0, virgules());
    if (axe_derivee_->isVisible()) {
        graduer(axe_derivee_, intervalle_derivee_, longueurs.height(), 0, virgules());
    }
    placer_facteurs();
}

void GrapheMesures::resizeEvent(QResizeEvent* evenement) {
    QChartView::resizeEvent(evenement);
    adapter_a_l_echelle();
    placer_bandeaux();
}

// The chart laid out at the reference size's proportions, magnified by the view's transform.
void GrapheMesures::adapter_a_l_echelle() {
    if (!taille_reference_.isValid()) {
        return;
    }
    const QSizeF taille = viewport()->size();
    echelle_ = std::max(1.0, std::min(taille.width() / taille_reference_.width(),
                                      taille.height() / taille_reference_.height()));
    setTransform(QTransform::fromScale(echelle_, echelle_));
    chart()->resize(taille / echelle_);
    setSceneRect(chart()->geometry());
}

} // namespace melvorin
