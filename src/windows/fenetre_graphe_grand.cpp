#include "windows/fenetre_graphe_grand.h"

#include "ui/icones.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace melvorin {

FenetreGrapheGrand::FenetreGrapheGrand(EntreesGraphe entrees, QSize taille_graphe,
                                       const QString& titre, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fenetre_graphe_grand"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre);
    appliquer_icone_fenetre(this);
    graphe_ = new GrapheMesures(std::move(entrees), this, taille_graphe);
    graphe_->setObjectName(QStringLiteral("graphe_grand"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(graphe_);
    for (const QKeySequence& touche : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F11)}) {
        auto* raccourci = new QShortcut(touche, this);
        raccourci->setContext(Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, &QWidget::close);
    }
}

void FenetreGrapheGrand::afficher() {
    if (const QWidget* fenetre = parentWidget()) {
        setGeometry(fenetre->screen()->geometry());
    }
    graphe_->maj_graphe();
    showFullScreen();
    raise();
    activateWindow();
}

} // namespace melvorin
