// A window's state (a session or a recovery file) written whole through the safe whole-file
// write, its text produced piece by piece into a small buffer: 100,000 points never stand in
// memory as text.
#pragma once

#include "fichiers/recuperation.h"

#include <QString>

#include <optional>

namespace melvorin {

// Nothing on success; otherwise why not, in French, the previous file left as it was.
std::optional<QString> ecrire_etat_entier(const QString& chemin, const EtatRecupere& etat);

} // namespace melvorin
