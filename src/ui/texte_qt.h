// The Qt-free libraries' texts (UTF-8) as the widgets show them: the one conversion from theirs
// to Qt's, made where a text reaches a widget.
#pragma once

#include "common/texte_nombre.h"

#include <QString>

#include <string_view>

namespace melvorin {

inline QString texte(std::string_view chaine) {
    return QString::fromUtf8(chaine.data(), qsizetype(chaine.size()));
}

// A text as a French report writes it, when `virgules`: each decimal point between two digits
// becomes a comma.
inline QString en_virgules(const QString& original, bool virgules = true) {
    return virgules ? texte(avec_virgules_decimales(original.toStdString())) : original;
}

} // namespace melvorin
