// A plot menu's entry chosen as a right click then a click on it would: the window's menu built
// for `point` (or beside the points), and its entry whose text begins with `debut` triggered.
#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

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

} // namespace melvorin::test
