#include "windows/dossier_recent.h"

#include <QFileDialog>
#include <QFileInfo>

namespace melvorin {
namespace {

QString& dossier() {
    static QString dossier;
    return dossier;
}

} // namespace

void retenir_dossier(const QString& chemin_fichier) {
    dossier() = QFileInfo(chemin_fichier).absolutePath();
}

void partir_du_dossier_recent(QFileDialog& dialogue) {
    if (!dossier().isEmpty()) {
        dialogue.setDirectory(dossier());
    }
}

} // namespace melvorin
