#include "ui/barre_outils.h"

#include "ui/icones.h"
#include "ui/tooltip.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

namespace melvorin {

QWidget* construire_barre_outils(const std::vector<BoutonBarre>& boutons) {
    auto* frame_top = new QWidget;
    frame_top->setObjectName(QStringLiteral("frame_top"));
    auto* ligne = new QHBoxLayout(frame_top);
    // The frame's own 8 px on the left and right and 6 px above and below, and 6 px on each
    // side of every button: 14 px before the first, 12 px between two.
    constexpr int marge_cadre_x = 8;
    constexpr int marge_cadre_y = 6;
    constexpr int espace_bouton = 6;
    ligne->setContentsMargins(marge_cadre_x + espace_bouton, marge_cadre_y,
                              marge_cadre_x + espace_bouton, marge_cadre_y);
    ligne->setSpacing(2 * espace_bouton);
    for (const BoutonBarre& info : boutons) {
        auto* bouton = new QToolButton;
        bouton->setObjectName(QStringLiteral("bouton_") +
                              info.fichier.section(QLatin1Char('.'), 0, 0));
        bouton->setIcon(QIcon(charger_icone(info.fichier, taille_icone_barre_outils)));
        bouton->setIconSize(taille_icone_barre_outils);
        bouton->setAccessibleName(info.aide);
        QObject::connect(bouton, &QToolButton::clicked, bouton, info.action);
        ToolTip::attacher(bouton, info.aide);
        ligne->addWidget(bouton);
    }
    ligne->addStretch();
    return frame_top;
}

} // namespace melvorin
