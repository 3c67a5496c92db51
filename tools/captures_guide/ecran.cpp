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

} // namespace

void Ecran::capturer(const QString& nom, std::initializer_list<const QWidget*> fenetres) {
    // The frames are read after the wait: a window just shown gets its frame from the window
    // manager a moment later.
    QTest::qWait(attente_dessin_ms);
    QRect zone;
    for (const QWidget* fenetre : fenetres) {
        zone |= fenetre->window()->frameGeometry();
    }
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
