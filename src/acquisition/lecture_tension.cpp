#include "acquisition/lecture_tension.h"

#include "instrument/decodage_reponse.h"
#include "instrument/liaison_carte.h"
#include "ui/boites_message.h"
#include "ui/curseur_occupe.h"
#include "ui/texte_qt.h"

#include <string_view>

namespace melvorin {

std::optional<double> lire_tension_arduino(const QString& port_var, DelaisLecture delais) {
    if (port_var.isEmpty()) {
        afficher_erreur(QStringLiteral("Aucun port COM sélectionné."));
        return std::nullopt;
    }
    LiaisonCarte liaison(delais);
    const ResultatEchange echange = [&] {
        CurseurOccupe occupe;
        return liaison.echanger(port_var);
    }();
    if (const auto* echec = std::get_if<EchecLiaison>(&echange)) {
        afficher_erreur(QStringLiteral("Impossible de lire depuis l'Arduino :\n") +
                        echec->description);
        return std::nullopt;
    }
    const LigneRecue& ligne = std::get<LigneRecue>(echange);
    const ResultatDecodage decodage = decoder_reponse(
        std::string_view(ligne.octets.constData(), std::size_t(ligne.octets.size())),
        ligne.tronquee);
    if (const auto* tension = std::get_if<double>(&decodage)) {
        liaison.fermer();
        return *tension;
    }
    // The port stays open while the box about the reply is shown, then closes.
    if (const auto* invalide = std::get_if<ReponseInvalide>(&decodage)) {
        afficher_erreur(QStringLiteral("Donnée reçue invalide : ") + texte(invalide->ligne));
    } else {
        afficher_erreur(QStringLiteral("Aucune donnée reçue de l'Arduino."));
    }
    liaison.fermer();
    return std::nullopt;
}

} // namespace melvorin
