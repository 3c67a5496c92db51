// The Qt-free libraries' texts (UTF-8 std::string) as the widgets show them.
#pragma once

#include "common/texte_nombre.h"

#include <QString>

#include <string>

namespace melvorin {

inline QString texte(const std::string& chaine) {
    return QString::fromStdString(chaine);
}

// A text as a French report writes it, when `virgules`: each decimal point between two digits
// becomes a comma.
inline QString en_virgules(const QString& texte, bool virgules = true) {
    return virgules ? QString::fromStdString(avec_virgules_decimales(texte.toStdString())) : texte;
}

} // namespace melvorin
