#include "acquisition/lecture_tension.h"

#include "instrument/decodage_reponse.h"
#include "instrument/liaison_carte.h"
#include "ui/boites_message.h"
#include "ui/curseur_occupe.h"
#include "ui/texte_qt.h"

#include <string_view>

namespace melvorin {

namespace {

// The box of a failure, and its text as the failure's reason.
QString dire(const QString& texte_boite) {
    afficher_erreur(texte_boite);
    return texte_boite;
}

} // namespace

std::optional<double> lire_tension_arduino(const QString& port_var, DelaisLecture delais) {
    const std::variant<double, QString> issue = lire_tension_ou_dire_pourquoi(port_var, delais);
    if (const double* tension = std::get_if<double>(&issue)) {
        return *tension;
    }
    return std::nullopt;
}

std::variant<double, QString> lire_tension_ou_dire_pourquoi(const QString& port_var,
                                                            DelaisLecture delais) {
    if (port_var.isEmpty()) {
        return dire(QStringLiteral("Aucun port COM sélectionné."));
    }
    LiaisonCarte liaison(delais);
    const ResultatEchange echange = [&] {
        CurseurOccupe occupe;
        return liaison.echanger(port_var);
    }();
    if (const auto* echec = std::get_if<EchecLiaison>(&echange)) {
        return dire(QStringLiteral("Impossible de lire depuis l'Arduino :\n") + echec->description);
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
    const auto* invalide = std::get_if<ReponseInvalide>(&decodage);
    const QString raison =
        dire(invalide ? QStringLiteral("Donnée reçue invalide : ") + texte(invalide->ligne)
                      : QStringLiteral("Aucune donnée reçue de l'Arduino."));
    liaison.fermer();
    return raison;
}

} // namespace melvorin
