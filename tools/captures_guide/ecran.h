// Screenshots of the program's windows as a person sees them: the part of the X screen that a
// window covers, its title bar included, with whatever the program shows above it (a box, a
// menu). Needs a real X display: the offscreen platform has no screen to grab.
#pragma once

#include <QDir>
#include <QString>

#include <initializer_list>

class QWidget;

namespace melvorin::outils {

class Ecran {
public:
    explicit Ecran(QDir dossier)
        : dossier_(std::move(dossier)) {}

    // Lets the program and the window manager draw, then writes as <nom>.png the smallest
    // rectangle that holds the windows with their frames (title bars included when a window
    // manager draws them): a window and the prompt or menu it shows, for example.
    void capturer(const QString& nom, std::initializer_list<const QWidget*> fenetres);

    int nombre_captures() const { return nombre_; }

private:
    QDir dossier_;
    int nombre_ = 0;
};

} // namespace melvorin::outils
