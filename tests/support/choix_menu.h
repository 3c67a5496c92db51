// A plot menu's entry chosen as a right click then a click on it would: the window's menu built
// for `point` (or beside the points), and its entry whose text begins with `debut` triggered.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <optional>

namespace melvorin::test {

// False when no entry beginning so can be chosen (absent or disabled).
template <typename Fenetre>
bool choisir_dans_le_menu(Fenetre& fenetre, const QString& debut,
                          std::optional<std::size_t> point = std::nullopt) {
    const std::unique_ptr<QMenu> menu = fenetre.menu_graphe(point);
    for (QAction* action : menu->actions()) {
        if (action->isEnabled() && action->text().startsWith(debut)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// A right click on `fenetre` (the main window's context menu), then its entry `texte` chosen with
// the keyboard, as a teacher would, once the popup is open.
inline void choisir_au_clic_droit(QWidget& fenetre, const QString& texte) {
    QTimer choix;
    QObject::connect(&choix, &QTimer::timeout, &choix, [&choix, texte] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == texte) {
                choix.stop();
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
    });
    choix.start(50);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20),
                           fenetre.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&fenetre, &clic);
}

} // namespace melvorin::test
