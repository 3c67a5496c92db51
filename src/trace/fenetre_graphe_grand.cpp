#include "trace/fenetre_graphe_grand.h"

#include "ui/icones.h"

#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace melvorin {

FenetreGrapheGrand::FenetreGrapheGrand(QSize taille_graphe, const QString& titre, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fenetre_graphe_grand"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre);
    appliquer_icone_fenetre(this);
    graphe_ = new GrapheMesures(this, taille_graphe);
    graphe_->setObjectName(QStringLiteral("graphe_grand"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(graphe_);
    // Over the plot's top right corner, where the margin leaves room: how to leave, in grey.
    indice_sortie_ = new QLabel(QStringLiteral("Échap : revenir à la fenêtre"), this);
    indice_sortie_->setObjectName(QStringLiteral("indice_sortie"));
    indice_sortie_->setStyleSheet(QStringLiteral(
        "QLabel { color: #6b6b6b; background: rgba(255, 255, 255, 200); padding: 3px 8px; "
        "font-size: 12pt; }"));
    indice_sortie_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const QKeySequence& touche : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F11)}) {
        auto* raccourci = new QShortcut(touche, this);
        raccourci->setContext(Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, &QWidget::close);
    }
}

void FenetreGrapheGrand::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    indice_sortie_->adjustSize();
    indice_sortie_->move(width() - indice_sortie_->width() - 4, 2);
    indice_sortie_->raise();
}

void FenetreGrapheGrand::afficher(SceneGraphe scene) {
    if (const QWidget* fenetre = parentWidget()) {
        setGeometry(fenetre->screen()->geometry());
    }
    graphe_->dessiner(std::move(scene));
    showFullScreen();
    raise();
    activateWindow();
}

} // namespace melvorin
