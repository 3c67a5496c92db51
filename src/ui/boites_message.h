// The program's message boxes: the error box titled "Erreur" with one OK button, and the yes/no
// question titled "Confirmation". The action that opens one waits until the user has answered.
#pragma once

#include <QString>

class QWidget;

namespace melvorin {

void afficher_erreur(const QString& texte);

// True when the user answers yes.
bool demander_confirmation(QWidget* parent, const QString& question);

} // namespace melvorin
