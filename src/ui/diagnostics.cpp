#include "ui/diagnostics.h"

#include <cstdio>

namespace melvorin {

void ecrire_diagnostic(const QString& ligne) {
    // Written as bytes rather than through a locale-aware stream: the line is UTF-8 whatever the
    // console's code page, so the warning sign survives a redirection to a file.
    const QByteArray octets = ligne.toUtf8() + '\n';
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), stdout);
    std::fflush(stdout);
}

QString ligne_erreur_chargement(const QString& nom_fichier, const QString& message) {
    return QStringLiteral("\u26A0\uFE0F Erreur chargement %1 : %2").arg(nom_fichier, message);
}

} // namespace melvorin
