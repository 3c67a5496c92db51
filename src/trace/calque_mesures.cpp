#include "trace/calque_mesures.h"

#include "trace/style_graphe.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// A few lines of text in a white box with a thin border, at `coin` (its top left corner),
// moved inside `zone` if it would stick out.
void dessiner_etiquette(QPainter* peintre, const QStringList& lignes, QPointF coin,
                        const QRectF& zone, const QColor& couleur) {
    const QFontMetricsF mesure(peintre->font());
    double largeur = 0;
    for (const QString& ligne : lignes) {
        largeur = std::max(largeur, mesure.horizontalAdvance(ligne));
    }
    constexpr double marge = 4;
    QRectF boite(coin, QSizeF(largeur + 2 * marge, mesure.height() * lignes.size() + 2 * marge));
    boite.moveRight(std::min(boite.right(), zone.right() - 2));
    boite.moveLeft(std::max(boite.left(), zone.left() + 2));
    boite.moveBottom(std::min(boite.bottom(), zone.bottom() - 2));
    boite.moveTop(std::max(boite.top(), zone.top() + 2));
    peintre->setPen(QPen(couleur, 1));
    peintre->setBrush(QColor(255, 255, 255, 235));
    peintre->drawRect(boite);
    for (int i = 0; i < lignes.size(); ++i) {
        peintre->drawText(QPointF(boite.left() + marge,
                                  boite.top() + marge + mesure.ascent() + i * mesure.height()),
                          lignes[i]);
    }
}

} // namespace

CalqueMesures::CalqueMesures(QGraphicsItem* parent, std::function<QRectF()> zone_trace)
    : QGraphicsItem(parent)
    , zone_trace_(std::move(zone_trace)) {
    // Told which part to paint again, so that a point added paints that point alone.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    const int cote = int(std::ceil(diametre_marqueur_px)) + 2;
    marqueur_ = QPixmap(cote, cote);
    marqueur_.fill(Qt::transparent);
    QPainter peintre(&marqueur_);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(bleu_points);
    peintre.drawEllipse(QPointF(cote / 2.0, cote / 2.0), diametre_marqueur_px / 2,
                        diametre_marqueur_px / 2);
}

void CalqueMesures::definir(std::vector<QPointF> points, std::vector<bool> saturees,
                            std::vector<QPointF> ligne, Intervalle x, Intervalle y,
                            Annotations annotations) {
    prepareGeometryChange();
    points_ = std::move(points);
    saturees_ = std::move(saturees);
    ligne_ = std::move(ligne);
    x_ = x;
    y_ = y;
    annotations_ = std::move(annotations);
    survol_.reset();
    update();
}

void CalqueMesures::ajouter_point(QPointF point, bool saturee) {
    // The saturations are listed from the first saturated reading on.
    if (saturee && saturees_.empty()) {
        saturees_.assign(points_.size(), false);
    }
    if (!saturees_.empty()) {
        saturees_.push_back(saturee);
    }
    points_.push_back(point);
    // Only where the new point is drawn: the others stay as painted.
    const double debord = diametre_marqueur_px + epaisseur_saturee_px;
    const QPointF centre = en_pixels(point);
    update(QRectF(centre - QPointF(debord, debord), centre + QPointF(debord, debord)));
}

void CalqueMesures::changer_intervalles(Intervalle x, Intervalle y) {
    x_ = x;
    y_ = y;
    update();
}

QRectF CalqueMesures::boundingRect() const {
    const double debord = diametre_marqueur_px + epaisseur_saturee_px;
    return zone_trace_().adjusted(-debord, -debord, debord, debord);
}

void CalqueMesures::zone_changee() {
    prepareGeometryChange();
    update();
}

void CalqueMesures::survoler(std::optional<QPointF> point, QStringList texte) {
    survol_ = point;
    texte_survol_ = std::move(texte);
    update();
}

QPointF CalqueMesures::en_pixels(QPointF valeur, Intervalle y, const QRectF& zone) const {
    return {zone.left() + (valeur.x() - x_.min) / (x_.max - x_.min) * zone.width(),
            zone.bottom() - (valeur.y() - y.min) / (y.max - y.min) * zone.height()};
}

