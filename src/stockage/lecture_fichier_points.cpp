#include "stockage/lecture_fichier_points.h"

#include "fichiers/encodage_texte.h"
#include "fichiers/lecture_csv.h"
#include "stockage/taille_excessive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace melvorin {

std::variant<std::vector<PointMesure>, QString>
lire_fichier_points(const QString& chemin, const QString& xlabel, const QString& ylabel) {
    const QString nom = QDir::toNativeSeparators(chemin);
    // Refused before it is read whole: no points file is that large.
    const QFileInfo infos(chemin);
    if (infos.size() > taille_max_fichier_points) {
        return QStringLiteral("le fichier %1 fait %2, bien plus qu'un fichier de "
                              "points (au plus %3 Mo).")
            .arg(nom, texte_taille_excessive(infos.size(), taille_max_fichier_points))
            .arg(taille_max_fichier_points / (1024 * 1024));
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return QStringLiteral("le fichier %1 ne peut pas être lu.\n(Détail : %2)")
            .arg(nom, fichier.errorString());
    }
    // Read straight into the buffer that becomes the text: a million points take no second copy.
    std::string octets = tampon_de_lecture(std::size_t(infos.size()));
    const qint64 lus = fichier.read(octets.data(), qint64(octets.size()));
    octets.resize(std::size_t(std::max<qint64>(lus, 0)));
    const auto contenu = texte_du_fichier(std::move(octets), encodage_fichiers());
    if (const auto* echec = std::get_if<EchecLecturePoints>(&contenu)) {
        return QString::fromStdString(echec->description);
    }
    auto points =
        lire_points_csv(std::get<std::string>(contenu), xlabel.toStdString(), ylabel.toStdString());
    if (auto* echec = std::get_if<EchecLecturePoints>(&points)) {
        return QString::fromStdString(echec->description);
    }
    return std::get<std::vector<PointMesure>>(std::move(points));
}

} // namespace melvorin
