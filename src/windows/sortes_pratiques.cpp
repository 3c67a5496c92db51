#include "windows/sortes_pratiques.h"

#include "experience/grandeur_suivie.h"
#include "windows/fenetre_mesures.h"
#include "windows/fenetre_suivi_temporel.h"

#include <algorithm>

namespace melvorin {
namespace {

std::vector<const Experience*> experiences_suivies() {
    std::vector<const Experience*> liste;
    for (const GrandeurSuivie grandeur : grandeurs_suivies) {
        const Experience* experience = &experience_de(grandeur);
        if (std::find(liste.begin(), liste.end(), experience) == liste.end()) {
            liste.push_back(experience);
        }
    }
    return liste;
}

} // namespace

std::vector<SortePratique>& sortes_pratiques() {
    static std::vector<SortePratique> sortes{
        {{experiences.begin(), experiences.end()},
         [](const ContexteFenetre& contexte, const Experience& experience) -> CoquillePratique* {
             return FenetreMesures::ouvrir_experience(contexte, experience);
         }},
        {experiences_suivies(),
         [](const ContexteFenetre& contexte, const Experience&) -> CoquillePratique* {
             return FenetreSuiviTemporel::ouvrir(contexte);
         }},
    };
    return sortes;
}

std::optional<PratiqueTrouvee> trouver_pratique(std::string_view identifiant) {
    for (const SortePratique& sorte : sortes_pratiques()) {
        for (const Experience* experience : sorte.experiences) {
            if (experience->identifiant == identifiant) {
                return PratiqueTrouvee{&sorte, experience};
            }
        }
    }
    return std::nullopt;
}

} // namespace melvorin
