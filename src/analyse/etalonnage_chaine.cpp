#include "analyse/etalonnage_chaine.h"

#include "analyse/droite.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

constexpr double ecart_min_ph = 1;

} // namespace

Verdict verdict_pente_ph(double pente_pourcent) {
    const double ecart = std::abs(pente_pourcent - 100);
    return ecart <= 5 ? Verdict::bon : ecart <= 10 ? Verdict::acceptable : Verdict::refuse;
}

Verdict verdict_decalage_ph(double decalage_ph7) {
    return std::abs(decalage_ph7) <= 0.3 ? Verdict::bon : Verdict::refuse;
}

double u_etalonnage(const EtalonsLus& etalons, double tolerance, double u_lecture, double lue) {
    const LectureEtalon& a = etalons.premier;
    const LectureEtalon& b = etalons.second;
    const double gain = (b.valeur - a.valeur) / (b.lue - a.lue);
    const double lambda = (lue - a.lue) / (b.lue - a.lue);
    const double u_tolerance = tolerance / std::sqrt(3.0);
    const double par_etalon = u_tolerance * u_tolerance + gain * gain * u_lecture * u_lecture;
    return std::sqrt(((1 - lambda) * (1 - lambda) + lambda * lambda) * par_etalon);
}

std::variant<EtalonnageChaine, RefusEtalonnage>
etalonner_ph(const std::vector<LectureEtalon>& etalons) {
    if (etalons.size() < 2) {
        return RefusEtalonnage::trop_peu_d_etalons;
    }
    std::vector<LectureEtalon> tries = etalons;
    std::sort(tries.begin(), tries.end(),
              [](const LectureEtalon& a, const LectureEtalon& b) { return a.valeur < b.valeur; });
    for (std::size_t i = 0; i < tries.size(); ++i) {
        if (tries[i].saturee) {
            return RefusEtalonnage::lecture_saturee;
        }
        if (i > 0 && tries[i].valeur - tries[i - 1].valeur < ecart_min_ph) {
            return RefusEtalonnage::valeurs_trop_proches;
        }
        if (i > 0 && !(tries[i].lue > tries[i - 1].lue)) {
            return RefusEtalonnage::ordre_inverse;
        }
    }
    // The true values against what was read: the line that corrects a reading.
    SommesDroite sommes;
    for (const LectureEtalon& etalon : tries) {
        sommes.ajouter(etalon.lue, etalon.valeur);
    }
    const Droite droite = sommes.droite();
    EtalonnageChaine resultat{};
    resultat.correction = {droite.pente, droite.ordonnee_origine};
    resultat.pente_pourcent = 100 / droite.pente;
    // The reading the chain gives at pH 7: the corrected line solved for it.
    resultat.decalage_ph7 = (7 - droite.ordonnee_origine) / droite.pente - 7;
    if (tries.size() >= 3) {
        const LectureEtalon& milieu = tries[tries.size() / 2];
        resultat.linearite = milieu.valeur - (droite.pente * milieu.lue + droite.ordonnee_origine);
    }
    resultat.verdict_pente = verdict_pente_ph(resultat.pente_pourcent);
    resultat.verdict_decalage = verdict_decalage_ph(resultat.decalage_ph7);
    return resultat;
}

} // namespace melvorin
