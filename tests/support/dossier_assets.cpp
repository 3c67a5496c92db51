#include "support/dossier_assets.h"

#include <QDir>
#include <QFile>

namespace melvorin::test {

DossierAssets::DossierAssets(Contenu contenu)
    : repertoire_precedent_(QDir::currentPath()) {
    if (contenu == Contenu::copie_des_assets) {
        const QDir source(QStringLiteral(MELVORIN_DOSSIER_ASSETS));
        QDir(dossier_.path()).mkdir(QStringLiteral("assets"));
        for (const QString& nom : source.entryList(QDir::Files)) {
            QFile::copy(source.filePath(nom), dossier_.path() + QStringLiteral("/assets/") + nom);
        }
    }
    QDir::setCurrent(dossier_.path());
}

DossierAssets::~DossierAssets() {
    QDir::setCurrent(repertoire_precedent_);
}

void DossierAssets::retirer(const QString& nom_fichier) {
    QFile::remove(dossier_.path() + QStringLiteral("/assets/") + nom_fichier);
}

void DossierAssets::ecrire(const QString& nom_fichier, const QByteArray& contenu) {
    QFile fichier(dossier_.path() + QStringLiteral("/assets/") + nom_fichier);
    if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fichier.write(contenu);
    }
}

} // namespace melvorin::test
