// The instrument's full scales: the conductivity calibres, 2 or 20 mS/cm, and the pH scale, 0 to
// 14. For a calibre this is the one place that says its full scale, the label the window shows
// ("2 mS/cm") and its name in files ("calibre_2"); the program carries the calibre as this type
// from the reading to the file.
#pragma once

#include <optional>
#include <string_view>

namespace melvorin {

enum class Calibre { calibre_2, calibre_20 };

inline constexpr int pleine_echelle_calibre_2 = 2;   // mS/cm
inline constexpr int pleine_echelle_calibre_20 = 20; // mS/cm
// The pH scale, the instrument's other output.
inline constexpr int pleine_echelle_ph = 14;

constexpr int pleine_echelle(Calibre calibre) {
    return calibre == Calibre::calibre_2 ? pleine_echelle_calibre_2 : pleine_echelle_calibre_20;
}

constexpr std::string_view texte_calibre(Calibre calibre) {
    return calibre == Calibre::calibre_2 ? "2 mS/cm" : "20 mS/cm";
}

constexpr std::string_view nom_calibre(Calibre calibre) {
    return calibre == Calibre::calibre_2 ? "calibre_2" : "calibre_20";
}

// The calibre a file names; nothing for a name it does not know.
constexpr std::optional<Calibre> calibre_nomme(std::string_view nom) {
    if (nom == nom_calibre(Calibre::calibre_2)) {
        return Calibre::calibre_2;
    }
    if (nom == nom_calibre(Calibre::calibre_20)) {
        return Calibre::calibre_20;
    }
    return std::nullopt;
}

} // namespace melvorin
