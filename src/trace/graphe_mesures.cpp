#include "trace/graphe_mesures.h"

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

constexpr double marge_legende_px = 8;
constexpr double z_calque = 10; // the points' layer, beneath V_E's box
// In the full-screen view, ticks at least 50 / 1.5 of the chart's pixels apart: over 70 px on a
// projector's screen, where the labels are about twice the window's size.
constexpr double densite_graduations_en_grand = 1.5;
const QString titre_derivee = QStringLiteral("dpH/dV (mL⁻¹)");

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

// "V_E = 10.05 mL" as a physicist writes it, with the E in subscript. Rich text shrinks a
// subscript to two thirds of its size: from a third above the label's, it stays readable.
QString etiquette_html(const QString& etiquette) {
    const QString indice =
        QStringLiteral("V<sub style=\"font-size:%1pt\">E</sub>").arg(points_graduations * 4 / 3);
    return etiquette.toHtmlEscaped().replace(QStringLiteral("V_E"), indice);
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

namespace {

QPointF en_qt(PointMesure point) {
    return {point.abscisse, point.ordonnee};
}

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

void GrapheMesures::resizeEvent(QResizeEvent* evenement) {
    QChartView::resizeEvent(evenement);
    adapter_a_l_echelle();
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

QString GrapheMesures::texte_facteur_x() const {
    return facteur_x_->isVisible() ? facteur_x_->text() : QString();
}

QString GrapheMesures::texte_facteur_y() const {
    return facteur_y_->isVisible() ? facteur_y_->text() : QString();
}

void GrapheMesures::placer_legende() {
    QLegend* legende = chart()->legend();
    if (!scene_.ligne_presente || scene_.sans_legende) {
        return;
    }
    const QSizeF taille = taille_legende(legende, {texte_legende_points(), texte_legende_ligne()});
    const QRectF zone = chart()->plotArea();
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

QString GrapheMesures::texte_avertissement() const {
    return cadre_avertissement_->isVisible() ? texte_avertissement_->text() : QString();
}

} // namespace melvorin
