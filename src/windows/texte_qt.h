// The Qt-free libraries' texts (UTF-8 std::string) as the widgets show them.
#pragma once

#include <QString>

#include <string>

namespace melvorin {

inline QString texte(const std::string& chaine) {
    return QString::fromStdString(chaine);
}

// A text as a French report writes it, when `virgules`: each decimal point between two digits
// becomes a comma.
inline QString en_virgules(QString texte, bool virgules = true) {
    if (!virgules) {
        return texte;
    }
    for (qsizetype i = 1; i + 1 < texte.size(); ++i) {
        if (texte[i] == QLatin1Char('.') && texte[i - 1].isDigit() && texte[i + 1].isDigit()) {
            texte[i] = QLatin1Char(',');
        }
    }
    return texte;
}

} // namespace melvorin
