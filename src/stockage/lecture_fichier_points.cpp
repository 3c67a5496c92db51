#include "stockage/lecture_fichier_points.h"

#include "fichiers/encodage_texte.h"
#include "fichiers/lecture_csv.h"
#include "stockage/taille_excessive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace melvorin {
namespace {

// Why a file was not read: `ouverture`, it could not be opened; `en_tete_etranger`, its header is
// another window's.
struct EchecFichierPoints {
    QString description;
    bool ouverture = false;
    bool en_tete_etranger = false;
};

std::variant<std::vector<PointMesure>, EchecFichierPoints>
lire_points_du_disque(const QString& chemin, const QString& xlabel, const QString& ylabel) {
    const QString nom = QDir::toNativeSeparators(chemin);
    // Refused before it is read whole: no points file is that large.
    const QFileInfo infos(chemin);
    if (infos.size() > taille_max_fichier_points) {
        return EchecFichierPoints{
            QStringLiteral("le fichier %1 fait %2, bien plus qu'un fichier de "
                           "points (au plus %3 Mo).")
                .arg(nom, texte_taille_excessive(infos.size(), taille_max_fichier_points))
                .arg(taille_max_fichier_points / (1024 * 1024))};
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return EchecFichierPoints{
            QStringLiteral("le fichier %1 ne peut pas être lu.\n(Détail : %2)")
                .arg(nom, fichier.errorString()),
            true};
    }
    // Read straight into the buffer that becomes the text: a million points take no second copy.
    // Never more than the size checked: a file that grew since is cut there, and refused.
    std::string octets = tampon_de_lecture(std::size_t(infos.size()));
    const qint64 lus = fichier.read(octets.data(), qint64(octets.size()));
    octets.resize(std::size_t(std::max<qint64>(lus, 0)));
    const auto contenu = texte_du_fichier(std::move(octets), encodage_fichiers());
    if (const auto* echec = std::get_if<EchecLecturePoints>(&contenu)) {
        return EchecFichierPoints{QString::fromStdString(echec->description)};
    }
    auto points =
        lire_points_csv(std::get<std::string>(contenu), xlabel.toStdString(), ylabel.toStdString());
    if (auto* echec = std::get_if<EchecLecturePoints>(&points)) {
        return EchecFichierPoints{QString::fromStdString(echec->description), false,
                                  echec->en_tete_etranger};
    }
    return std::get<std::vector<PointMesure>>(std::move(points));
}

} // namespace

std::variant<std::vector<PointMesure>, QString>
lire_fichier_points(const QString& chemin, const QString& xlabel, const QString& ylabel) {
    auto lecture = lire_points_du_disque(chemin, xlabel, ylabel);
    if (auto* echec = std::get_if<EchecFichierPoints>(&lecture)) {
        return echec->description;
    }
    return std::get<std::vector<PointMesure>>(std::move(lecture));
}

LectureFichierClasse lire_fichier_classe(const QString& chemin, const QString& xlabel,
                                         const QString& ylabel) {
    using I = LectureFichierClasse::Issue;
    auto lecture = lire_points_du_disque(chemin, xlabel, ylabel);
    if (auto* points = std::get_if<std::vector<PointMesure>>(&lecture)) {
        return {I::points, std::move(*points)};
    }
    const EchecFichierPoints& echec = std::get<EchecFichierPoints>(lecture);
    const I issue = echec.ouverture          ? I::inaccessible
                    : echec.en_tete_etranger ? I::autre_pratique
                                             : I::illisible;
    return {issue, {}, echec.description.toStdString()};
}

LectureFichierClasse lire_seance_classe(const QString& chemin, const std::string& experience) {
    using I = LectureFichierClasse::Issue;
    // Its first two lines say it: no need to read a session whole.
    constexpr qint64 debut_seance = 256;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return {I::compagnon};
    }
    const QByteArray debut = fichier.read(debut_seance);
    const auto sienne = experience_de_seance(std::string_view(debut.constData(), debut.size()));
    return {sienne && *sienne != experience ? I::autre_pratique : I::compagnon};
}

} // namespace melvorin
