#include "experience/seance_suivi.h"

#include "experience/recuperation_serie.h"

namespace melvorin {
namespace {

constexpr std::string_view lois = "lois";

// The run's numbers, by the name they are written under; an absent optional is not written.
template <typename Reglages, typename Action> void pour_chaque_nombre(Reglages& r, Action action) {
    action("periode_s", r.periode_s);
    action("seuil_depart", r.seuil_depart);
    action("debut_ajustement_s", r.debut_ajustement_s);
}
template <typename Reglages, typename Action>
void pour_chaque_facultatif(Reglages& r, Action action) {
    action("duree_min", r.duree_min);
    action("seuil_du_depart", r.seuil_du_depart);
    action("fin_ajustement_s", r.fin_ajustement_s);
    action("origine_ms", r.origine_ms);
}

constexpr std::string_view periode_utilisee = "periode_utilisee";

// A value measured apart is written as its value, then its u under "u_" and its name.
void lire_valeur_mesuree(std::optional<ValeurMesuree>& place, std::string_view cle,
                         std::string_view nom, double valeur) {
    if (nom == cle) {
        place = ValeurMesuree{valeur, 0};
    } else if (place && nom.size() == cle.size() + 2 && nom.starts_with("u_") &&
               nom.substr(2) == cle) {
        place->u = valeur;
    }
}

} // namespace

EtatRecupere etat_de_suivi(const SerieMesures& serie, const ReglagesSeanceSuivi& reglages,
                           std::int64_t horodatage) {
    EtatRecupere etat = etat_de_serie(experience_de(reglages.grandeur), serie, horodatage);
    etat.genre = GenreFichier::seance;
    // The series' calibre is the quantity's: a conductivity's says which of the two.
    etat.calibre = std::string(nom_calibre(calibre_de(reglages.grandeur)));
    pour_chaque_nombre(reglages, [&](std::string_view nom, double valeur) {
        etat.reglages.emplace_back(std::string(nom), valeur);
    });
    pour_chaque_facultatif(reglages,
                           [&](std::string_view nom, const std::optional<double>& valeur) {
                               if (valeur) {
                                   etat.reglages.emplace_back(std::string(nom), *valeur);
                               }
                           });
    etat.reglages.emplace_back("depart_automatique", reglages.depart_automatique ? 1.0 : 0.0);
    for (const double periode : reglages.periodes_utilisees) {
        etat.reglages.emplace_back(std::string(periode_utilisee), periode);
    }
    if (reglages.interrompu) {
        etat.reglages.emplace_back("interrompu", 1.0);
    }
    for (const auto& [nom, mesuree] : {std::pair{"y0_mesure", reglages.mesurees.y0},
                                       std::pair{"y_infini_mesure", reglages.mesurees.y_infini}}) {
        if (mesuree) {
            etat.reglages.emplace_back(nom, mesuree->valeur);
            etat.reglages.emplace_back(std::string("u_") + nom, mesuree->u);
        }
    }
    etat.textes.emplace_back("titre", reglages.titre);
    if (reglages.lois_ajustees) {
        etat.affichages.push_back({std::string(lois), {}});
    }
    return etat;
}

std::optional<ReglagesSeanceSuivi> reglages_de_suivi(const EtatRecupere& etat) {
    std::optional<GrandeurSuivie> grandeur;
    for (const GrandeurSuivie candidate : grandeurs_suivies) {
        if (experience_de(candidate).identifiant == etat.experience &&
            (!grandeur || nom_calibre(calibre_de(candidate)) == etat.calibre)) {
            grandeur = candidate;
        }
    }
    if (!grandeur) {
        return std::nullopt;
    }
    ReglagesSeanceSuivi reglages;
    reglages.grandeur = *grandeur;
    for (const auto& [nom, valeur] : etat.reglages) {
        pour_chaque_nombre(reglages,
                           [&, &nom = nom, valeur = valeur](std::string_view cle, double& place) {
                               if (cle == nom) {
                                   place = valeur;
                               }
                           });
        pour_chaque_facultatif(reglages, [&, &nom = nom, valeur = valeur](
                                             std::string_view cle, std::optional<double>& place) {
            if (cle == nom) {
                place = valeur;
            }
        });
        if (nom == "depart_automatique") {
            reglages.depart_automatique = valeur != 0;
        }
        if (nom == periode_utilisee) {
            reglages.periodes_utilisees.push_back(valeur);
        }
        if (nom == "interrompu") {
            reglages.interrompu = valeur != 0;
        }
        lire_valeur_mesuree(reglages.mesurees.y0, "y0_mesure", nom, valeur);
        lire_valeur_mesuree(reglages.mesurees.y_infini, "y_infini_mesure", nom, valeur);
    }
    for (const auto& [nom, valeur] : etat.textes) {
        if (nom == "titre") {
            reglages.titre = valeur;
        }
    }
    for (const Affichage& affichage : etat.affichages) {
        reglages.lois_ajustees = reglages.lois_ajustees || affichage.nom == lois;
    }
    return reglages;
}

} // namespace melvorin
