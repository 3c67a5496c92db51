// Where the program finds its pictures.
//
// Run from its installed package, the program takes its data from the package's data directory,
// found next to the executable: <prefix>/share/melvorin beside <prefix>/bin on Linux, the
// executable's own directory on Windows. The install step puts a marker file there; without the
// marker (a build tree, a copied executable) the base directory is the current working directory.
#pragma once

#include <QString>

namespace melvorin {

// The file name of the marker that the install step puts in the package's data directory.
inline constexpr char nom_marqueur_paquet[] = "melvorin.paquet";

// The package's data directory relative to the directory holding the executable.
QString chemin_donnees_paquet(const QString& repertoire_programme);

// The base directory: the package's data directory when it holds the marker, otherwise the
// working directory given, made absolute.
QString choisir_repertoire_base(const QString& repertoire_programme,
                                const QString& repertoire_courant);

// The full path of a file of the assets directory. Whether the file exists is not checked: a
// missing file shows when it is opened.
QString resource_path(const QString& relative_path);

} // namespace melvorin
