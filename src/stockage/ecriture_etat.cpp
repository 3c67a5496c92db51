#include "stockage/ecriture_etat.h"

#include "stockage/ecriture_fichier.h"

#include <string>

namespace melvorin {

std::optional<QString> ecrire_etat_entier(const QString& chemin, const EtatRecupere& etat) {
    constexpr std::size_t taille_tampon = 64 * 1024;
    EcritureFichierEntier ecriture(chemin);
    if (std::optional<QString> echec = ecriture.ouvrir()) {
        return echec;
    }
    std::string tampon;
    tampon.reserve(taille_tampon + 256);
    ecrire_recuperation_par_morceaux(etat, [&](std::string_view morceau) {
        tampon += morceau;
        if (tampon.size() >= taille_tampon) {
            ecriture.ecrire(tampon);
            tampon.clear();
        }
    });
    ecriture.ecrire(tampon);
    return ecriture.terminer();
}

} // namespace melvorin
