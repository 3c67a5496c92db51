#include "stockage/dossier_recent.h"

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

QString dossier_recent() {
    return dossier();
}

} // namespace melvorin
