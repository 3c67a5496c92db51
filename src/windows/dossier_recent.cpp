#include "windows/dossier_recent.h"

#include <QFileInfo>

namespace melvorin {
namespace {

QString& dossier() {
    static QString dossier;
    return dossier;
}

} // namespace

QString dossier_recent() {
    return dossier();
}

void retenir_dossier(const QString& chemin_fichier) {
    dossier() = QFileInfo(chemin_fichier).absolutePath();
}

} // namespace melvorin
