// The splash screen: the picture "Splashscreen.jpg" above a progress bar that grows from red to
// yellow in 51 frames drawn 60 ms apart. When the last frame has been shown it signals the end
// of the animation, and its owner builds the main window.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>

class QLabel;

namespace melvorin {

// The bar's canvas: white, 30 px high, holding at most one filled rectangle without outline.
class CanevasBarre : public QWidget {
    Q_OBJECT
public:
    CanevasBarre(int largeur, QWidget* parent);

    void dessiner_rectangle(const QRectF& rectangle, const QColor& couleur);
    void effacer_rectangle();

    struct Rectangle {
        QRectF zone;
        QColor couleur;
    };
    const std::optional<Rectangle>& rectangle() const { return rectangle_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    std::optional<Rectangle> rectangle_;
};

class EcranDemarrage : public QWidget {
    Q_OBJECT
public:
    // Builds the splash screen as a borderless window belonging to `fenetre_principale`, placed
    // at the centre of the screen, and draws frame 0 at once. Closing it (should the window
    // system do so) destroys it, which cancels the pending frame.
    explicit EcranDemarrage(QWidget* fenetre_principale);

    // One frame of the bar, then the timer for the next; after frame 50, the end of the animation.
    void animer_barre();

    int progress_step() const { return progress_step_; }
    bool a_une_image() const { return a_une_image_; }
    CanevasBarre* canvas_bar() const { return canvas_bar_; }

Q_SIGNALS:
    void trame_dessinee(int etape);
    void animation_terminee();
    // The window system closed the splash screen before its last frame.
    void fermeture_avant_la_fin();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    CanevasBarre* canvas_bar_ = nullptr;
    int progress_step_ = 0;
    bool a_une_image_ = false;
};

} // namespace melvorin
