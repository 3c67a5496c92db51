// The program's message boxes: the error box titled "Erreur" with one OK button. The action that
// opens one waits until the user has dismissed it.
#pragma once

#include <QString>

namespace melvorin {

void afficher_erreur(const QString& texte);

} // namespace melvorin
