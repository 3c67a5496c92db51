#include "analyse/etalonnage_chaine.h"

#include "analyse/droite.h"
#include "analyse/incertitudes_type_b.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

constexpr double ecart_min_ph = 1;
constexpr double ecart_min_conductivite_pleine_echelle = 0.05; // of the calibre's full scale
constexpr double ph_de_reference = 7;

// The standards by increasing value, or why they give no slope.
std::optional<RefusEtalonnage> verifier_etalons(std::vector<LectureEtalon>& tries,
                                                double ecart_min) {
    if (tries.size() < 2) {
        return RefusEtalonnage::trop_peu_d_etalons;
    }
    std::sort(tries.begin(), tries.end(),
              [](const LectureEtalon& a, const LectureEtalon& b) { return a.valeur < b.valeur; });
    for (std::size_t i = 0; i < tries.size(); ++i) {
        if (tries[i].saturee) {
            return RefusEtalonnage::lecture_saturee;
        }
        if (i > 0 && tries[i].valeur - tries[i - 1].valeur < ecart_min) {
            return RefusEtalonnage::valeurs_trop_proches;
        }
        if (i > 0 && !(tries[i].lue > tries[i - 1].lue)) {
            return RefusEtalonnage::ordre_inverse;
        }
    }
    return std::nullopt;
}

// The true values against what was read, fitted: the line that corrects a reading, and the
// chain's own line read back from it (what it reads at `reference`).
EtalonnageChaine ajuster(const std::vector<LectureEtalon>& tries, double reference) {
    SommesDroite sommes;
    for (const LectureEtalon& etalon : tries) {
        sommes.ajouter(etalon.lue, etalon.valeur);
    }
    const Droite droite = sommes.droite();
    EtalonnageChaine resultat{};
    resultat.correction = {droite.pente, droite.ordonnee_origine};
    resultat.pente_pourcent = 100 / droite.pente;
    resultat.decalage = (reference - droite.ordonnee_origine) / droite.pente - reference;
    if (tries.size() >= 3) {
        const LectureEtalon& milieu = tries[tries.size() / 2];
        resultat.linearite = milieu.valeur - droite.valeur(milieu.lue);
    }
    resultat.verdict_pente = verdict_pente(resultat.pente_pourcent);
    return resultat;
}

} // namespace

Verdict verdict_pente(double pente_pourcent) {
    const double ecart = std::abs(pente_pourcent - 100);
    return ecart <= 5 ? Verdict::bon : ecart <= 10 ? Verdict::acceptable : Verdict::refuse;
}

Verdict verdict_decalage_ph(double decalage_ph7) {
    const double ecart = std::abs(decalage_ph7);
    return ecart <= 0.3 ? Verdict::bon : ecart <= 0.5 ? Verdict::acceptable : Verdict::refuse;
}

Verdict verdict_decalage_conductivite(double decalage_pourcent_pleine_echelle) {
    const double ecart = std::abs(decalage_pourcent_pleine_echelle);
    return ecart <= 1 ? Verdict::bon : ecart <= 3 ? Verdict::acceptable : Verdict::refuse;
}

std::variant<EtalonnageChaine, RefusEtalonnage>
etalonner_ph(const std::vector<LectureEtalon>& etalons) {
    std::vector<LectureEtalon> tries = etalons;
    if (const auto refus = verifier_etalons(tries, ecart_min_ph)) {
        return *refus;
    }
    EtalonnageChaine resultat = ajuster(tries, ph_de_reference);
    resultat.verdict_decalage = verdict_decalage_ph(resultat.decalage);
    return resultat;
}

std::variant<EtalonnageChaine, RefusEtalonnage>
etalonner_conductivite(const std::vector<LectureEtalon>& etalons, Calibre calibre) {
    const double pleine = pleine_echelle(calibre);
    std::vector<LectureEtalon> tries = etalons;
    if (const auto refus =
            verifier_etalons(tries, ecart_min_conductivite_pleine_echelle * pleine)) {
        return *refus;
    }
    EtalonnageChaine resultat = ajuster(tries, 0);
    resultat.verdict_decalage = verdict_decalage_conductivite(100 * resultat.decalage / pleine);
    return resultat;
}

double u_correction(const std::vector<LectureEtalon>& etalons, const std::vector<double>& u_valeurs,
                    double u_lecture, double lue) {
    SommesDroite sommes;
    for (const LectureEtalon& etalon : etalons) {
        sommes.ajouter(etalon.lue, etalon.valeur);
    }
    const double n = sommes.n;
    const double moyenne = sommes.sx / n;
    const double gain = sommes.droite().pente;
    double variance = 0;
    for (std::size_t i = 0; i < etalons.size(); ++i) {
        const double poids =
            1 / n + (lue - moyenne) * (etalons[i].lue - moyenne) / sommes.dispersion_x();
        const double u_valeur = i < u_valeurs.size() ? u_valeurs[i] : 0;
        variance += poids * poids * (u_valeur * u_valeur + gain * gain * u_lecture * u_lecture);
    }
    return std::sqrt(variance);
}

double u_etalonnage(const EtalonsLus& etalons, double tolerance, double u_lecture, double lue) {
    const double u = u_tolerance(tolerance);
    return u_correction({etalons.premier, etalons.second}, {u, u}, u_lecture, lue);
}

} // namespace melvorin
