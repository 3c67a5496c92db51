/*
 * Tries two directories in turn, each with two catalogue names, and installs only the first
 * translator that loads.
 */
#include "app/traductions.h"

#include "ui/ressources.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace melvorin {

void installer_traductions_qt(QCoreApplication& application) {
    const QString repertoires[] = {
        chemin_donnees_paquet(QCoreApplication::applicationDirPath()) +
            QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    // qtbase_fr is Qt's own catalogue; qt_fr is the catalogue that windeployqt assembles.
    const QString catalogues[] = {QStringLiteral("qtbase"), QStringLiteral("qt")};
    const QLocale francais(QLocale::French, QLocale::France);
    for (const QString& repertoire : repertoires) {
        for (const QString& catalogue : catalogues) {
            // The application is the parent, so an installed translator lives as long as it does;
            // installTranslator itself takes no ownership.
            auto* traducteur = new QTranslator(&application);
            if (traducteur->load(francais, catalogue, QStringLiteral("_"), repertoire)) {
                application.installTranslator(traducteur);
                return;
            }
            // Without this, each failed attempt would remain a child of the application until
            // exit.
            delete traducteur;
        }
    }
}

} // namespace melvorin