QPointF CalqueMesures::en_donnees(QPointF pixel) const {
    const QRectF zone = zone_trace_();
    return {x_.min + (pixel.x() - zone.left()) / zone.width() * (x_.max - x_.min),
            y_.min + (zone.bottom() - pixel.y()) / zone.height() * (y_.max - y_.min)};
}

QPointF CalqueMesures::pixels_par_unite() const {
    const QRectF zone = zone_trace_();
    return {zone.width() / (x_.max - x_.min), zone.height() / (y_.max - y_.min)};
}

// A dashed ring around each point taken before its reading had settled: the value is there, less
// sure than the others.
void CalqueMesures::peindre_non_stabilisees(QPainter* peintre, const QRectF& zone) {
    if (annotations_.non_stabilisees.empty()) {
        return;
    }
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing);
    peintre->setPen(QPen(orange_derivee, 1.5, Qt::DashLine));
    peintre->setBrush(Qt::NoBrush);
    const double rayon = diametre_marqueur_px / 2 + 4;
    for (const QPointF& point : annotations_.non_stabilisees) {
        peintre->drawEllipse(en_pixels(point, y_, zone), rayon, rayon);
    }
    peintre->restore();
}

void CalqueMesures::paint(QPainter* peintre, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF zone = zone_trace_();
    // The part to paint again: a new point's surroundings, or all of it.
    expose_ = option ? option->exposedRect : QRectF();
    peintre->save();
    peintre->setClipRect(zone);
    if (!annotations_.points_pales.empty()) {
        peintre->save();
        peintre->setRenderHint(QPainter::Antialiasing);
        peintre->setPen(Qt::NoPen);
        QColor pale = bleu_points;
        pale.setAlpha(60);
        peintre->setBrush(pale);
        for (const QPointF& point : annotations_.points_pales) {
            peintre->drawEllipse(en_pixels(point, y_, zone), diametre_marqueur_px / 2,
                                 diametre_marqueur_px / 2);
        }
        peintre->restore();
    }
    peindre_autres(peintre, zone);
    peindre_points(peintre, zone);
    peindre_non_stabilisees(peintre, zone);
    if (!saturees_.empty()) {
        // A saturated reading lies on the top of the range that its calibre sets: its triangle
        // may stand out of the plot area, into the margin, to be seen whole.
        peintre->setClipRect(boundingRect());
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const QPointF position = en_pixels(points_[i], y_, zone);
            if (saturee(i) && zone.adjusted(-1, -1, 1, 1).contains(position)) {
                peindre_saturee(peintre, position);
            }
        }
        peintre->setClipRect(zone);
    }
    // The line comes above the points.
    if (ligne_.size() >= 2) {
        peintre->setRenderHint(QPainter::Antialiasing);
        peintre->setPen(QPen(rouge_ligne, epaisseur_ligne_px, Qt::SolidLine, Qt::RoundCap));
        QPolygonF trace;
        for (const QPointF& point : ligne_) {
            trace.append(en_pixels(point));
        }
        peintre->drawPolyline(trace);
    }
    peindre_analyse(peintre, zone);
    peindre_legende_autres(peintre);
    if (survol_) {
        const QPointF centre = en_pixels(*survol_);
        peintre->setRenderHint(QPainter::Antialiasing);
        peintre->setPen(QPen(presque_noir, 2));
        peintre->setBrush(Qt::NoBrush);
        peintre->drawEllipse(centre, rayon_pointage_px, rayon_pointage_px);
        dessiner_etiquette(peintre, texte_survol_, centre + QPointF(12, -40), zone, presque_noir);
    }
    peintre->restore();
}

