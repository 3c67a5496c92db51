#include "trace/graphe_residus.h"

#include "analyse/graduations.h"
#include "common/texte_nombre.h"
#include "trace/style_graphe.h"
#include "ui/texte_qt.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace melvorin {
namespace {

// A residual with its sign, as the caption gives the range: "+0.0039", "−0.00493".
QString avec_signe(double valeur) {
    const QString chiffres = texte(formater_g(std::abs(valeur)));
    return valeur > 0   ? QStringLiteral("+") + chiffres
           : valeur < 0 ? QStringLiteral("−") + chiffres
                        : chiffres;
}

// An axis's tick labels, with the common factor after the last one when there is one.
QStringList etiquettes(const GraduationAxe& graduation, bool virgules) {
    QStringList textes;
    for (const std::string& etiquette : graduation.etiquettes) {
        textes.append(en_virgules(texte(etiquette), virgules));
    }
    if (graduation.exposant_commun != 0 && !textes.isEmpty()) {
        textes.back() +=
            QStringLiteral(" ") + texte(texte_facteur_commun(graduation.exposant_commun));
    }
    return textes;
}

// From 0 (or the first abscissa below it: a run's readings before its start) to a little past
// the largest, the residuals symmetric about zero.
std::pair<Intervalle, Intervalle> intervalles_residus(const std::vector<PointMesure>& residus) {
    double x_min = 0;
    double x_max = 0;
    double r_max = 0;
    for (const PointMesure& point : residus) {
        x_min = std::min(x_min, point.abscisse);
        x_max = std::max(x_max, point.abscisse);
        r_max = std::max(r_max, std::abs(point.ordonnee));
    }
    if (x_max <= 0) {
        x_max = 1;
    }
    if (r_max <= 0) {
        r_max = 1;
    }
    return {{x_min, x_max + 0.05 * (x_max - x_min)}, {-1.2 * r_max, 1.2 * r_max}};
}

// The plot's frame: from the data to the widget's coordinates.
struct Repere {
    QRectF zone;
    Intervalle x;
    Intervalle y;
    QPointF operator()(double cx, double r) const {
        return {zone.left() + (cx - x.min) / (x.max - x.min) * zone.width(),
                zone.bottom() - (r - y.min) / (y.max - y.min) * zone.height()};
    }
};

// The tick labels: the vertical axis's on the left of the frame, the horizontal one's below it.
void ecrire_etiquettes(QPainter& peintre, const Repere& vers_ecran, const GraduationAxe& en_x,
                       const QStringList& etiquettes_x, const GraduationAxe& en_y,
                       const QStringList& etiquettes_y) {
    const QFontMetricsF mesure(peintre.font());
    const double hauteur_texte = mesure.height();
    const QRectF& zone = vers_ecran.zone;
    for (int i = 0; i < etiquettes_y.size(); ++i) {
        const QPointF position = vers_ecran(vers_ecran.x.min, en_y.valeurs[std::size_t(i)]);
        peintre.drawText(
            QRectF(0, position.y() - hauteur_texte / 2, zone.left() - 4, hauteur_texte),
            Qt::AlignRight | Qt::AlignVCenter, etiquettes_y[i]);
    }
    for (int i = 0; i < etiquettes_x.size(); ++i) {
        const QPointF position = vers_ecran(en_x.valeurs[std::size_t(i)], vers_ecran.y.min);
        const double largeur = mesure.horizontalAdvance(etiquettes_x[i]);
        peintre.drawText(
            QRectF(position.x() - largeur / 2, zone.bottom() + 2, largeur + 2, hauteur_texte),
            Qt::AlignHCenter, etiquettes_x[i]);
    }
}

} // namespace

LibellesResidus libelles_residus(const LegendeResidus& legende, bool etendue) {
    return {texte(legende.residu), texte(legende.unite), texte(legende.abscisse), etendue};
}

GrapheResidus::GrapheResidus(std::vector<PointMesure> residus, QWidget* parent, bool virgules,
                             LibellesResidus libelles)
    : QWidget(parent)
    , residus_(std::move(residus))
    , virgules_(virgules)
    , libelles_(std::move(libelles)) {
    setObjectName(QStringLiteral("graphe_residus"));
    setMinimumHeight(150);
}

