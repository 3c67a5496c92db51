// The file dialogs the program added (the plot saved, points opened, the report) start in the
// folder last used.
#pragma once

#include "stockage/dossier_recent.h"

#include <QFileDialog>

namespace melvorin {

// Opens a dialog in the folder noted last; where it would anyway before any was noted.
inline void partir_du_dossier_recent(QFileDialog& dialogue) {
    if (const QString dossier = dossier_recent(); !dossier.isEmpty()) {
        dialogue.setDirectory(dossier);
    }
}

} // namespace melvorin
