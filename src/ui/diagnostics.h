// The program's diagnostic lines: one line of UTF-8 text on standard output, flushed at once so
// that it is seen even if the program is stopped right after. There are no log files.
#pragma once

#include <QString>

namespace melvorin {

void ecrire_diagnostic(const QString& ligne);

// The line written when a picture cannot be loaded:
// "⚠️ Erreur chargement {nom_fichier} : {message}".
QString ligne_erreur_chargement(const QString& nom_fichier, const QString& message);

} // namespace melvorin
