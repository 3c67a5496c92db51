// A scratch working directory holding a copy of the program's assets, some of them removed or
// replaced, made the current directory for the life of the object.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace melvorin::test {

class DossierAssets {
public:
    enum class Contenu { copie_des_assets, sans_dossier_assets };

    explicit DossierAssets(Contenu contenu = Contenu::copie_des_assets);
    ~DossierAssets();
    DossierAssets(const DossierAssets&) = delete;
    DossierAssets& operator=(const DossierAssets&) = delete;

    void retirer(const QString& nom_fichier);
    void ecrire(const QString& nom_fichier, const QByteArray& contenu);
    QString chemin() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    QString repertoire_precedent_;
};

} // namespace melvorin::test
