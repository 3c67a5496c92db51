// The folder that the program's file dialogs last went to during this run: the plot saved, points
// opened, the data exported. The dialogs the program added start there, so that a student who
// saved on a USB stick finds it again at once. Nothing is kept between runs.
#pragma once

#include <QString>

namespace melvorin {

// Empty until a dialog has been accepted.
QString dossier_recent();
// Notes the folder of a file chosen in a dialog.
void retenir_dossier(const QString& chemin_fichier);

} // namespace melvorin
