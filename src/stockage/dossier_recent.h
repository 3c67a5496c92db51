// The folder that the program's file dialogs last went to during this run: the plot saved, points
// opened, the data exported. The dialogs the program added start there, so that a student who
// saved on a USB stick finds it again at once. Nothing is kept between runs.
#pragma once

#include <QString>

namespace melvorin {

// Notes the folder of a file chosen in a dialog.
void retenir_dossier(const QString& chemin_fichier);
// The folder noted last; empty before any was noted.
QString dossier_recent();

} // namespace melvorin