void CalqueMesures::peindre_points(QPainter* peintre, const QRectF& zone) {
    const QPointF demi(marqueur_.width() / 2.0, marqueur_.height() / 2.0);
    QRectF visible = zone.adjusted(-demi.x(), -demi.y(), demi.x(), demi.y());
    // A point whose disc reaches into the part painted again is drawn; the others are left as
    // they were painted.
    if (expose_.isValid()) {
        visible = visible.intersected(expose_.adjusted(-demi.x(), -demi.y(), demi.x(), demi.y()));
    }
    // On screen, a pre-drawn disc per point (fast at 100,000 points); in a picture made larger
    // than the screen, in a vector file, or magnified for the projector, real circles that stay
    // sharp.
    const bool discs_vectoriels = peintre->paintEngine()->type() != QPaintEngine::Raster ||
                                  peintre->device()->devicePixelRatioF() != 1.0 ||
                                  peintre->worldTransform().isScaling();
    if (discs_vectoriels) {
        peintre->setRenderHint(QPainter::Antialiasing);
        peintre->setPen(Qt::NoPen);
        peintre->setBrush(bleu_points);
    }
    // The part painted again in data coordinates, a pixel wider: a point far from it costs two
    // comparisons, and those near it the exact test in pixels.
    const QPointF coin_a = en_donnees(visible.topLeft() - QPointF(1, 1));
    const QPointF coin_b = en_donnees(visible.bottomRight() + QPointF(1, 1));
    const double x_min = std::min(coin_a.x(), coin_b.x());
    const double x_max = std::max(coin_a.x(), coin_b.x());
    const double y_min = std::min(coin_a.y(), coin_b.y());
    const double y_max = std::max(coin_a.y(), coin_b.y());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const QPointF& point = points_[i];
        if (point.x() < x_min || point.x() > x_max || point.y() < y_min || point.y() > y_max) {
            continue;
        }
        const QPointF position = en_pixels(point, y_, zone);
        if (!visible.contains(position)) {
            continue;
        }
        if (saturee(i)) {
            continue; // drawn apart, over the edge
        }
        if (discs_vectoriels) {
            peintre->drawEllipse(position, diametre_marqueur_px / 2, diametre_marqueur_px / 2);
        } else {
            peintre->drawPixmap(position - demi, marqueur_);
        }
    }
}

