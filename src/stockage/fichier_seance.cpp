#include "stockage/fichier_seance.h"

#include "stockage/ecriture_etat.h"
#include "stockage/taille_excessive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace melvorin {

std::optional<QString> ecrire_fichier_seance(const QString& chemin, const EtatRecupere& etat) {
    return ecrire_etat_entier(chemin, etat);
}

std::variant<EtatRecupere, QString> lire_fichier_seance(const QString& chemin) {
    const QString nom = QDir::toNativeSeparators(chemin);
    const QFileInfo infos(chemin);
    if (infos.size() > taille_max_seance) {
        return QStringLiteral("le fichier %1 fait %2, bien plus qu'une séance (au plus %3 Mo).")
            .arg(nom, texte_taille_excessive(infos.size(), taille_max_seance))
            .arg(taille_max_seance / (1024 * 1024));
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return QStringLiteral("le fichier %1 ne peut pas être lu.\n(Détail : %2)")
            .arg(nom, fichier.errorString());
    }
    // Read straight into one buffer, the only copy of the file's bytes.
    std::string octets(std::size_t(infos.size()), '\0');
    const qint64 lus = fichier.read(octets.data(), qint64(octets.size()));
    octets.resize(std::size_t(std::max<qint64>(lus, 0)));
    // In place: a file that went through a Windows tool is not held twice.
    auto lu = lire_seance_en_place(octets);
    if (auto* illisible = std::get_if<RecuperationIllisible>(&lu)) {
        return QString::fromStdString(illisible->raison);
    }
    return std::get<EtatRecupere>(std::move(lu));
}

} // namespace melvorin
