// The plot's overlays: widgets on the view, not items of the chart, so that the pictures and the
// report, which paint the chart, never carry them.
#include "trace/graphe_mesures.h"

#include "trace/calque_mesures.h"
#include "trace/placement_legende.h"

#include <QGraphicsRectItem>
#include <QLabel>
#include <QLegend>

#include <initializer_list>

namespace melvorin {
namespace {

QLabel* bandeau(QWidget* parent, const QString& nom, const QString& style) {
    auto* etiquette = new QLabel(parent);
    etiquette->setObjectName(nom);
    etiquette->setStyleSheet(style);
    etiquette->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->hide();
    return etiquette;
}

} // namespace

void GrapheMesures::montrer_en_direct(const QString& valeur, const QString& marque) {
    if (!en_direct_) {
        en_direct_ = bandeau(viewport(), QStringLiteral("valeur_en_direct"),
                             QStringLiteral("QLabel { background: rgba(255, 255, 255, 215); "
                                            "border: 1px solid #c4c4c4; padding: 2px 8px; }"));
    }
    if (valeur.isEmpty()) {
        en_direct_->hide();
        return;
    }
    // Large digits, larger still in the full-screen view.
    const int grand = int(26 * echelle_);
    const int petit = int(11 * echelle_);
    en_direct_->setTextFormat(Qt::RichText);
    en_direct_->setText(QStringLiteral("<div style='font-size:%1px; font-weight:bold;'>%2</div>"
                                       "<div style='font-size:%3px; color:#444;'>%4</div>")
                            .arg(grand)
                            .arg(valeur.toHtmlEscaped())
                            .arg(petit)
                            .arg(marque.toHtmlEscaped()));
    en_direct_->setAccessibleName(valeur + QLatin1Char('\n') + marque);
    en_direct_->adjustSize();
    en_direct_->show();
    placer_bandeaux();
}

void GrapheMesures::montrer_conseil(const QString& texte) {
    if (!conseil_) {
        conseil_ = bandeau(viewport(), QStringLiteral("conseil_titrage"),
                           QStringLiteral("QLabel { color: #444; background: rgba(255, 255, 255, "
                                          "200); padding: 1px 4px; }"));
    }
    conseil_->setVisible(!texte.isEmpty());
    conseil_->setText(texte);
    placer_bandeaux();
}

void GrapheMesures::montrer_etalonnage(const QString& texte) {
    if (!etalonnage_) {
        etalonnage_ = bandeau(viewport(), QStringLiteral("ligne_etalonnage"),
                              QStringLiteral("QLabel { color: #555; background: rgba(255, 255, "
                                             "255, 200); padding: 1px 4px; }"));
    }
    etalonnage_->setVisible(!texte.isEmpty());
    etalonnage_->setText(texte);
    placer_bandeaux();
}

void GrapheMesures::montrer_classe(const QString& texte) {
    if (!classe_) {
        classe_ = bandeau(viewport(), QStringLiteral("ligne_classe"),
                          QStringLiteral("QLabel { color: #1a1a1a; background: rgba(255, 255, "
                                         "255, 215); border: 1px solid #c4c4c4; padding: 1px "
                                         "6px; }"));
    }
    classe_->setVisible(!texte.isEmpty());
    // One fact a line, so that the full-screen view's large letters stay within the plot.
    classe_->setAccessibleName(texte);
    classe_->setText(QString(texte).replace(QStringLiteral(" ; "), QStringLiteral("\n")));
    placer_bandeaux();
}

QString GrapheMesures::texte_classe() const {
    return classe_ && classe_->isVisible() ? classe_->accessibleName() : QString();
}

QString GrapheMesures::texte_etalonnage() const {
    return etalonnage_ && etalonnage_->isVisible() ? etalonnage_->text() : QString();
}

QString GrapheMesures::texte_en_direct() const {
    return en_direct_ && en_direct_->isVisible() ? en_direct_->accessibleName() : QString();
}

QString GrapheMesures::texte_conseil() const {
    return conseil_ && conseil_->isVisible() ? conseil_->text() : QString();
}

namespace {

// A rectangle the overlays must leave alone, as points enough to outweigh any data point.
void occuper(std::vector<QPointF>& occupes, const QRectF& rectangle) {
    constexpr int poids = 25;
    for (int fois = 0; fois < poids; ++fois) {
        for (const double fx : {0.0, 0.5, 1.0}) {
            for (const double fy : {0.0, 0.5, 1.0}) {
                occupes.emplace_back(rectangle.left() + fx * rectangle.width(),
                                     rectangle.top() + fy * rectangle.height());
            }
        }
    }
}

} // namespace

// Each overlay inside the plot area, at the place that covers the fewest points, as the legend
// is placed: the legend's place first left alone, then the value's.
void GrapheMesures::placer_bandeaux() {
    constexpr double marge_px = 6;
    const QRectF zone = chart()->plotArea();
    auto [occupes, segments] = traces_en_pixels();
    // The derivative on its own axis, V_E's line and the tangents.
    const CalqueMesures::Annotations& annotations = calque_->annotations();
    for (std::size_t i = 1; i < annotations.derivee.size(); ++i) {
        segments.emplace_back(calque_->en_pixels(annotations.derivee[i - 1], annotations.y_derivee),
                              calque_->en_pixels(annotations.derivee[i], annotations.y_derivee));
    }
    if (annotations.v_e) {
        const double x = calque_->en_pixels(QPointF(*annotations.v_e, 0)).x();
        segments.emplace_back(QPointF(x, zone.top()), QPointF(x, zone.bottom()));
    }
    for (const QLineF& tangente : annotations.tangentes) {
        segments.emplace_back(calque_->en_pixels(tangente.p1()), calque_->en_pixels(tangente.p2()));
    }
    if (chart()->legend()->isVisible() && scene_.ligne_presente && !scene_.sans_legende) {
        occuper(occupes, chart()->legend()->geometry());
    }
    // The class's series' own legend.
    if (!scene_.autres.empty()) {
        occuper(occupes, legende_autres().cadre);
    }
    // V_E's label and the warning beside the legend, which the plot itself places.
    for (const QGraphicsRectItem* cadre : {cadre_v_e_, cadre_avertissement_}) {
        if (cadre && cadre->isVisible()) {
            occuper(occupes, chart()->mapFromScene(cadre->sceneBoundingRect()).boundingRect());
        }
    }
    for (QLabel* bandeau : {en_direct_, classe_, conseil_, etalonnage_}) {
        if (!bandeau || !bandeau->isVisible()) {
            continue;
        }
        if (bandeau == conseil_ || bandeau == etalonnage_ || bandeau == classe_) {
            // At the plot's magnification: the full-screen view's is known once it has its size.
            QFont police = bandeau->font();
            police.setPointSizeF((bandeau == classe_ ? 10 : 9) * echelle_);
            bandeau->setFont(police);
            bandeau->adjustSize();
        }
        const QSizeF taille = QSizeF(bandeau->size()) / echelle_;
        const PlaceLegende place = choisir_place_legende(zone, taille, marge_px, occupes, segments);
        const QRectF rectangle = rectangle_legende(place, zone, taille, marge_px);
        bandeau->move(mapFromScene(chart()->mapToScene(rectangle.topLeft())));
        bandeau->raise();
        occuper(occupes, rectangle);
    }
}

} // namespace melvorin
