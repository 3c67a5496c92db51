// The Qt-free libraries' texts (UTF-8 std::string) as the widgets show them.
#pragma once

#include <QString>

#include <string>

namespace melvorin {

inline QString texte(const std::string& chaine) {
    return QString::fromStdString(chaine);
}

} // namespace melvorin
