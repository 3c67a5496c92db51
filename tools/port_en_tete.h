// The ports the main window offers, with a fake board's pseudo-terminal first: a pseudo-terminal
// is never in the system's list, and the first port is the one selected at start-up.
#pragma once

#include <QString>

namespace melvorin::outils {

void lister_en_tete(const QString& port);

} // namespace melvorin::outils
