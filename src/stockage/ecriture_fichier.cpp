#include "stockage/ecriture_fichier.h"

#include <QDir>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace melvorin {
namespace {

QString decrire_ecriture_echouee(const QString& nom) {
    return QStringLiteral("l'écriture du fichier %1 a échoué : le disque est peut-être plein.")
        .arg(nom);
}

// The system's buffers for a file, written to its disk.
bool synchroniser(QFile& fichier) {
#ifdef Q_OS_WIN
    return _commit(fichier.handle()) == 0;
#else
    return ::fdatasync(fichier.handle()) == 0;
#endif
}

// `pendant_l_ecriture`: a short write that Qt reports without an error code (the system took
// only part of the bytes, as on a full disk).
QString decrire_erreur_fichier(const QFileDevice& fichier, const QString& chemin,
                               bool pendant_l_ecriture) {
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
        description = decrire_ecriture_echouee(nom);
        break;
    case QFileDevice::RenameError:
        description = QStringLiteral("le fichier %1 n'a pas pu être remplacé : il est peut-être "
                                     "ouvert dans un autre programme.")
                          .arg(nom);
        break;
    default:
        description = pendant_l_ecriture
                          ? decrire_ecriture_echouee(nom)
                          : QStringLiteral("le fichier %1 n'a pas pu être écrit.").arg(nom);
        break;
    }
    // Qt says "Unknown error" when it recorded none: not worth showing.
    if (fichier.error() != QFileDevice::NoError && !fichier.errorString().isEmpty()) {
        description += QStringLiteral("\n(Détail : %1)").arg(fichier.errorString());
    }
    return description;
}

} // namespace

std::optional<QString> ecrire_fichier_entier(const QString& chemin, const QByteArray& octets) {
    EcritureFichierEntier ecriture(chemin);
    if (std::optional<QString> echec = ecriture.ouvrir()) {
        return echec;
    }
    ecriture.ecrire(std::string_view(octets.constData(), std::size_t(octets.size())));
    return ecriture.terminer();
}

EcritureFichierEntier::EcritureFichierEntier(const QString& chemin)
    : chemin_(chemin)
    , fichier_(chemin) {}

std::optional<QString> EcritureFichierEntier::ouvrir() {
    if (!fichier_.open(QIODevice::WriteOnly)) {
        echec_ = decrire_erreur_fichier(fichier_, chemin_, false);
    }
    return echec_;
}

bool EcritureFichierEntier::ecrire(std::string_view octets) {
    if (echec_) {
        return false;
    }
    if (fichier_.write(octets.data(), qint64(octets.size())) != qint64(octets.size())) {
        echec_ = decrire_erreur_fichier(fichier_, chemin_, true);
    }
    return !echec_;
}

std::optional<QString> EcritureFichierEntier::terminer() {
    // Flushed before the commit: a failed commit forgets why it failed (a full disk shows there).
    if (!echec_ && !fichier_.flush()) {
        echec_ = decrire_erreur_fichier(fichier_, chemin_, true);
    }
    if (echec_) {
        // Without a commit the temporary file is removed and the target left untouched.
        fichier_.cancelWriting();
        return echec_;
    }
    if (!fichier_.commit()) {
        return decrire_erreur_fichier(fichier_, chemin_, false);
    }
    return std::nullopt;
}

std::optional<QString> ajouter_au_fichier(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    if (!fichier.exists() || !fichier.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return decrire_erreur_fichier(fichier, chemin, false);
    }
    if (fichier.write(octets) != octets.size() || !fichier.flush() || !synchroniser(fichier)) {
        return decrire_erreur_fichier(fichier, chemin, true);
    }
    return std::nullopt;
}

} // namespace melvorin
