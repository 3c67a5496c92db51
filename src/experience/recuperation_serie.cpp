#include "experience/recuperation_serie.h"

#include <string_view>
#include <utility>

namespace melvorin {
namespace {

// The inputs kept in the file, by the name they are written under.
template <typename Reglages, typename Action> void pour_chaque_reglage(Reglages& r, Action action) {
    action("precision_appareil_pourcent", r.precision_appareil_pourcent);
    action("precision_appareil_absolue", r.precision_appareil_absolue);
    action("graduation_burette", r.graduation_burette);
    action("tolerance_burette", r.tolerance_burette);
    action("v_a", r.v_a);
    action("tolerance_pipette", r.tolerance_pipette);
    action("c_b", r.c_b);
    action("u_relative_c_b_pourcent", r.u_relative_c_b_pourcent);
    action("a", r.a);
    action("b", r.b);
}

} // namespace

EtatRecupere etat_de_serie(const Experience& experience, const SerieMesures& serie,
                           std::int64_t horodatage) {
    EtatRecupere etat;
    etat.experience = std::string(experience.identifiant);
    etat.horodatage = horodatage;
    etat.calibre = std::string(nom_calibre(serie.calibre()));
    etat.points = serie.donnees();
    for (const PointMesure& point : serie.donnees()) {
        if (serie.lectures_saturees().contient(point)) {
            etat.saturees.push_back(point);
        }
    }
    etat.non_stabilisees = serie.mesures_non_stabilisees();
    if (serie.volume_initial()) {
        etat.reglages.emplace_back("volume_initial", *serie.volume_initial());
    }
    const ReglagesIncertitudes& reglages = serie.reglages_incertitudes();
    pour_chaque_reglage(reglages, [&](std::string_view nom, double valeur) {
        etat.reglages.emplace_back(std::string(nom), valeur);
    });
    if (reglages.sigma_inconnue) {
        etat.reglages.emplace_back("sigma_inconnue", *reglages.sigma_inconnue);
    }
    if (reglages.reference) {
        etat.reglages.emplace_back("reference", *reglages.reference);
    }
    etat.reglages.emplace_back("tirages", double(reglages.tirages));
    if (serie.etalonnage()) {
        ValeursNommees valeurs;
        ecrire_etalonnage(*serie.etalonnage(), valeurs);
        etat.reglages.insert(etat.reglages.end(), valeurs.nombres.begin(), valeurs.nombres.end());
        etat.textes.insert(etat.textes.end(), valeurs.textes.begin(), valeurs.textes.end());
    }
    return etat;
}

void restaurer_serie(SerieMesures& serie, const EtatRecupere& etat, std::uint64_t marque) {
    serie.remplacer(etat.points, etat.saturees, marque);
    serie.noter_non_stabilisees(etat.non_stabilisees);
    restaurer_reglages(serie, etat);
}

void restaurer_reglages(SerieMesures& serie, const EtatRecupere& etat) {
    serie.choisir_calibre(calibre_nomme(etat.calibre).value_or(Calibre::calibre_2));
    ReglagesIncertitudes reglages = serie.reglages_incertitudes();
    std::optional<double> volume_initial;
    for (const auto& [nom, valeur] : etat.reglages) {
        pour_chaque_reglage(reglages,
                            [&, &nom = nom, valeur = valeur](std::string_view cle, double& place) {
                                if (cle == nom) {
                                    place = valeur;
                                }
                            });
        if (nom == "volume_initial") {
            volume_initial = valeur;
        } else if (nom == "sigma_inconnue") {
            reglages.sigma_inconnue = valeur;
        } else if (nom == "reference") {
            reglages.reference = valeur;
        } else if (nom == "tirages" && valeur >= 1 && valeur <= double(tirages_max)) {
            reglages.tirages = std::size_t(valeur);
        }
    }
    serie.definir_reglages_incertitudes(reglages);
    serie.noter_etalonnage(lire_etalonnage({etat.reglages, etat.textes}));
    if (volume_initial != serie.volume_initial()) {
        serie.restaurer_correction(volume_initial);
    }
}

} // namespace melvorin
