/*
 * Shows a borderless window with a picture, or a text when the picture loads as null, above a bar
 * that a chain of single-shot timers makes grow. The constructor lays everything out, shows the
 * window and draws frame 0. Each call of animer_barre that draws a frame sets the timer for the
 * next, and the call after frame 50 emits animation_terminee instead. progress_step_ carries the
 * position from one call to the next, and CanevasBarre keeps the rectangle that its paintEvent
 * draws.
 */
#include "app/ecran_demarrage.h"

#include "app/animation_demarrage.h"
#include "ui/icones.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace melvorin {

CanevasBarre::CanevasBarre(int largeur, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("canvas_bar"));
    setFixedSize(largeur, hauteur_barre);
    setFocusPolicy(Qt::NoFocus);
}

void CanevasBarre::dessiner_rectangle(const QRectF& rectangle, const QColor& couleur) {
    // Kept because Qt may ask for a repaint at any moment; update only schedules one.
    rectangle_ = Rectangle{rectangle, couleur};
    update();
}

void CanevasBarre::effacer_rectangle() {
    rectangle_.reset();
    update();
}

void CanevasBarre::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::white);
    if (rectangle_) {
        peintre.fillRect(rectangle_->zone, rectangle_->couleur);
    }
}

EcranDemarrage::EcranDemarrage(QWidget* fenetre_principale)
    : QWidget(fenetre_principale,
              Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // White behind the bar's canvas, so that the few pixels below it read as part of the bar.
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
    const QPixmap splash_img = charger_image_naturelle(QStringLiteral("Splashscreen.jpg"));
    a_une_image_ = !splash_img.isNull();

    const QScreen* ecran = QGuiApplication::primaryScreen();
    const QRect geometrie =
        geometrie_splash(ecran ? ecran->geometry().size() : QSize(),
                         a_une_image_ ? std::optional<QSize>(splash_img.size()) : std::nullopt);
    setFixedSize(geometrie.size());
    move(geometrie.topLeft());

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    if (a_une_image_) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("splash_img"));
        image->setPixmap(splash_img);
        disposition->addWidget(image, 0, Qt::AlignTop | Qt::AlignHCenter);
    } else {
        constexpr int marge_texte = 20; // px above and below "Chargement..."
        auto* texte = new QLabel(QStringLiteral("Chargement..."), this);
        texte->setObjectName(QStringLiteral("texte_chargement"));
        texte->setFont(QFont(QStringLiteral("Arial"), 18));
        disposition->addSpacing(marge_texte);
        disposition->addWidget(texte, 0, Qt::AlignHCenter);
        disposition->addSpacing(marge_texte);
    }
    canvas_bar_ = new CanevasBarre(geometrie.width(), this);
    disposition->addWidget(canvas_bar_);
    // Under a picture the window keeps 40 px and the bar takes 30, so the stretch leaves the other
    // 10 below the bar.
    disposition->addStretch();

    show();
    // Frame 0's trame_dessinee is emitted inside the constructor, before a caller can connect to
    // it.
    animer_barre();
}

void EcranDemarrage::closeEvent(QCloseEvent* evenement) {
    evenement->accept();
    if (progress_step_ <= nombre_etapes_barre) {
        Q_EMIT fermeture_avant_la_fin();
    }
}

void EcranDemarrage::animer_barre() {
    // progress_step_ is the next frame to draw: after frame 50 it is 51, and that call draws
    // nothing and sets no timer.
    if (progress_step_ > nombre_etapes_barre) {
        Q_EMIT animation_terminee();
        return;
    }
    // The width is read afresh at every frame: frame 0 comes before the first layout.
    const double largeur = largeur_barre(progress_step_, canvas_bar_->width());
    // Both calls only schedule a repaint, so the empty canvas between them is not shown. At frame
    // 25 on a 400 px canvas the new bar is 200 px wide.
    canvas_bar_->effacer_rectangle();
    canvas_bar_->dessiner_rectangle(QRectF(0, 0, largeur, hauteur_barre),
                                    QColor(couleur_barre(progress_step_)));
    Q_EMIT trame_dessinee(progress_step_);
    ++progress_step_;
    // Attached to the splash screen: destroying it cancels the pending frame.
    QTimer::singleShot(delai_trame_ms, this, &EcranDemarrage::animer_barre);
}

} // namespace melvorin
