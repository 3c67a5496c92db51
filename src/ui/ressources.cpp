/*
 * Builds a picture's path from a base directory chosen anew at each call, so without the marker a
 * change of working directory changes the result.
 */
#include "ui/ressources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace melvorin {

QString chemin_donnees_paquet(const QString& repertoire_programme) {
#ifdef Q_OS_WIN
    return QDir::cleanPath(repertoire_programme);
#else
    // From /opt/x/bin this gives /opt/x/share/melvorin.
    return QDir::cleanPath(repertoire_programme + QStringLiteral("/../share/melvorin"));
#endif
}

QString choisir_repertoire_base(const QString& repertoire_programme,
                                const QString& repertoire_courant) {
    const QString donnees = chemin_donnees_paquet(repertoire_programme);
    // An empty program directory would otherwise have the marker looked for from the file system's
    // root.
    if (!repertoire_programme.isEmpty() &&
        QFileInfo::exists(donnees + QLatin1Char('/') + QLatin1String(nom_marqueur_paquet))) {
        return donnees;
    }
    return QDir(repertoire_courant).absolutePath();
}

QString resource_path(const QString& relative_path) {
    const QString base =
        choisir_repertoire_base(QCoreApplication::applicationDirPath(), QDir::currentPath());
    return QDir::toNativeSeparators(base + QStringLiteral("/assets/") + relative_path);
}

} // namespace melvorin
