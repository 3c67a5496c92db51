#include "windows/ecriture_fichier.h"

#include <QDir>
#include <QSaveFile>

namespace melvorin {
namespace {

QString decrire_erreur_fichier(const QSaveFile& fichier, const QString& chemin) {
    const QString nom = QDir::toNativeSeparators(chemin);
    QString description;
    switch (fichier.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        description = QStringLiteral("le fichier %1 ne peut pas être créé : le dossier est "
                                     "peut-être protégé en écriture, ou le fichier ouvert dans "
                                     "un autre programme.")
                          .arg(nom);
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        description = QStringLiteral("l'écriture du fichier %1 a échoué : le disque est peut-être "
                                     "plein.")
                          .arg(nom);
        break;
    case QFileDevice::RenameError:
        description = QStringLiteral("le fichier %1 n'a pas pu être remplacé : il est peut-être "
                                     "ouvert dans un autre programme.")
                          .arg(nom);
        break;
    default:
        description = QStringLiteral("le fichier %1 n'a pas pu être écrit.").arg(nom);
        break;
    }
    if (!fichier.errorString().isEmpty()) {
        description += QStringLiteral("\n(Détail : %1)").arg(fichier.errorString());
    }
    return description;
}

} // namespace

std::optional<QString> ecrire_fichier_entier(const QString& chemin, const QByteArray& octets) {
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        return decrire_erreur_fichier(fichier, chemin);
    }
    if (fichier.write(octets) != octets.size() || !fichier.commit()) {
        // Without a commit the temporary file is removed and the target left untouched.
        const QString description = decrire_erreur_fichier(fichier, chemin);
        fichier.cancelWriting();
        return description;
    }
    return std::nullopt;
}

} // namespace melvorin