// A reading at the top of the scale: an open triangle pointing up, the true value being above it.
// As wide as a disc, so that the eye reads it as one of the points.
void CalqueMesures::peindre_saturee(QPainter* peintre, QPointF centre) {
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing);
    peintre->setPen(
        QPen(bleu_points, epaisseur_saturee_px, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    peintre->setBrush(Qt::white);
    const double r = diametre_marqueur_px * 0.8;
    const QPolygonF triangle{centre + QPointF(0, -r), centre + QPointF(r * 0.87, r * 0.5),
                             centre + QPointF(-r * 0.87, r * 0.5)};
    peintre->drawPolygon(triangle);
    peintre->restore();
}

void CalqueMesures::peindre_analyse(QPainter* peintre, const QRectF& zone) {
    peintre->setRenderHint(QPainter::Antialiasing);
    if (annotations_.derivee.size() >= 2) {
        peintre->setPen(QPen(orange_derivee, epaisseur_analyse_px));
        QPolygonF trace;
        for (const QPointF& point : annotations_.derivee) {
            trace.append(en_pixels(point, annotations_.y_derivee));
        }
        peintre->drawPolyline(trace);
        peintre->setBrush(orange_derivee);
        constexpr double rayon_sommet_px = 2.5;
        for (const QPointF& sommet : trace) {
            peintre->drawEllipse(sommet, rayon_sommet_px, rayon_sommet_px);
        }
    }
    peintre->setPen(QPen(vert_equivalence, epaisseur_analyse_px, Qt::DashLine));
    for (const QLineF& droite : annotations_.droites) {
        peintre->drawLine(en_pixels(droite.p1()), en_pixels(droite.p2()));
    }
    if (annotations_.v_e) {
        const double x = en_pixels(QPointF(*annotations_.v_e, y_.min)).x();
        peintre->drawLine(QPointF(x, zone.top()), QPointF(x, zone.bottom()));
    }
    peintre->setPen(QPen(vert_equivalence, epaisseur_analyse_px));
    for (const QLineF& tangente : annotations_.tangentes) {
        peintre->drawLine(en_pixels(tangente.p1()), en_pixels(tangente.p2()));
    }
    peintre->setBrush(Qt::white);
    peintre->setPen(QPen(vert_equivalence, epaisseur_analyse_px + 0.5));
    constexpr double rayon_poignee_px = 6;
    for (const QPointF& poignee : annotations_.poignees) {
        peintre->drawEllipse(en_pixels(poignee), rayon_poignee_px, rayon_poignee_px);
    }
}

namespace {

void peindre_marqueur(QPainter* peintre, QPointF centre, int forme, double r) {
    switch (forme) {
    case 1:
        peintre->drawRect(QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        break;
    case 2:
        peintre->drawPolygon(QPolygonF{centre + QPointF(0, -r * 1.3), centre + QPointF(r * 1.3, 0),
                                       centre + QPointF(0, r * 1.3),
                                       centre + QPointF(-r * 1.3, 0)});
        break;
    default:
        peintre->drawEllipse(centre, r, r);
    }
}

constexpr double facteur_marqueur_autres = 0.85; // the others' markers, a little smaller

// The legend's 8 points at the size they have on the screen, whatever the device `police` is
// resolved for (the painter's, the widget's): the layout is in the view's pixels. A font in points
// is drawn at the device's resolution before the painter's scale from the view to the page
// applies: on a PDF page (1200 or 300 dpi) it would come out several times the view's and
// overflow its box.
QFont police_legende_autres(QFont police, double dpi_ecran) {
    police.setPointSizeF(8 * dpi_ecran / QFontMetricsF(police).fontDpi());
    return police;
}

} // namespace

// The other pairs' series, under the window's own points.
void CalqueMesures::peindre_autres(QPainter* peintre, const QRectF&) {
    if (annotations_.autres.empty()) {
        return;
    }
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing);
    const double r = diametre_marqueur_px / 2 * facteur_marqueur_autres;
    for (const SerieAutre& serie : annotations_.autres) {
        peintre->setPen(QPen(serie.couleur.darker(120), 1));
        peintre->setBrush(serie.couleur);
        for (const QPointF& point : serie.points) {
            peindre_marqueur(peintre, en_pixels(point), serie.forme, r);
        }
    }
    peintre->restore();
}

double CalqueMesures::dpi_ecran() const {
    if (scene() && !scene()->views().isEmpty()) {
        return scene()->views().constFirst()->logicalDpiY();
    }
    return QGuiApplication::primaryScreen()
               ? QGuiApplication::primaryScreen()->logicalDotsPerInchY()
               : 96.0;
}

DispositionLegendeAutres CalqueMesures::disposition_legende_autres(const QFont& police) const {
    if (annotations_.autres.empty()) {
        return {};
    }
    const QRectF zone = zone_trace_();
    QStringList noms;
    std::vector<QPointF> pixels;
    for (const SerieAutre& serie : annotations_.autres) {
        noms.append(serie.nom);
        for (const QPointF& point : serie.points) {
            pixels.push_back(en_pixels(point));
        }
    }
    for (const QPointF& point : points_) {
        pixels.push_back(en_pixels(point));
    }
    return disposer_legende_autres(noms, QFontMetricsF(police_legende_autres(police, dpi_ecran())),
                                   zone, diametre_marqueur_px / 2 * facteur_marqueur_autres,
                                   pixels);
}

// Their legend, above everything drawn, where it covers the fewest points.
void CalqueMesures::peindre_legende_autres(QPainter* peintre) {
    const DispositionLegendeAutres disposition = disposition_legende_autres(peintre->font());
    if (disposition.entrees.empty()) {
        return;
    }
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing);
    peintre->setFont(police_legende_autres(peintre->font(), dpi_ecran()));
    const double r = diametre_marqueur_px / 2 * facteur_marqueur_autres;
    peintre->setPen(QPen(gris_grille, 1));
    peintre->setBrush(QColor(255, 255, 255, 235));
    peintre->drawRect(disposition.cadre);
    for (const DispositionLegendeAutres::Entree& entree : disposition.entrees) {
        const double y = entree.position.y() + disposition.hauteur_ligne / 2;
        if (entree.serie >= 0) {
            const SerieAutre& serie = annotations_.autres[std::size_t(entree.serie)];
            peintre->setPen(QPen(serie.couleur.darker(120), 1));
            peintre->setBrush(serie.couleur);
            peindre_marqueur(peintre, QPointF(entree.position.x() + 2 + r, y), serie.forme, r);
        }
        peintre->setPen(presque_noir);
        peintre->drawText(QRectF(entree.position.x() + 3 * r + 4, entree.position.y(),
                                 disposition.largeur_colonne - 3 * r - 4,
                                 disposition.hauteur_ligne),
                          Qt::AlignLeft | Qt::AlignVCenter, entree.texte);
    }
    peintre->restore();
}

} // namespace melvorin