void GrapheResidus::changer_residus(std::vector<PointMesure> residus, LibellesResidus libelles) {
    residus_ = std::move(residus);
    libelles_ = std::move(libelles);
    update();
}

QString GrapheResidus::legende() const {
    if (residus_.empty()) {
        return {};
    }
    const auto [bas, haut] = std::minmax_element(
        residus_.begin(), residus_.end(),
        [](const PointMesure& a, const PointMesure& b) { return a.ordonnee < b.ordonnee; });
    if (!libelles_.etendue) {
        return QStringLiteral("résidus %1 (%2) selon %3")
            .arg(libelles_.residu, libelles_.unite, libelles_.abscisse);
    }
    const QString unite =
        libelles_.unite.isEmpty() ? QString() : QLatin1Char(' ') + libelles_.unite;
    return en_virgules(QStringLiteral("résidus %1 (de %2 à %3%4) selon %5")
                           .arg(libelles_.residu, avec_signe(bas->ordonnee),
                                avec_signe(haut->ordonnee), unite, libelles_.abscisse),
                       virgules_);
}

double diametre_marqueurs_residus(std::size_t nombre, double largeur_px) {
    constexpr double diametre_min_px = 2.5;
    if (nombre == 0 || !(largeur_px > 0)) {
        return diametre_marqueur_px;
    }
    const double place_px = largeur_px / double(nombre);
    return std::clamp(1.5 * place_px, diametre_min_px, diametre_marqueur_px);
}

void GrapheResidus::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillRect(rect(), Qt::white);
    if (residus_.empty()) {
        return;
    }
    const auto [x, y] = intervalles_residus(residus_);
    const QFontMetricsF mesure(font());
    const double hauteur_texte = mesure.height();
    // The vertical axis's labels on the left, the horizontal one's and the caption below.
    const GraduationAxe graduation_y = graduer_axe(y, height() - 2 * hauteur_texte - 12);
    const QStringList etiquettes_y = etiquettes(graduation_y, virgules_);
    double largeur_etiquettes = 0;
    for (const QString& etiquette : etiquettes_y) {
        largeur_etiquettes = std::max(largeur_etiquettes, mesure.horizontalAdvance(etiquette));
    }
    const Repere vers_ecran{QRectF(largeur_etiquettes + 10, 6, width() - largeur_etiquettes - 18,
                                   height() - 12 - 2 * hauteur_texte),
                            x, y};
    const QRectF& zone = vers_ecran.zone;

    peintre.setPen(QPen(gris_grille, 1));
    for (const double valeur : graduation_y.valeurs) {
        peintre.drawLine(vers_ecran(x.min, valeur), vers_ecran(x.max, valeur));
    }
    const GraduationAxe graduation_x = graduer_axe(x, zone.width());
    for (const double valeur : graduation_x.valeurs) {
        peintre.drawLine(vers_ecran(valeur, y.min), vers_ecran(valeur, y.max));
    }
    peintre.setPen(QPen(presque_noir, 1));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(zone);
    ecrire_etiquettes(peintre, vers_ecran, graduation_x, etiquettes(graduation_x, virgules_),
                      graduation_y, etiquettes_y);

    peintre.setPen(QPen(rouge_ligne, 1.5));
    peintre.drawLine(vers_ecran(x.min, 0), vers_ecran(x.max, 0));
    peintre.setPen(Qt::NoPen);
    // Crowded markers are drawn half see-through: where they pile up, the band darkens.
    const double diametre = diametre_marqueurs_residus(residus_.size(), zone.width());
    QColor couleur = bleu_points;
    if (diametre < diametre_marqueur_px) {
        couleur.setAlphaF(0.6);
    }
    peintre.setBrush(couleur);
    for (const PointMesure& point : residus_) {
        peintre.drawEllipse(vers_ecran(point.abscisse, point.ordonnee), diametre / 2, diametre / 2);
    }
    peintre.setPen(presque_noir);
    peintre.drawText(QRectF(0, zone.bottom() + 2 + hauteur_texte, width(), hauteur_texte),
                     Qt::AlignHCenter, legende());
}

} // namespace melvorin
