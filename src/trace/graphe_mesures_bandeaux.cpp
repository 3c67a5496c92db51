// The plot's overlays: widgets on the view, not items of the chart, so that the pictures and the
// report, which paint the chart, never carry them.
#include "trace/graphe_mesures.h"

#include <QLabel>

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
                           QStringLiteral("QLabel { color: #555; background: transparent; }"));
    }
    conseil_->setVisible(!texte.isEmpty());
    conseil_->setText(texte);
    placer_bandeaux();
}

QString GrapheMesures::texte_en_direct() const {
    return en_direct_ && en_direct_->isVisible() ? en_direct_->accessibleName() : QString();
}

QString GrapheMesures::texte_conseil() const {
    return conseil_ && conseil_->isVisible() ? conseil_->text() : QString();
}

// The value at the plot area's top left, a few pixels in; the advice under the title, centred on
// the plot area as far as it fits.
void GrapheMesures::placer_bandeaux() {
    const QRectF zone = chart()->plotArea();
    const QPoint haut_gauche = mapFromScene(chart()->mapToScene(zone.topLeft()));
    const QPoint haut_droite = mapFromScene(chart()->mapToScene(zone.topRight()));
    if (en_direct_ && en_direct_->isVisible()) {
        en_direct_->move(haut_gauche + QPoint(6, 6));
        en_direct_->raise();
    }
    if (conseil_ && conseil_->isVisible()) {
        // At the plot's magnification: the full-screen view's is known once it has its size.
        QFont police = conseil_->font();
        police.setPointSizeF(9 * echelle_);
        conseil_->setFont(police);
        conseil_->adjustSize();
        // Never left of the plot area, where the vertical axis writes its top value.
        const int centre = (haut_gauche.x() + haut_droite.x()) / 2;
        conseil_->move(std::max(haut_gauche.x(), centre - conseil_->width() / 2),
                       std::max(0, haut_gauche.y() - conseil_->height() - 2));
        conseil_->raise();
    }
}

} // namespace melvorin
