#include "ecran.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <stdexcept>

namespace melvorin::outils {
namespace {

// Long enough for the program to paint a window it has just shown or changed and for the window
// manager to draw its frame; the screen is read back from the X server, not from Qt.
constexpr int attente_dessin_ms = 600;
constexpr int attente_max_ms = 5000;

} // namespace

void Ecran::capturer(const QString& nom, std::initializer_list<const QWidget*> fenetres) {
    // The frames are read after the wait: a window just shown gets its frame from the window
    // manager a moment later.
    QTest::qWait(attente_dessin_ms);
    const auto zone_des_fenetres = [&] {
        QRect zone;
        for (const QWidget* fenetre : fenetres) {
            zone |= fenetre->window()->frameGeometry();
        }
        return zone;
    };
    // Now and then a box is still unmapped after the wait (seen once: a 1 × 1 picture), or not yet
    // framed by the window manager (seen once: a box without its title bar): the shot waits until
    // every window has its size and, popups aside, its frame.
    (void)QTest::qWaitFor(
        [&] {
            for (const QWidget* fenetre : fenetres) {
                const QWidget* haut = fenetre->window();
                const bool cadree = haut->windowType() == Qt::Popup || haut->isFullScreen() ||
                                    haut->frameGeometry().height() > haut->geometry().height();
                if (haut->frameGeometry().width() <= 1 || !cadree) {
                    return false;
                }
            }
            return true;
        },
        attente_max_ms);
    QRect zone = zone_des_fenetres();
    QScreen* ecran = QGuiApplication::primaryScreen();
    zone &= ecran->geometry();
    const QPixmap image = ecran->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height());
    const QString chemin = dossier_.filePath(nom + QStringLiteral(".png"));
    if (image.isNull() || !image.save(chemin, "PNG")) {
        throw std::runtime_error("impossible d'écrire " + chemin.toStdString());
    }
    ++nombre_;
    std::printf("%s (%d × %d)\n", qPrintable(chemin), image.width(), image.height());
    std::fflush(stdout);
}

} // namespace melvorin::outils
