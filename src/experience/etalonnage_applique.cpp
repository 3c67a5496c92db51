#include "experience/etalonnage_applique.h"

#include "analyse/incertitudes_type_b.h"
#include "common/texte_nombre.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

constexpr std::int64_t secondes_par_jour = 86400;

// The offset's decimals: those a reading of the scale shows (pH 0.01; 0.001 and 0.01 mS/cm).
int decimales_decalage(ChaineMesure chaine) {
    return chaine == ChaineMesure::calibre_2 ? 3 : 2;
}

std::string deux_chiffres(int n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// The named values, in one list for the writer and the reader.
template <typename E, typename Action> void pour_chaque_nombre(E& e, Action action) {
    action("etalonnage_gain", e.correction.gain);
    action("etalonnage_correction", e.correction.decalage);
    action("etalonnage_pente_pourcent", e.pente_pourcent);
    action("etalonnage_decalage", e.decalage);
    action("etalonnage_u", e.correction.u_absolue);
    action("etalonnage_u_relative", e.correction.u_relative);
}

template <typename E, typename Action> void pour_chaque_date(E& e, Action action) {
    action("etalonnage_annee", e.date.annee);
    action("etalonnage_mois", e.date.mois);
    action("etalonnage_jour", e.date.jour);
    action("etalonnage_heure", e.date.heure);
    action("etalonnage_minute", e.date.minute);
}

std::optional<double> trouver(const ValeursNommees& valeurs, std::string_view nom) {
    for (const auto& [cle, valeur] : valeurs.nombres) {
        if (cle == nom) {
            return valeur;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view nom_chaine(ChaineMesure chaine) {
    switch (chaine) {
    case ChaineMesure::calibre_2:
        return nom_calibre(Calibre::calibre_2);
    case ChaineMesure::calibre_20:
        return nom_calibre(Calibre::calibre_20);
    case ChaineMesure::ph:
        break;
    }
    return "ph";
}

std::optional<ChaineMesure> chaine_nommee(std::string_view nom) {
    for (ChaineMesure chaine :
         {ChaineMesure::ph, ChaineMesure::calibre_2, ChaineMesure::calibre_20}) {
        if (nom == nom_chaine(chaine)) {
            return chaine;
        }
    }
    return std::nullopt;
}

std::optional<ChaineMesure> chaine_de(const Echelle& echelle) {
    if (const auto calibre = echelle.calibre()) {
        return *calibre == Calibre::calibre_2 ? ChaineMesure::calibre_2 : ChaineMesure::calibre_20;
    }
    return echelle.unite().empty() ? std::optional(ChaineMesure::ph) : std::nullopt;
}

const std::optional<EtalonnageApplique>& EtalonnagesPoste::de(ChaineMesure chaine) const {
    return chaine == ChaineMesure::ph          ? ph
           : chaine == ChaineMesure::calibre_2 ? calibre_2
                                               : calibre_20;
}

std::optional<EtalonnageApplique>& EtalonnagesPoste::de(ChaineMesure chaine) {
    return chaine == ChaineMesure::ph          ? ph
           : chaine == ChaineMesure::calibre_2 ? calibre_2
                                               : calibre_20;
}

bool meme_etalonnage(const std::optional<EtalonnageApplique>& a,
                     const std::optional<EtalonnageApplique>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->chaine == b->chaine && a->instant == b->instant &&
           a->correction.gain == b->correction.gain &&
           a->correction.decalage == b->correction.decalage;
}

Echelle echelle_nominale(ChaineMesure chaine) {
    switch (chaine) {
    case ChaineMesure::calibre_2:
        return Echelle::du_calibre(Calibre::calibre_2);
    case ChaineMesure::calibre_20:
        return Echelle::du_calibre(Calibre::calibre_20);
    case ChaineMesure::ph:
        break;
    }
    return Echelle::du_ph();
}

EtalonnageApplique etalonnage_a_appliquer(ChaineMesure chaine, const EtalonnageChaine& etalonnage,
                                          const std::vector<LectureEtalon>& etalons,
                                          const IncertitudesEtalons& incertitudes,
                                          std::int64_t instant, DateLocale date) {
    EtalonnageApplique e{
        chaine, etalonnage.correction, etalonnage.pente_pourcent, etalonnage.decalage, instant,
        date};
    std::vector<double> u_valeurs;
    for (const LectureEtalon& etalon : etalons) {
        u_valeurs.push_back(
            combiner({u_tolerance(incertitudes.tolerance_absolue),
                      u_tolerance(incertitudes.tolerance_relative * etalon.valeur)}));
    }
    const auto [bas, haut] = std::minmax_element(
        etalons.begin(), etalons.end(),
        [](const LectureEtalon& a, const LectureEtalon& b) { return a.valeur < b.valeur; });
    const double u_bas = u_correction(etalons, u_valeurs, incertitudes.u_lecture, bas->lue);
    const double u_haut = u_correction(etalons, u_valeurs, incertitudes.u_lecture, haut->lue);
    if (chaine == ChaineMesure::ph) {
        // Largest at the outer buffers, between them.
        e.correction.u_absolue = std::max(u_bas, u_haut);
    } else {
        // A conductivity's standards are known in proportion: what the top standard's u is of its
        // value, and the bottom's (the zero's reading alone) beside it.
        e.correction.u_absolue = u_bas;
        e.correction.u_relative = u_haut / haut->valeur;
    }
    return e;
}

double u_etalonnage_lecture(const EtalonnageApplique& etalonnage, double valeur) {
    return combiner(
        {etalonnage.correction.u_absolue, etalonnage.correction.u_relative * std::abs(valeur)});
}

bool etalonnage_ancien(const EtalonnageApplique& etalonnage, std::int64_t maintenant,
                       double validite_jours) {
    return double(maintenant - etalonnage.instant) > validite_jours * secondes_par_jour;
}

std::string texte_u_etalonnage(const EtalonnageApplique& etalonnage) {
    const CorrectionAffine& c = etalonnage.correction;
    std::string texte = avec_virgules_decimales(formater_fixe(c.u_absolue, 4)) +
                        (etalonnage.chaine == ChaineMesure::ph ? " pH" : " mS/cm");
    if (c.u_relative > 0) {
        texte += " et " + avec_virgules_decimales(formater_fixe(100 * c.u_relative, 2)) +
                 " % de la valeur";
    }
    return texte;
}

std::string texte_etalonnage(const EtalonnageApplique& etalonnage, bool ancien) {
    const DateLocale& d = etalonnage.date;
    std::string texte =
        etalonnage.chaine == ChaineMesure::ph
            ? "pH étalonné"
            : "Conductivité étalonnée (calibre " +
                  std::string(texte_calibre(etalonnage.chaine == ChaineMesure::calibre_2
                                                ? Calibre::calibre_2
                                                : Calibre::calibre_20)) +
                  ")";
    texte += " le " + deux_chiffres(d.jour) + "/" + deux_chiffres(d.mois) + " à " +
             std::to_string(d.heure) + " h " + deux_chiffres(d.minute);
    if (ancien) {
        texte += " (ancien : à refaire)";
    }
    texte += " : pente " + avec_virgules_decimales(formater_fixe(etalonnage.pente_pourcent, 1)) +
             " %, décalage " +
             avec_virgules_decimales(
                 formater_signe(etalonnage.decalage, decimales_decalage(etalonnage.chaine)));
    if (etalonnage.chaine != ChaineMesure::ph) {
        texte += " mS/cm";
    }
    return texte;
}

std::string ligne_etalonnage(const std::optional<EtalonnageApplique>& applique,
                             const std::optional<EtalonnageApplique>& des_points, bool avec_points,
                             std::int64_t maintenant, double validite_jours) {
    std::string ligne =
        applique
            ? texte_etalonnage(*applique, etalonnage_ancien(*applique, maintenant, validite_jours))
            : std::string();
    if (des_points && avec_points && !meme_etalonnage(applique, des_points)) {
        ligne += (ligne.empty() ? "" : "\n") + std::string("Points de la séance : ") +
                 texte_etalonnage(*des_points, false) +
                 (applique ? "" : " (non appliqué sur cet ordinateur)");
    }
    return ligne;
}

std::optional<EtalonnageApplique> etalonnage_sur(const EtalonnagesPoste& poste,
                                                 const Echelle& nominale) {
    const auto chaine = chaine_de(nominale);
    return chaine ? poste.de(*chaine) : std::nullopt;
}

void ecrire_etalonnage(const EtalonnageApplique& etalonnage, ValeursNommees& sortie) {
    sortie.textes.emplace_back("etalonnage_chaine", std::string(nom_chaine(etalonnage.chaine)));
    pour_chaque_nombre(etalonnage, [&](const char* nom, double valeur) {
        sortie.nombres.emplace_back(nom, valeur);
    });
    sortie.nombres.emplace_back("etalonnage_instant", double(etalonnage.instant));
    pour_chaque_date(
        etalonnage, [&](const char* nom, int valeur) { sortie.nombres.emplace_back(nom, valeur); });
}

std::optional<EtalonnageApplique> lire_etalonnage(const ValeursNommees& valeurs) {
    EtalonnageApplique e;
    bool entier = false;
    for (const auto& [nom, texte] : valeurs.textes) {
        if (nom == "etalonnage_chaine") {
            const auto chaine = chaine_nommee(texte);
            entier = chaine.has_value();
            e.chaine = chaine.value_or(ChaineMesure::ph);
        }
    }
    pour_chaque_nombre(e, [&](const char* nom, double& place) {
        const auto valeur = trouver(valeurs, nom);
        entier = entier && valeur && std::isfinite(*valeur);
        place = valeur.value_or(0);
    });
    const auto instant = trouver(valeurs, "etalonnage_instant");
    entier = entier && instant && std::abs(*instant) < 1e15;
    e.instant = entier ? std::int64_t(*instant) : 0;
    pour_chaque_date(e, [&](const char* nom, int& place) {
        const auto valeur = trouver(valeurs, nom);
        entier = entier && valeur && *valeur >= 0 && *valeur <= 9999;
        place = entier ? int(*valeur) : 0;
    });
    // A correction that reverses or flattens the scale is none a calibration accepts.
    entier = entier && e.correction.gain > 0 && e.correction.u_absolue >= 0 &&
             e.correction.u_relative >= 0;
    return entier ? std::optional(e) : std::nullopt;
}

} // namespace melvorin
