#include "stockage/export_points.h"

#include "fichiers/enregistrements_csv.h"
#include "stockage/ecriture_fichier.h"

namespace melvorin {

std::optional<QString> exporter_points(const QString& chemin, std::string_view xlabel,
                                       std::string_view ylabel,
                                       const std::vector<PointMesure>& donnees,
                                       const std::string& encodage) {
    // A character the encoding cannot hold is found before the file is touched, and leaves an
    // existing file as it was.
    const auto entete = entete_encodee(xlabel, ylabel, encodage);
    if (const auto* erreur = std::get_if<EchecEncodage>(&entete)) {
        return QString::fromStdString(erreur->description);
    }
    EcritureFichierEntier ecriture(chemin);
    if (std::optional<QString> echec = ecriture.ouvrir()) {
        return echec;
    }
    if (ecriture.ecrire(std::get<std::string>(entete))) {
        ecrire_enregistrements_par_tranches(
            donnees, encodage,
            [&ecriture](std::string_view tranche) { return ecriture.ecrire(tranche); });
    }
    return ecriture.terminer();
}

} // namespace melvorin
